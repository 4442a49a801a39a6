// game/pgn_extra_tags.cpp: ExtraTagList, and the tag pairs a game's text holds beyond its header
// (WriteExtraTags, CollectExtraTags).
#include "game/pgn_extra_tags.h"

#include "game/pgn_description_tag.h"
#include "game/pgn_move_text.h"

#include <array>
#include <cstdint>

namespace varnoth {

namespace {

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The names of HeaderTagIndex, each at its place.
constexpr std::array<std::string_view, kHeaderTagCount> kHeaderTags = {
    "BLACK",     "WHITE",       "SITE",    "RESULT", "DATE",      "EVENT",
    "EVENTDATE", "ROUND",       "OPENING", "ECO",    "BLACKELO",  "WHITEELO",
    "BOARD",     "TIMECONTROL", "FEN",     "SETUP",  "ANNOTATOR", "DESCRIPTION"};
static_assert(kHeaderTags[kFenTagIndex] == "FEN" && kHeaderTags[kSetUpTagIndex] == "SETUP" &&
              kHeaderTags[kDescriptionTagIndex] == "DESCRIPTION");
constexpr std::size_t kLongestHeaderTag = 11;

// The places of the names of each length, so that a name is compared with few of them: every
// tag pair of every game is looked up when a collection is opened.
struct NamesByLength {
    static constexpr std::size_t kMostOfALength = 6;
    std::array<std::array<std::uint8_t, kMostOfALength>, kLongestHeaderTag + 1> places{};
    std::array<std::uint8_t, kLongestHeaderTag + 1> count{};
};
constexpr NamesByLength kHeaderTagsByLength = [] {
    NamesByLength table;
    for (std::size_t i = 0; i < kHeaderTags.size(); ++i) {
        const std::size_t length = kHeaderTags[i].size();
        table.places[length][table.count[length]++] = static_cast<std::uint8_t>(i);
    }
    return table;
}();

} // namespace

int HeaderTagIndex(std::string_view name) {
    if (name.size() > kLongestHeaderTag)
        return -1;
    for (std::size_t k = 0; k < kHeaderTagsByLength.count[name.size()]; ++k) {
        const std::size_t place = kHeaderTagsByLength.places[name.size()][k];
        const std::string_view kept = kHeaderTags[place];
        std::size_t i = 0;
        while (i < name.size() && Upper(name[i]) == kept[i])
            ++i;
        if (i == name.size())
            return static_cast<int>(place);
    }
    return -1;
}

namespace {

// Tags whose values the header keeps in its own slots, or which it writes itself (SetUp, FEN).
bool IsKeptTag(std::string_view name) {
    return HeaderTagIndex(name) >= 0;
}

// A raw tag value as it stands in a text, written so that it reads back as the same raw value:
// its escapes kept, a quote no backslash escapes escaped, and a backslash left unescaped at its
// end (by an older writer) escaped. Each line end (CR LF, CR or LF) of a value broken over lines
// becomes one blank, as a tag pair must stand on one line.
void AppendRawTagValue(std::string& out, std::string_view value) {
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\\' && i + 1 < value.size() && (value[i + 1] == '"' || value[i + 1] == '\\')) {
            out += c;
            out += value[++i];
        } else if (c == '"' || (c == '\\' && i + 1 == value.size())) {
            out += '\\';
            out += c;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n')
                ++i;
            out += ' ';
        } else {
            out += c;
        }
    }
}

} // namespace

void ExtraTagList::Add(const PgnToken& token) {
    if (token.kind != PgnTokenKind::TagPair || !token.hasValue || token.text.empty())
        return;
    const std::string_view name = TrimBlanks(token.wholeName);
    if (IsKeptTag(name))
        return;
    std::string value;
    AppendRawTagValue(value, token.text);
    const auto [at, added] = byName_.try_emplace(std::string(name), pairs_.size());
    if (added)
        pairs_.push_back({std::string(name), std::move(value)});
    else
        pairs_[at->second].value = std::move(value);
}

std::string ExtraTagList::Text() const {
    std::string out;
    for (const Pair& pair : pairs_) {
        if (!out.empty())
            out += "\r\n";
        out += '[';
        out += pair.name;
        out += " \"";
        out += pair.value;
        out += "\"]";
    }
    return out;
}

std::string CollectExtraTags(std::string_view text, std::string* description) {
    // The first game of a file may begin with a UTF-8 byte-order mark, which readers skip.
    // A 0x1A byte in text is a byte of a value: a game's text ends before any end mark.
    const std::size_t from = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    PgnTokenizer tokens(text, from, text.size());
    ExtraTagList list;
    for (PgnToken token = tokens.Next(); token.kind != PgnTokenKind::End; token = tokens.Next()) {
        if (token.kind == PgnTokenKind::TagPair) {
            list.Add(token);
            if (description != nullptr && token.hasValue && IsDescriptionTag(token.wholeName))
                *description = DescriptionOfToken(text, token);
        } else if (token.kind == PgnTokenKind::Move) {
            // The movetext begins: a move number alone ("12.") does not begin it.
            const PgnMoveToken move = CollectMoveToken(token.text);
            if (!move.raw.empty() || move.length != 0)
                break;
        }
    }
    return list.Text();
}

int WriteExtraTags(ByteSink& out, std::string_view text) {
    const std::string tags = CollectExtraTags(text);
    out.Write(tags.data(), tags.size());
    return tags.empty() ? 0 : 1;
}

} // namespace varnoth
