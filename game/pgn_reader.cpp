// game/pgn_reader.cpp: Do_FilePGN. PgnGameReader consumes the tokens of one game: the full read
// and the re-read play the moves and keep comments and codes, the scan keeps the tag pairs and
// finds where the game ends.
#include "game/pgn_reader.h"

#include "game/move_entry.h"
#include "game/move_notation.h"
#include "game/pgn_description_tag.h"
#include "game/pgn_extra_tags.h"
#include "game/pgn_move_text.h"
#include "game/pgn_reader_session.h"
#include "game/pgn_safe_sink.h"
#include "game/pgn_tag_repeats.h"
#include "game/pgn_tokens.h"
#include "game/pgn_writer.h"
#include "game/san_resolution.h"
#include "support/str_format.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace varnoth {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// text up to its first NUL, as "%s" formats it.
std::string_view UpToNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The kind bit of a piece letter of the move text (always these English letters), or 0.
std::uint8_t PieceOfLetter(char c) {
    switch (c) {
    case 'K':
        return kKing;
    case 'Q':
        return kQueen;
    case 'R':
        return kRook;
    case 'B':
        return kBishop;
    case 'N':
        return kKnight;
    case 'P':
        return kPawn;
    default:
        return 0;
    }
}

// A promotion letter: "K" is read as a knight, as old texts wrote it.
std::uint8_t PromotionOfLetter(char c) {
    switch (c) {
    case 'Q':
        return kQueen;
    case 'R':
        return kRook;
    case 'B':
        return kBishop;
    case 'N':
    case 'K':
        return kKnight;
    default:
        return 0;
    }
}

// A hint that tells candidates apart: an origin file and/or rank, nothing else.
bool IsOriginHint(std::string_view hint) {
    std::size_t i = 0;
    if (i < hint.size() && hint[i] >= 'a' && hint[i] <= 'h')
        ++i;
    if (i < hint.size() && hint[i] >= '1' && hint[i] <= '8')
        ++i;
    return i == hint.size();
}

SSGFDetails::Field HeaderSlot(std::string_view name, bool* known) {
    struct Row {
        std::string_view name;
        SSGFDetails::Field field;
    };
    static constexpr Row kTags[] = {
        {"BLACK", SSGFDetails::Black},         {"WHITE", SSGFDetails::White},
        {"SITE", SSGFDetails::Site},           {"EVENTDATE", SSGFDetails::EventDate},
        {"RESULT", SSGFDetails::Result},       {"DATE", SSGFDetails::Date},
        {"EVENT", SSGFDetails::Event},         {"ROUND", SSGFDetails::Round},
        {"OPENING", SSGFDetails::Opening},     {"ECO", SSGFDetails::ECO},
        {"BLACKELO", SSGFDetails::BlackELO},   {"WHITEELO", SSGFDetails::WhiteELO},
        {"BOARD", SSGFDetails::Board},         {"TIMECONTROL", SSGFDetails::TimeControl},
        {"ANNOTATOR", SSGFDetails::Annotator},
    };
    for (const Row& row : kTags) {
        if (row.name == name) {
            *known = true;
            return row.field;
        }
    }
    *known = false;
    return SSGFDetails::Black;
}

// The decimal number after a code's "[" (as atoi reads it: blanks, a sign, digits), kept within
// int range.
int CodeNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (value < 1'000'000'000)
            value = value * 10 + (text[i] - '0');
    return static_cast<int>(negative ? -value : value);
}

// One pair of the variation stack: the line and the node current at "(" (none when moves were
// not being read there).
struct Branch {
    SBranchDetails* line = nullptr;
    NodeRef node = kNoNode;
    int depth = 0; // node's number of steps from the root
};

class PgnGameReader {
  public:
    PgnGameReader(SGridFrame& game, Board& board, int mode, std::int16_t* changed,
                  std::string_view fileName, std::string_view text, std::size_t origin,
                  std::size_t tokensFrom, std::size_t end, int gameNumber,
                  PgnReaderSession& session, int* errorsSeen)
        : game_(game), app_(game.app), board_(board), mode_(mode), changed_(changed),
          fileName_(fileName), text_(text), origin_(origin), end_(end), gameNumber_(gameNumber),
          session_(session), errorsSeen_(errorsSeen), tokens_(text, tokensFrom, end) {}

    /// Reads the game; returns where it ends, or kNone when the text held no game.
    std::size_t Read();

  private:
    void OnTag(const PgnToken& token);
    void OnDamagedTag(const PgnToken& token);
    bool OnRepeatedTag(const PgnToken& token);
    void OnStrayText(const PgnToken& token);
    void KeepAsStartComment(std::string_view text);
    void KeepRefusedFen();
    void ReportInvalidFen(const std::string& reason, std::size_t closingQuote, bool movesStopped);
    void ReportRepeatedTags();
    void WarnOfTagLine(int lineNumber, std::string_view line, const std::string& what);
    void CheckResultTag();
    bool SetUpPosition(const std::string& fen, std::size_t closingQuote, bool earlierKept);
    void OnMove(const PgnToken& token);
    void InterpretMove(const PgnToken& token, const PgnMoveToken& move);
    bool EnterResolved(FileRow from, FileRow to, std::uint8_t promotion);
    void AfterMove();
    void MoveNotFound(const PgnToken& token, std::string_view asCollected);
    void OnVariationOpen();
    void OnVariationClose(std::size_t at);
    void OnComment(const PgnToken& token);
    void OnCode(std::string_view line);
    void Annotate(PgnAnnotation effect);
    void StepTo(NodeRef node, int depth);
    void ExtendLineAt(NodeRef node);
    void StoreBadText(std::size_t until);
    void AttachPendingText(NodeRef node);
    void Finish(std::size_t at);

    // Errors
    int Number() const { return gameNumber_; }
    std::string_view ExtractView(std::size_t at) const;
    std::string Extract(std::size_t at) const;
    std::size_t PlayerLinesSize() const;
    void AppendPlayerLines(std::string& text) const; // the Event, White and Black lines
    std::string PlayerLines() const;
    void AddError(std::string text);

    SGridFrame& game_;
    ModelContext& app_;
    Board& board_;
    const int mode_;
    std::int16_t* changed_;
    const std::string_view fileName_;
    const std::string_view text_;
    const std::size_t origin_; // where the game's text starts
    const std::size_t end_;    // where the loaded text ends for the reader
    const int gameNumber_;
    PgnReaderSession& session_;
    int* errorsSeen_;
    PgnTokenizer tokens_;

    std::uint8_t side_ = kWhite;
    bool readingMoves_ = true;
    bool movetextSeen_ = false;
    bool tagSeen_ = false;
    bool moveTokenSeen_ = false;
    bool movetextOffsetSet_ = false;
    int opens_ = 0, closes_ = 0;
    std::vector<Branch> stack_;
    std::size_t badTextStart_ = kNone;
    // The header's values as read: views of the text, or of unescaped_ for values with escapes.
    std::array<std::string_view, SSGFDetails::kCount> tags_{};
    std::array<std::string, SSGFDetails::kCount> unescaped_;
    int pendingRating_ = 0; // the glyph written onto the last move token, until it is entered
    std::string pendingPreText_;
    std::string comment_;
    SBranchDetails* startLine_ = nullptr;
    // The tag pairs the header has no slot for.
    ExtraTagList extraTags_;
    // The pairs a later pair of the same tag replaced, each with where that later pair begins:
    // reported once the tag section has been read (see ReportRepeatedTags).
    TagPairRepeats tagRepeats_;
    struct Replaced {
        std::string_view pair; // from its "[" through its value's closing quote
        std::size_t by;        // the later pair, or with refused the earlier pair the game keeps
        bool refused;          // pair is a FEN the game refuses (see NotKeptPair)
    };
    std::vector<Replaced> replaced_;
    // The FEN pair whose position the game refused with no earlier one taken, from its "[" through
    // its value's closing quote, until it is kept as a comment (see KeepRefusedFen).
    std::string_view refusedFen_;
    // Where the last such pair begins: when no later FEN pair replaces it, the game keeps the
    // standard start.
    std::size_t lastRefusedFenAt_ = kNone;
    std::string refusedFenReason_;
    std::size_t refusedFenQuote_ = 0;
    // The last move token outside side lines: the game's termination when it is a result.
    PgnToken termination_;
    // The current node's number of steps from the root, kept as the reader moves, so that an
    // error does not walk the tree to find it.
    int depth_ = 0;
};

std::size_t PgnGameReader::Read() {
    game_.loaded = mode_ != kPgnScan;
    game_.movetextOffset = 0;
    startLine_ = game_.currentLine();
    depth_ = GetNodeDepth(app_, game_.current());
    for (;;) {
        // Once moves are no longer read, move tokens, NAGs and glyphs change nothing: pass over
        // them without making tokens (the scan spends most of its time here).
        if (!readingMoves_ && movetextSeen_) {
            const PgnToken last = tokens_.SkipMoveTokens();
            if (last.kind == PgnTokenKind::Move && stack_.empty())
                termination_ = last;
        }
        const PgnToken token = tokens_.Next();
        if (token.kind == PgnTokenKind::End ||
            (token.kind == PgnTokenKind::TagPair && movetextSeen_)) {
            // The text ends, or a "[" after movetext begins the next game.
            if (!tagSeen_ && !moveTokenSeen_)
                return kNone;
            Finish(token.start);
            return token.start;
        }
        if (token.kind == PgnTokenKind::TagPair) {
            tagSeen_ = true;
            movetextOffsetSet_ = false;
            OnTag(token);
            OnStrayText(token);
            continue;
        }
        // The movetext starts at the first thing after the tag section, so that a save that
        // rewrites only the tags keeps the root's comments and codes.
        if (!movetextOffsetSet_) {
            game_.movetextOffset = static_cast<std::int32_t>(token.start - origin_);
            movetextOffsetSet_ = true;
        }
        // Moves stopped in the tag section (by a FEN pair the game refused): the movetext not
        // read is kept as unreadable text, from its first token that is not a comment (the
        // comments before it are the game's, as a game's are).
        if (!readingMoves_ && !movetextSeen_ && badTextStart_ == kNone &&
            token.kind != PgnTokenKind::Comment)
            badTextStart_ = token.start;
        switch (token.kind) {
        case PgnTokenKind::Move:
            OnMove(token);
            break;
        case PgnTokenKind::Comment:
            OnComment(token);
            break;
        case PgnTokenKind::LineComment:
            if (mode_ != kPgnScan && readingMoves_ && !token.text.empty()) {
                std::string text(token.text);
                game_.SetComment(SGridFrame::kCommentText, 0, game_.current(), &text);
            }
            break;
        case PgnTokenKind::Nag:
            if (readingMoves_)
                Annotate(LookupNag(token.text));
            break;
        case PgnTokenKind::Glyph:
            if (readingMoves_)
                Annotate(LookupGlyph(token.text));
            break;
        case PgnTokenKind::VariationOpen:
            OnVariationOpen();
            break;
        case PgnTokenKind::VariationClose:
            OnVariationClose(token.start);
            break;
        case PgnTokenKind::Escape:
            if (readingMoves_)
                OnCode(token.text);
            break;
        default:
            break;
        }
    }
}

void PgnGameReader::OnTag(const PgnToken& token) {
    if (token.damaged) {
        OnDamagedTag(token);
        return;
    }
    // The value is kept as read, line end included; the user is told, since the pair may hold
    // what the writer meant for the next line.
    if (token.valueAcrossLines && mode_ != kPgnReRead) {
        WarnOfTagLine(session_.LineAt(token.start),
                      text_.substr(token.start, token.end - token.start),
                      strformat("The tag pair on this line runs on to line number %d (a tag pair "
                                "stands on one line): its value was read up to its closing quote "
                                "there.",
                                session_.LineAt(token.valueEnd)));
    }
    if (token.unclosedBracket && mode_ != kPgnReRead) {
        WarnOfTagLine(session_.LineAt(token.start),
                      text_.substr(token.start, token.end - token.start),
                      "The tag pair on this line has no closing ']': it was read up to the end "
                      "of the line.");
    }
    const bool refusedFen = OnRepeatedTag(token);
    // What stood after the value, before the "]" or the end of the line, is kept as a comment
    // where the game starts, as a damaged line is, so that a save does not lose it; and it is
    // reported as that line is, since it was not written as a comment.
    if (!token.tail.empty() && mode_ != kPgnReRead) {
        WarnOfTagLine(session_.LineAt(token.start),
                      text_.substr(token.start, token.end - token.start),
                      "This tag pair holds text after its value: that text is kept as a comment "
                      "at the start of the game.");
    }
    if (!token.tail.empty())
        KeepAsStartComment(token.tail);
    std::string_view name(token.name, token.nameLength);
    while (!name.empty() && IsBlank(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && IsBlank(name.back()))
        name.remove_suffix(1);
    std::string upper(name);
    for (char& c : upper)
        c = AsciiUpper(c);
    if (token.strayQuotes && mode_ != kPgnReRead) {
        AddError(strformat("Warning.\r\nError in game number %d of the collection, on line number "
                           "%d.\r\nThe value of the tag pair %s holds double quotes that are not "
                           "escaped: it was read up to the last quote before its closing "
                           "']'.\r\nThe error occurred within the following extract from the "
                           "file.\r\n\r\n%s",
                           Number(), session_.LineAt(token.start), std::string(name).c_str(),
                           Extract(token.valueEnd).c_str()) +
                 PlayerLines());
    }
    // The description is kept whole, leading blanks included, its line ends unescaped.
    if (IsDescriptionTag(token.wholeName)) {
        if (mode_ != kPgnReRead) {
            unescaped_[SSGFDetails::GameComment] = DescriptionOfToken(text_, token);
            tags_[SSGFDetails::GameComment] = unescaped_[SSGFDetails::GameComment];
        }
        return;
    }
    // A value of blanks only: leading blanks are not part of the value, so it is empty.
    if (token.text.empty())
        return;
    if (mode_ != kPgnReRead)
        extraTags_.Add(token);
    if (upper == "FEN") {
        if (SetUpPosition(UnescapeTagValue(token.text), token.valueEnd, refusedFen)) {
            refusedFen_ = text_.substr(token.start, token.valueEnd + 1 - token.start);
            lastRefusedFenAt_ = token.start;
        }
        return;
    }
    bool known = false;
    const SSGFDetails::Field slot = HeaderSlot(upper, &known);
    if (!known || mode_ == kPgnReRead)
        return;
    if (token.text.find('\\') == std::string_view::npos) {
        tags_[slot] = token.text;
    } else {
        unescaped_[slot] = UnescapeTagValue(token.text);
        tags_[slot] = unescaped_[slot];
    }
}

// Reports what is wrong with the tag pair on line number lineNumber as a warning, quoting line,
// its text.
void PgnGameReader::WarnOfTagLine(int lineNumber, std::string_view line, const std::string& what) {
    AddError(strformat("Warning.\r\nError in game number %d of the collection, on line number "
                       "%d.\r\n%s\r\n\r\n%s",
                       Number(), lineNumber, what.c_str(), std::string(line).c_str()) +
             PlayerLines());
}

// A game holds one value of each tag, the last one given: a pair that a later pair of its tag
// replaces was dropped at the first save that wrote the tags anew. It is kept as a comment where
// the game starts, as a damaged line is (made when the pair that replaces it is read, which is
// where a header-only save writes it, so that the comments keep their order), and reported. So
// is a FEN pair whose position the game refuses after an earlier FEN pair it took, which it keeps:
// true then.
bool PgnGameReader::OnRepeatedTag(const PgnToken& token) {
    const NotKeptPair notKept = tagRepeats_.Take(text_, token);
    if (notKept.pair.empty())
        return false;
    // A refused FEN pair that a later one replaces is kept as any pair replaced; the moves are read
    // from the later one's position, if the game takes it.
    if (notKept.pair.data() == refusedFen_.data()) {
        ReportInvalidFen(refusedFenReason_, refusedFenQuote_, /*movesStopped=*/false);
        refusedFen_ = {};
    }
    if (mode_ != kPgnReRead)
        replaced_.push_back(
            {notKept.pair, notKept.refused ? notKept.keptAt : token.start, notKept.refused});
    KeepAsStartComment(std::string(notKept.pair) + "]");
    return notKept.refused;
}

// Reports the pairs that later pairs of their tags replaced, in the order they stand, each on its
// own line with the line of the pair whose value the game keeps: the last of those that replaced
// it, one after the other. Their lines are counted forward once, from the first to the last:
// counted from each later pair back to its earlier one, a tag section that repeats many tags
// would cost the square of its length; so would following each pair's replacements one by one.
void PgnGameReader::ReportRepeatedTags() {
    if (replaced_.empty())
        return;
    std::stable_sort(replaced_.begin(), replaced_.end(), [](const Replaced& a, const Replaced& b) {
        return a.pair.data() < b.pair.data();
    });
    const auto startOf = [&](const Replaced& r) {
        return static_cast<std::size_t>(r.pair.data() - text_.data());
    };
    // The pair whose value the game keeps for each replaced pair: a pair replaced in turn hands
    // on the one the game keeps for it, so that, taken from the last pair to the first, each is
    // known when an earlier pair asks. A refused FEN pair asks, after them all, for the earlier
    // pair it names.
    std::vector<std::size_t> kept(replaced_.size());
    const auto replacedAt = [&](std::size_t position) -> const std::size_t* {
        const auto found = std::lower_bound(
            replaced_.begin(), replaced_.end(), position,
            [&](const Replaced& r, std::size_t start) { return startOf(r) < start; });
        if (found == replaced_.end() || startOf(*found) != position || found->refused)
            return nullptr;
        return &kept[static_cast<std::size_t>(found - replaced_.begin())];
    };
    for (const bool refused : {false, true}) {
        for (std::size_t i = replaced_.size(); i-- > 0;) {
            if (replaced_[i].refused != refused)
                continue;
            const std::size_t* later = replacedAt(replaced_[i].by);
            kept[i] = later ? *later : replaced_[i].by;
        }
    }
    std::vector<std::size_t> at;
    at.reserve(2 * replaced_.size());
    for (std::size_t i = 0; i < replaced_.size(); ++i) {
        at.push_back(startOf(replaced_[i]));
        at.push_back(kept[i]);
    }
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    std::vector<int> lines(at.size());
    for (std::size_t i = 0; i < at.size(); ++i)
        lines[i] = session_.LineAt(at[i]);
    const auto lineOf = [&](std::size_t position) {
        return lines[static_cast<std::size_t>(std::lower_bound(at.begin(), at.end(), position) -
                                              at.begin())];
    };
    for (std::size_t i = 0; i < replaced_.size(); ++i) {
        const Replaced& r = replaced_[i];
        const char* what =
            r.refused && kept[i] == r.by
                ? "The tag pair on this line gives a position that the game refuses, to a tag "
                  "given before on line number %d (a game holds one pair of each tag): the "
                  "game keeps the value given there, and this pair is kept as a comment at "
                  "the start of the game."
            : r.refused
                ? "The tag pair on this line gives a position that the game refuses (a game "
                  "holds one pair of each tag): the game keeps the value given on line number "
                  "%d, and this pair is kept as a comment at the start of the game."
            : kept[i] == lastRefusedFenAt_
                ? "The tag pair on this line is given again on line number %d (a game holds "
                  "one pair of each tag), whose position the game refuses too: the game keeps "
                  "the standard starting position, and this pair is kept as a comment at the "
                  "start of the game."
                : "The tag pair on this line is given again on line number %d (a game holds "
                  "one pair of each tag): the game keeps the value given there, and this "
                  "pair is kept as a comment at the start of the game.";
        WarnOfTagLine(lineOf(startOf(r)), std::string(r.pair) + "]",
                      strformat(what, lineOf(kept[i])));
    }
    replaced_.clear();
}

// Text after a pair's "]" on its line, which no reader takes for anything, is kept as a comment
// where the game starts and reported, as a pair's tail is.
void PgnGameReader::OnStrayText(const PgnToken& token) {
    if (token.stray.empty())
        return;
    if (mode_ != kPgnReRead) {
        WarnOfTagLine(session_.LineAt(token.start),
                      text_.substr(token.start, token.end - token.start),
                      "This tag pair has text after its closing ']': that text is kept as a "
                      "comment at the start of the game.");
    }
    KeepAsStartComment(token.stray);
}

// A tag line that cannot be read is reported, and kept as a comment where the game starts, so
// that its text is neither lost nor written back as a tag pair that readers refuse. The comment
// is the line as a writer gives it back.
void PgnGameReader::OnDamagedTag(const PgnToken& token) {
    if (mode_ != kPgnReRead) {
        WarnOfTagLine(session_.LineAt(token.start), token.text,
                      "This tag pair cannot be read (a tag pair is a name and a value in double "
                      "quotes between '[' and ']', on one line): it is kept as a comment at the "
                      "start of the game.");
    }
    KeepAsStartComment(token.text);
}

// Keeps text, which the tag section cannot hold, as a comment where the game starts (not while
// scanning; a FEN pair the game refused, which stops the moves, does not stop these: they stand
// before the moves, and a header-only save writes them all the same). It keeps nothing once the
// movetext has begun: a comment made then would no longer stand where the game starts. The
// comment holds the text as a save writes it in braces and reads it back: braces become brackets,
// and a line of a pair read across lines that begins with "%" gets a blank in front (else it would
// be read back as an escape line and dropped).
void PgnGameReader::KeepAsStartComment(std::string_view text) {
    if (mode_ == kPgnScan || movetextSeen_)
        return;
    std::string comment = BracedCommentText(text);
    game_.SetComment(SGridFrame::kCommentText, 0, game_.current(), &comment);
}

// A FEN pair whose position the game refuses, with no earlier one taken, gives the game no start:
// the game keeps the standard one, its moves are not read, and nothing of it stands in the tag
// section that a save writes anew. It is kept as a comment where the game starts, as a pair that
// a later pair of its tag replaces is, made once the tag section has been read (a later FEN pair
// may replace it); and the movetext not read is kept as unreadable text at the start, as the rest
// of a line is after a move that cannot be played.
void PgnGameReader::KeepRefusedFen() {
    if (refusedFen_.empty())
        return;
    ReportInvalidFen(refusedFenReason_, refusedFenQuote_, /*movesStopped=*/true);
    KeepAsStartComment(std::string(refusedFen_) + "]");
    refusedFen_ = {};
}

// Reports a FEN pair whose position is invalid for reason, its value's closing quote at
// closingQuote: with movesStopped, its game's moves were not read.
void PgnGameReader::ReportInvalidFen(const std::string& reason, std::size_t closingQuote,
                                     bool movesStopped) {
    const char* format =
        movesStopped
            ? "Error in game number %d of the collection, on line number %d.\r\nThe FEN "
              "string is invalid.\r\n( %s ).\r\nThe error occurred within the following "
              "extract from the file.\r\n\r\n%s\r\n\r\nThe variation was truncated at this "
              "point."
            : "Warning.\r\nError in game number %d of the collection, on line number "
              "%d.\r\nThe FEN string is invalid.\r\n( %s ).\r\nThe error occurred within the "
              "following extract from the file.\r\n\r\n%s";
    AddError(strformat(format, Number(), session_.LineAt(closingQuote), reason.c_str(),
                       Extract(closingQuote).c_str()) +
             PlayerLines());
}

// earlierKept: the game refuses this FEN pair's position in favour of an earlier pair's, which it
// keeps (see OnRepeatedTag); its moves are then read from that position. Returns whether the game
// refused the position with none taken before (see KeepRefusedFen): its moves are not read, unless
// a later FEN pair gives one.
bool PgnGameReader::SetUpPosition(const std::string& fen, std::size_t closingQuote,
                                  bool earlierKept) {
    // A re-read (or a second FEN tag) overwrites the record the root has, rather than filing a
    // second one under it.
    SMoveNode& node = game_.Node(game_.current());
    FENExtras* record = node.composed() ? app_.composed.FindFirst(game_.current()) : nullptr;
    std::string message;
    std::uint8_t side = kWhite;
    int fatal = 0;
    const int valid = game_.SetPositionFromFEN(fen, &message, &record, &side, &fatal);
    if (!valid && fatal && !earlierKept) {
        // Reported once the tag section has been read, or a later FEN pair replaces it.
        refusedFenReason_ = std::move(message);
        refusedFenQuote_ = closingQuote;
        readingMoves_ = false;
        return true;
    }
    if (!valid)
        ReportInvalidFen(message, closingQuote, /*movesStopped=*/false);
    if (!valid && fatal)
        return false;
    // A position taken after one refused: its moves are read from it.
    if (!movetextSeen_)
        readingMoves_ = true;
    board_ = record->board;
    side_ = side;
    SMoveNode& current = game_.Node(game_.current());
    current.setWhiteMoved(side == kBlack);
    current.setComposed(true);
    return false;
}

void PgnGameReader::OnMove(const PgnToken& token) {
    moveTokenSeen_ = true;
    if (stack_.empty())
        termination_ = token;
    if (readingMoves_)
        badTextStart_ = token.start;
    const PgnMoveToken move = CollectMoveToken(token.text);
    if (move.raw.empty() && move.length == 0)
        return;
    // Any token ends the tag section, even one that is not read because an error stopped the
    // moves: otherwise the next game's tags would be taken as more tags of this one.
    KeepRefusedFen();
    movetextSeen_ = true;
    ReportRepeatedTags();
    if (readingMoves_ && !move.raw.empty())
        InterpretMove(token, move);
}

void PgnGameReader::InterpretMove(const PgnToken& token, const PgnMoveToken& move) {
    const std::string_view raw = move.raw;
    // Results. Each sets the primary node, unless the game has one already (from "%XP[]").
    if (const int result = PgnResultOfRaw(raw); result >= 0) {
        if (result > 0)
            game_.Node(game_.current()).setResult(result);
        if (game_.primary() == kNoNode)
            game_.SetPrimary(game_.current());
        return;
    }
    const std::string_view collected = move.Collected();
    if (collected == "N")
        return;
    if (raw == "-+" || raw == "-/+") {
        Annotate(LookupGlyph(raw));
        return;
    }
    // The scan plays nothing: the rest of the game is only looked through for its end.
    if (mode_ == kPgnScan) {
        readingMoves_ = false;
        return;
    }
    if (raw.find_first_not_of('-') == std::string_view::npos) {
        if (move.check == 0 && !move.promotion)
            EnterResolved({0, 0}, {0, 0}, 0);
        return;
    }

    std::string_view text = collected;
    std::size_t glyphStart = text.size();
    while (glyphStart > 0 && (text[glyphStart - 1] == '!' || text[glyphStart - 1] == '?'))
        --glyphStart;
    pendingRating_ = LookupGlyph(text.substr(glyphStart)).rating;
    text = text.substr(0, glyphStart);

    const int row = side_ == kBlack ? 0 : 7;
    if (text == "OO" || text == "00" || text == "OOO" || text == "000") {
        // Castling is the king's move from the e-file; the move rules decide whether it is
        // allowed here, as for any other move.
        const FileRow to{text.size() == 2 ? 6 : 2, row};
        FileRow from;
        if (ResolveSANMove(game_, board_, side_, move.check, kKing, {}, &from, to, 0) &&
            from.file == 4 && from.row == row) {
            if (EnterResolved(from, to, 0))
                return;
        }
        MoveNotFound(token, collected);
        return;
    }
    bool hasLetter = false;
    for (const char c : text)
        hasLetter = hasLetter || IsAsciiLetter(c);
    if (!hasLetter) {
        pendingRating_ = 0;
        return;
    }

    // Standard algebraic notation: [piece][origin hint]destination[promotion].
    std::uint8_t promotion = 0;
    if (!text.empty() && PromotionOfLetter(text.back()) != 0) {
        promotion = PromotionOfLetter(text.back());
        text.remove_suffix(1);
    }
    if (text.size() >= 2 && text.substr(text.size() - 2) == "ep")
        text.remove_suffix(2);
    FileRow from, to{-1, -1};
    std::uint8_t piece = kPawn;
    bool found = false;
    if (text.size() >= 2) {
        to = {text[text.size() - 2] - 'a', '8' - text[text.size() - 1]};
        text.remove_suffix(2);
        if (!text.empty() && PieceOfLetter(text.front()) != 0 && text.front() != 'P') {
            piece = PieceOfLetter(text.front());
            text.remove_prefix(1);
        } else if (!text.empty() && text.front() == 'P') {
            text.remove_prefix(1);
        }
        // Whatever is left must name an origin file or rank: "nf3" or "Sf3" is no pawn move.
        if (IsOriginHint(text) && OnBoard(to.file, to.row)) {
            if (piece != kPawn)
                promotion = 0;
            else if (promotion == 0 && to.row == (side_ == kBlack ? 7 : 0))
                promotion = kQueen;
            found =
                ResolveSANMove(game_, board_, side_, move.check, piece, text, &from, to, promotion);
        }
    }
    if (!found) {
        // Old texts name the piece taken instead of its square: "PxP", "BxN", "QxRN".
        const std::string_view copy = collected;
        if (copy.size() >= 2 && PieceOfLetter(copy[1]) != 0) {
            if (PieceOfLetter(copy[0]) != 0)
                piece = PieceOfLetter(copy[0]);
            promotion = copy.size() >= 3 ? PromotionOfLetter(copy[2]) : 0;
            found = ResolvePieceCapture(game_, board_, side_, move.check, piece, &from, &to,
                                        PieceOfLetter(copy[1]));
            if (piece != kPawn)
                promotion = 0;
            else if (found && promotion == 0 && to.row == (side_ == kBlack ? 7 : 0))
                promotion = kQueen;
        }
    }
    // A promotion letter on a pawn's move short of the last rank names no move: the pawn would
    // become that piece where it stands ("f3N").
    if (found && piece == kPawn && promotion != 0 && to.row != (side_ == kBlack ? 7 : 0))
        found = false;
    if (!found || !EnterResolved(from, to, promotion))
        MoveNotFound(token, collected);
}

bool PgnGameReader::EnterResolved(FileRow from, FileRow to, std::uint8_t promotion) {
    const bool king = from.file != to.file || from.row != to.row
                          ? (board_[SquareIndex(from.file, from.row)] & kKing) != 0
                          : false;
    const MoveResult result =
        EnterMove(app_, board_, game_, {from, to, promotion}, kEntryPgn, side_);
    if (result.treeChanged)
        *changed_ = 1;
    if (!result.entered)
        return false;
    const std::uint8_t moved = side_;
    ++depth_; // the move entered, or the one already there, follows the node it was played at
    side_ = game_.Node(game_.current()).whiteMoved() ? kBlack : kWhite;
    AttachPendingText(kNoNode);
    if (pendingRating_ != 0)
        game_.Node(game_.current()).setRating(pendingRating_);
    pendingRating_ = 0;
    if (king)
        (moved == kBlack ? game_.blackKing : game_.whiteKing) =
            static_cast<std::uint8_t>(SquareIndex(to.file, to.row));
    return true;
}

// A pre-move text waits for the next move entered (node kNoNode); one that no move took is
// kept as a comment of node.
void PgnGameReader::AttachPendingText(NodeRef node) {
    if (pendingPreText_.empty())
        return;
    if (node == kNoNode)
        game_.SetComment(SGridFrame::kPreMoveText, 0, game_.current(), &pendingPreText_);
    else
        game_.SetComment(SGridFrame::kCommentText, 0, node, &pendingPreText_);
    pendingPreText_.clear();
}

void PgnGameReader::MoveNotFound(const PgnToken& token, std::string_view asCollected) {
    // A glyph written onto the failed move must not land on the next move read.
    pendingRating_ = 0;
    readingMoves_ = false;
    const std::size_t at = token.end;
    // Put together from its pieces rather than formatted: a text may hold a failed move in every
    // side line, and formatting a report of this length costs several times as much. The texts
    // stop at a NUL, as they would formatted with "%s". The report is made at its full size at
    // once, as the list keeps it.
    const std::string game = std::to_string(Number()), line = std::to_string(session_.LineAt(at)),
                      depth = std::to_string(depth_);
    const std::string_view pieces[] = {
        "Error in game number ",
        game,
        " of the collection, on line number ",
        line,
        ".\r\nThe following move caused the error.\r\n\r\n\t",
        UpToNul(asCollected),
        "\r\n\r\nThe error occurred within the following extract.\r\n\r\n",
        UpToNul(ExtractView(at)),
        "\n\nMove number = ",
        depth,
        fileName_.empty() ? "" : "\r\n\r\nThe variation was truncated at this point.\r\n",
    };
    std::size_t size = PlayerLinesSize();
    for (const std::string_view piece : pieces)
        size += piece.size();
    std::string text;
    text.reserve(size);
    for (const std::string_view piece : pieces)
        text += piece;
    AppendPlayerLines(text);
    AddError(std::move(text));
}

void PgnGameReader::StepTo(NodeRef node, int depth) {
    game_.SetCurrent(node);
    depth_ = depth;
    GetBoardAtNode(app_, node, board_);
    side_ = game_.Node(node).whiteMoved() ? kBlack : kWhite;
    game_.FindKings(board_);
}

// Makes node, which ends its line, the node the next move hangs under, with the record of its
// line. The record kept since the variation opened may be another line's: a move of the
// variation that repeated an existing one led the reader onto that move's line.
void PgnGameReader::ExtendLineAt(NodeRef node) {
    game_.SetLink(node);
    if (game_.currentLine() == nullptr || game_.currentLine()->last != node)
        if (SBranchDetails* record = game_.GetLineRecord(node))
            game_.SetCurrentLine(record);
}

void PgnGameReader::OnVariationOpen() {
    ++opens_;
    if (!readingMoves_) {
        stack_.push_back({});
        return;
    }
    stack_.push_back({game_.currentLine(), game_.current(), depth_});
    const NodeRef prev = game_.Node(game_.current()).prev();
    if (prev != kNoNode)
        StepTo(prev, depth_ - 1);
}

void PgnGameReader::StoreBadText(std::size_t until) {
    if (badTextStart_ == kNone || !app_.settings.badContinuation || mode_ == kPgnScan)
        return;
    if (until > badTextStart_)
        game_.StoreBadPGNText(game_.current(), text_.substr(badTextStart_, until - badTextStart_),
                              static_cast<int>(until - badTextStart_));
    badTextStart_ = kNone;
}

void PgnGameReader::OnVariationClose(std::size_t at) {
    ++closes_;
    pendingRating_ = 0;
    if (stack_.empty())
        return;
    const Branch branch = stack_.back();
    stack_.pop_back();
    if (branch.node == kNoNode)
        return;
    game_.SetCurrentLine(branch.line);
    if (!readingMoves_)
        StoreBadText(at);
    readingMoves_ = true;
    // A pre-move text whose move never came is kept at the point where the variation branched.
    const NodeRef junction = game_.Node(branch.node).prev();
    AttachPendingText(junction != kNoNode ? junction : branch.node);
    StepTo(branch.node, branch.depth);
    if (game_.Node(branch.node).next() == kNoNode)
        ExtendLineAt(branch.node);
}

void PgnGameReader::OnComment(const PgnToken& token) {
    if (!token.closed) {
        const bool beforeNextGame = token.start + 1 + token.text.size() < end_;
        const char* how = beforeNextGame ? "before the next line that begins with [Event \""
                                         : "at the end of the text";
        // A game ends where the comment was ended, even when no move came before it: otherwise
        // the next game's tags would be read as more tags of this one. (A comment before any
        // tag or move is no game of its own.)
        if (beforeNextGame && (tagSeen_ || moveTokenSeen_)) {
            movetextSeen_ = true;
            ReportRepeatedTags();
        }
        AddError(strformat("Error in game number %d of the collection, on line number %d.\r\nThe "
                           "comment that begins on this line has no closing '}': it was ended "
                           "%s.\r\n\r\nThe error occurred within the following extract.\r\n\r\n%s",
                           Number(), session_.LineAt(token.start), how,
                           Extract(token.start).c_str()) +
                 PlayerLines());
    }
    // Text skipped after an error keeps none of its comments: it is kept whole as unreadable
    // text, or dropped. Before that text begins, after a FEN pair the game refused, a comment is
    // the game's.
    if (mode_ == kPgnScan || (!readingMoves_ && (movetextSeen_ || badTextStart_ != kNone)))
        return;
    const bool preMove = !token.afterToken && game_.Node(game_.current()).next() != kNoNode;
    if (preMove) {
        pendingPreText_.clear();
        AppendCommentText(token.text, pendingPreText_);
        return;
    }
    comment_.clear();
    AppendCommentText(token.text, comment_);
    if (!comment_.empty())
        game_.SetComment(SGridFrame::kCommentText, 0, game_.current(), &comment_);
}

void PgnGameReader::OnCode(std::string_view line) {
    const auto starts = [&](std::string_view code) { return line.substr(0, code.size()) == code; };
    SMoveNode& node = game_.Node(game_.current());
    if (starts("%FG[]")) {
        node.setDiagram(true);
    } else if (starts("%XF[]")) {
        game_.flipped = 1;
    } else if (starts("%XP[]")) {
        game_.SetPrimary(game_.current());
    } else if (mode_ == kPgnScan) {
        return;
    } else if (starts("%BM[")) {
        game_.SetBookmark(game_.current(), CodeNumber(line.substr(4)));
    } else if (starts("%AR[")) {
        // The arrow text ends at "]" or with the line.
        std::string_view arrows = line.substr(4);
        arrows = arrows.substr(0, arrows.find(']'));
        app_.arrows.Insert(game_.current(), std::make_unique<std::string>(arrows));
        node.setHasArrows(true);
    } else if (starts("%XN[")) {
        const int slot = CodeNumber(line.substr(4));
        if (slot >= 0 && slot <= 9)
            game_.StorePosition('0' + slot);
    } else if (starts("%XR[")) {
        // The result of a move that is not the game's end: unlike a result token, it neither
        // ends the game for other readers nor makes the node the primary one.
        std::string_view result = line.substr(4);
        result = result.substr(0, result.find(']'));
        if (result == "1-0")
            node.setResult(1);
        else if (result == "0-1")
            node.setResult(2);
        else if (result == "1/2-1/2")
            node.setResult(3);
    }
}

void PgnGameReader::Annotate(PgnAnnotation effect) {
    SMoveNode& node = game_.Node(game_.current());
    if (effect.rating != 0)
        node.setRating(effect.rating);
    if (effect.assessment != 0)
        node.setAssessment(effect.assessment);
}

void PgnGameReader::Finish(std::size_t at) {
    KeepRefusedFen();
    ReportRepeatedTags();
    if (opens_ != closes_) {
        const int number = Number();
        const std::string text = strformat(
            "'%s'\r\n\r\nWarning.\r\nBad PGN formatting detected.\r\nThere are an irregular number "
            "of variation brackets in game number %d of the collection.\r\nNumbers of '(', ')' "
            "are %d %d",
            std::string(fileName_).c_str(), number, opens_, closes_);
        // One box per load: a file with many such games must not stop the user at each one.
        if (session_.FirstBracketWarning())
            app_.ui.MessageBox(text, kPgnReaderCaption, MB_OK | MB_TASKMODAL);
        AddError(text);
    }
    NodeRef back = kNoNode;
    int backDepth = 0;
    while (!stack_.empty()) {
        const Branch branch = stack_.back();
        stack_.pop_back();
        if (branch.node != kNoNode)
            game_.SetCurrentLine(branch.line);
        back = branch.node;
        backDepth = branch.depth;
    }
    if (!readingMoves_)
        StoreBadText(at);
    AttachPendingText(game_.current());
    if (back != kNoNode) {
        StepTo(back, backDepth);
        if (game_.Node(back).next() == kNoNode)
            ExtendLineAt(back);
    }
    if (game_.PromoteLine(game_.current()) &&
        (game_.currentLine() == nullptr || game_.currentLine()->first != game_.root())) {
        game_.SetCurrentLine(startLine_);
        startLine_->first = game_.root();
        startLine_->last = game_.link();
    }
    if (mode_ != kPgnReRead) {
        CheckResultTag();
        game_.header.Assign(tags_);
        // The tag pairs the header has no slot for stay with the game, so that saving it (in
        // another form too, or when it has no kept text) writes them back.
        game_.SetExtraTags(extraTags_.Text());
    }
    if (!movetextOffsetSet_)
        game_.movetextOffset = static_cast<std::int32_t>(at - origin_);
}

// A Result tag that names another result than the termination that ends the movetext: the game
// keeps the termination's, which the last move shows, so that the header, the move list and
// the text saved all say the same. A tag of "*" or "?" contradicts a termination of a result
// too, and so does a tag of a lone NUL, which no text can carry (it is written as "?"); a
// termination "*" leaves a tag's result alone (the result may be known where the moves are not,
// as for a game lost by default).
void PgnGameReader::CheckResultTag() {
    if (termination_.kind != PgnTokenKind::Move)
        return;
    const int ended = PgnResultOfRaw(CollectMoveToken(termination_.text).raw);
    const std::string_view tag = tags_[SSGFDetails::Result];
    int tagged = !tag.empty() && ResultTagIsOpen(tag) ? 0 : -1;
    for (int result = 0; result <= 3; ++result)
        if (tag == kPgnResultTexts[result])
            tagged = result;
    if (ended <= 0 || tagged < 0 || tagged == ended)
        return;
    const std::string_view kept = kPgnResultTexts[ended];
    // The tag is quoted as it is written: a NUL would end the quote.
    const std::string quoted = tag.size() == 1 && IsTextEndByte(tag[0])
                                   ? std::string(1, kPgnEndByteReplacement)
                                   : std::string(tag);
    AddError(strformat("Warning.\r\nError in game number %d of the collection, on line number "
                       "%d.\r\nThe Result tag \"%s\" contradicts the result %s that ends the "
                       "movetext: the game keeps %s.\r\nThe error occurred within the following "
                       "extract from the file.\r\n\r\n%s",
                       Number(), session_.LineAt(termination_.start), quoted.c_str(),
                       std::string(termination_.text).c_str(), std::string(kept).c_str(),
                       Extract(termination_.start).c_str()) +
             PlayerLines());
    tags_[SSGFDetails::Result] = kept;
}

std::string_view PgnGameReader::ExtractView(std::size_t at) const {
    const std::size_t from = at > origin_ + 90 ? at - 90 : origin_;
    const std::size_t to = from + 180 < end_ ? from + 180 : end_;
    return from < to ? text_.substr(from, to - from) : std::string_view();
}

std::string PgnGameReader::Extract(std::size_t at) const {
    return std::string(ExtractView(at));
}

// The Event, White and Black lines: each label with its value, for the values that are neither
// empty nor "?".
constexpr std::pair<std::string_view, SSGFDetails::Field> kPlayerLines[] = {
    {"\r\nEvent    \t= ", SSGFDetails::Event},
    {"\r\nPlayer W \t= ", SSGFDetails::White},
    {"\r\nPlayer B \t= ", SSGFDetails::Black},
};

std::size_t PgnGameReader::PlayerLinesSize() const {
    std::size_t size = 0;
    for (const auto& [label, field] : kPlayerLines)
        if (const std::string_view value = tags_[field]; !value.empty() && value != "?")
            size += label.size() + UpToNul(value).size();
    return size;
}

void PgnGameReader::AppendPlayerLines(std::string& text) const {
    for (const auto& [label, field] : kPlayerLines) {
        if (const std::string_view value = tags_[field]; !value.empty() && value != "?") {
            text += label;
            text += UpToNul(value);
        }
    }
}

std::string PgnGameReader::PlayerLines() const {
    std::string lines;
    AppendPlayerLines(lines);
    return lines;
}

void PgnGameReader::AddError(std::string text) {
    SErrorList& list = app_.readErrors;
    if (list.IsEmpty() && !fileName_.empty())
        list.Add(strformat("\r\n%s", std::string(fileName_).c_str()), Number());
    list.Add(std::move(text), Number());
    *errorsSeen_ = 1;
}

// The text stops at a 0x1A byte (a DOS end mark) at end. Whatever stands after it, other than
// blanks, more end marks and NUL padding, is not read: the error list says so, since it may
// hold games.
void ReportTextAfterEndMark(ModelContext& app, std::string_view fileName, std::string_view text,
                            std::size_t end, PgnReaderSession& session, int gameCount,
                            int* errorsSeen) {
    std::size_t rest = end + 1;
    while (rest < text.size() &&
           (IsBlank(text[rest]) || text[rest] == '\x1A' || text[rest] == '\0'))
        ++rest;
    if (rest >= text.size())
        return;
    const int number = gameCount > 0 ? gameCount : 1;
    SErrorList& list = app.readErrors;
    if (list.IsEmpty() && !fileName.empty())
        list.Add(strformat("\r\n%s", std::string(fileName).c_str()), number);
    const std::string after =
        gameCount > 0 ? strformat(", after game number %d of the collection", gameCount) : "";
    list.Add(strformat("Warning.\r\nThe text ends at a 0x1A byte (an end-of-file mark) on line "
                       "number %d%s.\r\nThe %zu bytes after it were not read: any game among "
                       "them was not loaded.",
                       session.LineAt(end), after.c_str(), text.size() - end - 1),
             number);
    *errorsSeen = 1;
}

} // namespace

int Do_FilePGN(SGridFrame& game, Board& board, int mode, std::int16_t* changed,
               std::string_view fileName, std::string_view text, std::size_t* cursor,
               int* gameCount, int* errorsSeen, PgnReaderSession& session) {
    session.Begin(text, mode != kPgnReRead && *gameCount == 0);
    const std::size_t end = session.TextEnd(*cursor < text.size() ? *cursor : text.size());
    std::size_t origin = *cursor;
    while (origin < end && IsBlank(text[origin]))
        ++origin;
    if (origin >= end) {
        if (mode != kPgnReRead && end < text.size() && session.FirstEndMarkReport())
            ReportTextAfterEndMark(game.app, fileName, text, end, session, *gameCount, errorsSeen);
        return 0;
    }
    // A UTF-8 byte-order mark is not part of the first game's text.
    std::size_t from = origin;
    if (origin == 0 && text.substr(0, 3) == "\xEF\xBB\xBF") {
        from = 3;
        while (from < end && IsBlank(text[from]))
            ++from;
    }
    const int number = *gameCount + 1;
    PgnGameReader reader(game, board, mode, changed, fileName, text, origin, from, end, number,
                         session, errorsSeen);
    const std::size_t gameEnd = reader.Read();
    if (gameEnd == kNone)
        return 0;
    *cursor = gameEnd;
    *gameCount = number;
    return 1;
}

} // namespace varnoth
