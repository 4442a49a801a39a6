// support/info_box_text.cpp: the information box's texts and the reading of their rich text.
#include "support/info_box_text.h"

#include "support/quoted_printable.h"
#include "support/str_format.h"

#include <array>

namespace varnoth {

namespace {

// Document opening returned for kTextHeader; ScaleHeader rewrites only its "fs18", so that word
// must stay spelled exactly so for scaling to reach it.
constexpr std::string_view kHeader = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Sans;}}\\fs18 ";
// Closes the one group that the header leaves open, so a topic placed between header and trailer
// makes a balanced document.
constexpr std::string_view kTrailer = "}";

// "%%V", "%%D", "%%T" and "%%B" are filled by ExpandTopic, which also swaps the "fs32" and "fs20"
// size words when it is given three replacements.
constexpr std::string_view kAboutTopic =
    "{\\fs32\\b Varnoth\\b0}\\par\\par "
    "A desktop editor and browser for collections of chess games.\\par\\par "
    "Version %%V, built %%D %%T.\\par\\par "
    "%%B"
    "PGN and ECH files are loaded into a list of games; one game is shown on a board beside its "
    "move list, where it can be walked, played on, branched, commented and annotated, then "
    "saved and exported as PGN, ECH, RTF, GIF or clipboard text.\\par\\par "
    "{\\fs20 Licensed under the GNU General Public License, version 3 or later.}\\par ";

constexpr std::string_view kFoldersTopic =
    "{\\fs20\\b The collection window\\b0}\\par\\par "
    "Lists the games of the loaded collection with their players, event, date and result. "
    "Reorder (the button, or Reorder Games in the Collection in the Collections menu) sorts the "
    "collection by ECO, opening, White, Black, date or event, ascending or descending; "
    "double-click a game, or press Return, to show it on the board.\\par ";

constexpr std::string_view kComposeTopic =
    "{\\fs20\\b Composing a position\\b0}\\par\\par "
    "Click a square to select it, or Shift+click to select a rectangle; the arrow keys move the "
    "selection, and grow it with Shift. A piece letter puts that piece, in the colour of the side "
    "to move, on every selected square; Delete empties them. Colour, or a click on the sample, "
    "changes the side to move. The castling boxes follow the board as it is shown; a right is "
    "kept only while its king and rook stand at home.\\par\\par "
    "Actions, and the right button over a square, offer the starting position, an empty board, "
    "FEN input and copy, pictures of the board and an engine analysis of the position. Accept "
    "checks the position and asks whether it starts a new game or changes the current one.\\par ";

constexpr std::string_view kBookmarksTopic =
    "{\\fs20\\b Bookmarks\\b0}\\par\\par "
    "The list holds the bookmarks of the current game, the highest number first. The board shows "
    "the "
    "position of the bookmark that has the focus, and the move list below the list shows the "
    "line of play through it.\\par\\par "
    "Return or a double-click goes to the bookmarked move, bringing its line into the main line. "
    "Delete removes the selected bookmarks. Alt with Up, Down, Page Up, Page Down, Home or End "
    "scrolls the move list. F2, Escape or Close leave without going anywhere; bookmarks are "
    "saved with the collection.\\par ";

// Pairs an InfoTextEntry number with its text; any number that no entry holds makes InfoText
// return an empty view.
struct Entry {
    int number;
    std::string_view text;
};
// Order does not matter: InfoText scans the whole table and the first matching number wins.
constexpr std::array<Entry, 10> kStore = {{{kTitleFolders, "Collection Information"},
                                           {kTitleBookmarks, "Bookmarks"},
                                           {kTitleCompose, "Compose a Position"},
                                           {kTitleAbout, "About Varnoth"},
                                           {kTextHeader, kHeader},
                                           {kTopicCompose, kComposeTopic},
                                           {kTopicBookmarks, kBookmarksTopic},
                                           {kTopicFolders, kFoldersTopic},
                                           {kTopicAbout, kAboutTopic},
                                           {kTextTrailer, kTrailer}}};

// Index w here pairs with sizeWords[w] from ScaledSizeWords. At unit height 20, 360/20=18,
// 400/20=20 and 640/20=32 give back these same words, which is why that height returns no
// replacements.
constexpr std::array<std::string_view, 3> kSizeWords = {"fs18", "fs20", "fs32"};

// ASCII letters only, with no locale lookup, so a control word ends at the first non-letter byte
// whatever the byte's sign.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// Returns a view into static constants, so the text stays valid for the whole program.
std::string_view InfoText(int entry) {
    for (const Entry& e : kStore) {
        if (e.number == entry) {
            return e.text;
        }
    }
    return {};
}

// Integer division truncates; for example, unitHeight 16 gives "fs22", "fs25", "fs40", and 24
// gives "fs15", "fs16", "fs26".
std::vector<std::string> ScaledSizeWords(int unitHeight) {
    if (unitHeight <= 0 || unitHeight == 20) {
        return {};
    }
    return {strformat("fs%d", 360 / unitHeight), strformat("fs%d", 400 / unitHeight),
            strformat("fs%d", 640 / unitHeight)};
}

// One left-to-right pass: at each position a placeholder is tried first, then a size word, and
// otherwise a single byte is copied.
std::string ExpandTopic(std::string_view topic, std::string_view version,
                        std::string_view buildDate, std::string_view buildTime,
                        std::string_view body, const std::vector<std::string>& sizeWords) {
    std::string out;
    std::size_t i = 0;
    while (i < topic.size()) {
        const std::string_view rest = topic.substr(i);
        // "%%" followed by any other byte is no placeholder; the first '%' is copied alone and
        // scanning resumes one byte later, so "%%%V" still expands its "%%V".
        if (rest.size() >= 3 && rest[0] == '%' && rest[1] == '%') {
            const char which = rest[2];
            const std::string_view value = which == 'V'   ? version
                                           : which == 'D' ? buildDate
                                           : which == 'T' ? buildTime
                                           : which == 'B' ? body
                                                          : std::string_view();
            // The value has already been appended when i skips past the placeholder, so inserted
            // text is never rescanned for placeholders or size words.
            if (which == 'V' || which == 'D' || which == 'T' || which == 'B') {
                out += value;
                i += 3;
                continue;
            }
        }
        bool replaced = false;
        // Any size other than three, such as the empty list for height 20, turns size rewriting
        // off. A word matches wherever its letters appear, not only after a backslash.
        if (sizeWords.size() == kSizeWords.size()) {
            for (std::size_t w = 0; w < kSizeWords.size(); ++w) {
                if (rest.substr(0, kSizeWords[w].size()) == kSizeWords[w]) {
                    out += sizeWords[w];
                    i += kSizeWords[w].size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) {
            out += topic[i++];
        }
    }
    return out;
}

// For example, with first word "fs22" the header's "\fs18 " becomes "\fs22 "; "fs20" and "fs32" in
// the header are left alone.
std::string ScaleHeader(std::string_view header, const std::vector<std::string>& sizeWords) {
    std::string out(header);
    if (sizeWords.empty()) {
        return out;
    }
    // The next search starts after the inserted word, so a replacement is never found again and
    // the loop always ends.
    for (std::size_t at = out.find(kSizeWords[0]); at != std::string::npos;
         at = out.find(kSizeWords[0], at + sizeWords[0].size())) {
        out.replace(at, kSizeWords[0].size(), sizeWords[0]);
    }
    return out;
}

// A single pass with one State per open group: '{' pushes a copy of the current style, '}' pops
// it, so a change inside a group ends with the group.
std::vector<TextRun> ReadRichTextRuns(std::string_view document) {
    struct State {
        bool bold = false, italic = false, underline = false;
        // 24 half points is 12 points; "\plain" restores it.
        int halfPoints = 24;
        bool skip = false; // inside a destination whose text is not shown
    };
    // Past kMaxDepth levels, only a count is kept, so their braces still balance. Style changes
    // made there alter the 100th level's state and outlast those groups.
    constexpr std::size_t kMaxDepth = 100;
    std::vector<State> stack(1);
    std::size_t deeper = 0; // levels beyond kMaxDepth, sharing the top state
    // True only for the token right after '{', so table words skip their group only when they open
    // it.
    bool groupStart = false;
    std::vector<TextRun> runs;

    // Text in a skipped group and empty text are dropped; text in the same style as the last run
    // joins it, so "{\b A}{\b B}" gives one bold run "AB".
    auto emit = [&](std::string_view text) {
        const State& s = stack.back();
        if (s.skip || text.empty()) {
            return;
        }
        if (runs.empty() || runs.back().bold != s.bold || runs.back().italic != s.italic ||
            runs.back().underline != s.underline || runs.back().halfPoints != s.halfPoints) {
            runs.push_back(TextRun{"", s.bold, s.italic, s.underline, s.halfPoints});
        }
        runs.back().text += text;
    };

    std::size_t i = 0;
    while (i < document.size()) {
        const char c = document[i];
        if (c == '{') {
            if (stack.size() < kMaxDepth) {
                stack.push_back(stack.back());
            } else {
                ++deeper;
            }
            groupStart = true;
            ++i;
            continue;
        }
        // Read, then cleared, so any token at all ends the group's start.
        const bool atGroupStart = groupStart;
        groupStart = false;
        if (c == '}') {
            if (deeper > 0) {
                --deeper;
            } else if (stack.size() > 1) {
                stack.pop_back();
            }
            ++i;
        } else if (c == '\r' || c == '\n') {
            ++i;
        } else if (c != '\\') {
            // Plain text runs to the next brace, backslash or line break and goes to emit as one
            // piece.
            const std::size_t start = i;
            while (i < document.size() && document[i] != '\\' && document[i] != '{' &&
                   document[i] != '}' && document[i] != '\r' && document[i] != '\n') {
                ++i;
            }
            emit(document.substr(start, i - start));
        } else if (i + 1 >= document.size()) {
            break; // a trailing backslash
        } else if (!IsLetter(document[i + 1])) {
            const char symbol = document[i + 1];
            i += 2;
            if (symbol == '\\' || symbol == '{' || symbol == '}') {
                // Points at the escaped character itself inside document, so the view stays valid
                // while emit copies it.
                emit(std::string_view(&document[i - 1], 1));
            } else if (symbol == '~') {
                emit(" ");
            } else if (symbol == '*') {
                // Hides the rest of this group from emit; text emitted before the "\*" stays.
                // Other symbols, such as "\-", are dropped.
                stack.back().skip = true;
            } else if (symbol == '\'' && i + 1 < document.size() &&
                       HexDigitValue(document[i]) >= 0 && HexDigitValue(document[i + 1]) >= 0) {
                const char byte = static_cast<char>(HexDigitValue(document[i]) * 16 +
                                                    HexDigitValue(document[i + 1]));
                emit(std::string_view(&byte, 1));
                i += 2;
            }
        } else {
            // Control word: ASCII letters, an optional signed number, then one optional space.
            std::size_t j = i + 1;
            while (j < document.size() && IsLetter(document[j])) {
                ++j;
            }
            const std::string_view word = document.substr(i + 1, j - i - 1);
            bool hasNumber = false;
            int number = 0;
            const bool negative = j < document.size() && document[j] == '-';
            std::size_t k = negative ? j + 1 : j;
            while (k < document.size() && IsDigit(document[k])) {
                hasNumber = true;
                // Digits past the cap are read but dropped, so int cannot overflow: "\fs1234567"
                // sets number to 123456.
                if (number < 100000) {
                    number = number * 10 + (document[k] - '0');
                }
                ++k;
            }
            // A '-' with no digits after it is not part of the word; it stays and is read as text.
            if (!hasNumber) {
                k = j;
            }
            if (k < document.size() && document[k] == ' ') {
                ++k; // the delimiting blank belongs to the control word
            }
            i = k;
            State& s = stack.back();
            // "\b" and "\b1" switch on, "\b0" switches off; other words ignore this value.
            const bool on = !hasNumber || number != 0;
            if (word == "par" || word == "line") {
                emit("\n");
            } else if (word == "tab") {
                emit("\t");
            } else if (word == "b") {
                s.bold = on;
            } else if (word == "i") {
                s.italic = on;
            } else if (word == "ul") {
                s.underline = on;
            } else if (word == "ulnone") {
                s.underline = false;
            } else if (word == "plain") {
                s.bold = s.italic = s.underline = false;
                s.halfPoints = 24;
            } else if (word == "fs" && hasNumber && !negative && number > 0) {
                s.halfPoints = number;
            } else if (atGroupStart && (word == "fonttbl" || word == "colortbl" ||
                                        word == "stylesheet" || word == "info")) {
                s.skip = true;
            }
        }
    }
    return runs;
}

} // namespace varnoth
