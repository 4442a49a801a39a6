// game/pgn_writer_moves.cpp: SGridFrame::WritePGNMoves and SGridFrame::WritePGNComment, the
// movetext of the PGN writer: move numbers, moves in short or long algebraic notation, line
// layout, glyphs or NAGs, results, side lines and the program's "%" comment codes.
#include "game/move_notation.h"
#include "game/pgn_writer.h"
#include "support/str_format.h"

#include <cstring>

namespace varnoth {

namespace {

void Put(ByteSink& out, std::string_view text) {
    out.Write(text.data(), text.size());
}

constexpr const char* kRatingNAG[] = {"", " $1", " $3", " $2", " $4", " $5", " $6", ""};
constexpr const char* kRatingGlyph[] = {"", " ! ", " !!", " ? ", " ??", " !?", " ?!", ""};
constexpr const char* kAssessmentNAG[] = {"", " $17", " $15", " $11", " $14", " $16", "", ""};
constexpr const char* kAssessmentGlyph[] = {"", " -/+ ", " =/+ ", " = ", " +/= ", " +/- ", "", ""};
constexpr const char* kResultInline[] = {"", " 1-0 ", " 0-1 ", " 1/2-1/2 "};
constexpr const char* kResultColumns[] = {"", "\r\n            1-0\r\n", "\r\n            0-1\r\n",
                                          "\r\n        1/2-1/2\r\n"};

char File(int square) {
    return static_cast<char>('a' + square % 8);
}
int Rank(int square) {
    return 8 - square / 8;
}

// The move of node in PGN notation (without promotion, check or glyphs), from the boards before
// and after it. Piece letters are always the English ones.
std::string MoveText(const SMoveNode& node, const Board& before, bool longForm) {
    if (node.irregular() || node.composed())
        return "--";
    const int from = node.fromSquare(), to = node.toSquare();
    if (node.moveKind() == kCastling && from != to) {
        if (to % 8 == 2)
            return "O-O-O";
        if (to % 8 == 6)
            return "O-O";
    }
    const std::uint8_t piece = before[from];
    if (piece & kPawn) {
        if (from % 8 != to % 8)
            return longForm ? strformat("%c%dx%c%d", File(from), Rank(from), File(to), Rank(to))
                            : strformat("%cx%c%d", File(from), File(to), Rank(to));
        return longForm ? strformat("%c%d-%c%d", File(from), Rank(from), File(to), Rank(to))
                        : strformat("%c%d", File(to), Rank(to));
    }
    std::string text;
    if (piece & kQueen)
        text += 'Q';
    else if (piece & kRook)
        text += 'R';
    else if (piece & kKnight)
        text += 'N';
    else if (piece & kBishop)
        text += 'B';
    else if (piece & kKing)
        text += 'K';
    if (longForm)
        text += strformat("%c%d", File(from), Rank(from));
    else
        text += Disambiguation(before, from, to);
    if (before[to] != 0)
        text += 'x';
    else if (longForm)
        text += '-';
    text += strformat("%c%d", File(to), Rank(to));
    return text;
}

// The promotion, check and glyph marks after a move; padded for the columned layout.
std::string Suffix(const SMoveNode& node, const Board& after, bool columned, int glyphs) {
    std::string suffix;
    if (node.moveKind() == kPromotion) {
        const std::uint8_t piece = after[node.toSquare()];
        if (piece & kQueen)
            suffix += "=Q";
        else if (piece & kKnight)
            suffix += "=N";
        else if (piece & kRook)
            suffix += "=R";
        else if (piece & kBishop)
            suffix += "=B";
    } else if (columned) {
        suffix += "  ";
    }
    if (node.check())
        suffix += '+';
    else if (columned)
        suffix += ' ';
    suffix += glyphs ? kRatingGlyph[node.rating()] : kRatingNAG[node.rating()];
    suffix += glyphs ? kAssessmentGlyph[node.assessment()] : kAssessmentNAG[node.assessment()];
    return suffix;
}

int ResultOfTag(std::string_view tag) {
    if (tag == "1-0")
        return 1;
    if (tag == "0-1")
        return 2;
    if (tag == "1/2-1/2")
        return 3;
    return 0;
}

} // namespace

void SGridFrame::WritePGNComment(int kind, int mainLine, ByteSink& out, NodeRef node,
                                 int layout) const {
    const std::string* text =
        kind == kPreMoveText ? app.preTexts.FindFirst(node) : app.comments.FindFirst(node);
    if (text == nullptr)
        return;
    if (mainLine && (layout == kPGNShortColumns || layout == kPGNLongColumns)) {
        Put(out, "\r\n");
        if (kind != kPreMoveText)
            Put(out, "\r\n");
        else if (const NodeRef prev = Node(node).prev();
                 prev == kNoNode || !Node(prev).hasComment())
            Put(out, "\r\n");
    }
    std::string written;
    written.reserve(text->size() + 5);
    written += " {";
    char previous = 0;
    for (char c : *text) {
        // A line of the comment that began with "%" would be read back as an escape line and
        // dropped; a blank in front keeps it text.
        if (c == '%' && (previous == '\r' || previous == '\n'))
            written += ' ';
        written += c == '{' ? '[' : c == '}' ? ']' : c;
        previous = c;
    }
    written += "}\r\n";
    Put(out, written);
}

void SGridFrame::WritePGNMoves(ByteSink& out, NodeRef start, int& columns, int variations,
                               int glyphs, int codes, int layout) const {
    const bool mainLine = start == root;
    const bool columned = mainLine && (layout == kPGNShortColumns || layout == kPGNLongColumns);
    const bool longForm = layout == kPGNLong || layout == kPGNLongColumns;
    bool numberNeeded = true;
    bool wroteResult = false;

    // Each "%" code stands on a line of its own and ends the current line of moves.
    auto code = [&](std::string_view text) {
        if (columns != 0)
            Put(out, "\r\n");
        Put(out, text);
        columns = 0;
        numberNeeded = true;
    };
    auto nodeCodes = [&](NodeRef ref, const SMoveNode& node) {
        if (node.diagram()) {
            std::string diagram = "%FG[]\r\n";
            WriteNodeDiagram(ref, /*style=*/5, /*escapePrefix=*/1, /*rtf=*/0, &diagram);
            code(diagram);
        }
        if (int number = 0; FindBookmark(ref, &number))
            code(strformat("%%BM[%d]\r\n", number));
        if (node.stored()) {
            if (const int slot = FindStoredSlot(ref); slot >= 0)
                code(strformat("%%XN[%d]\r\n", slot));
        }
        if (ref == primary)
            code("%XP[]\r\n");
        if (node.hasArrows()) {
            const std::vector<std::string*> arrows = app.arrows.FindAll(ref);
            for (auto it = arrows.rbegin(); it != arrows.rend(); ++it)
                code("%AR[" + **it + "]\r\n");
        }
    };

    Board before{}, after{};
    int ply = 0;
    NodeRef ref = start;
    if (ref != kNoNode) {
        const NodeRef prev = Node(ref).prev();
        if (prev != kNoNode) {
            GetBoardAtNode(app, prev, after);
            ply = GetPlyNumber(app, prev);
        }
    }

    while (ref != kNoNode) {
        const SMoveNode& node = Node(ref);
        before = after;
        if (ref == root) {
            GetBoardAtNode(app, ref, after);
            ply = GetPlyNumber(app, ref);
            if (codes) {
                nodeCodes(ref, node);
                // The board side is a property of the game; it is written with the root's codes.
                if (flipped)
                    code("%XF[]\r\n");
            }
            if (node.hasComment()) {
                WritePGNComment(kCommentText, mainLine, out, ref, layout);
                columns = 0;
                numberNeeded = true;
            }
            ref = node.next();
            continue;
        }

        AdvanceBoard(app, ref, after);
        ply = node.composed() ? GetPlyNumber(app, ref) : ply + 1;

        if (node.hasPreText()) {
            WritePGNComment(kPreMoveText, mainLine, out, ref, layout);
            columns = 0;
            numberNeeded = true;
        }

        const NodeRef prev = node.prev();
        const bool whiteMove = node.whiteMoved() && !node.composed();
        const bool prevWhiteMove =
            prev != kNoNode && Node(prev).whiteMoved() && !Node(prev).composed();
        const bool numbered = whiteMove || (node.composed() && prev != kNoNode && !prevWhiteMove);
        if (numbered || numberNeeded) {
            if ((layout == kPGNShort && columns >= 15) || (layout == kPGNLong && columns >= 10)) {
                Put(out, "\r\n");
                columns = 0;
            }
            const int number = (ply + 1) / 2;
            if (numbered)
                Put(out, columned ? strformat("\r\n %5d.  ", number) : strformat(" %d. ", number));
            else
                Put(out, columned ? strformat("\r\n %5d...              ", number)
                                  : strformat(" %d... ", number));
            numberNeeded = false;
        } else {
            Put(out, columned ? "  " : " ");
        }

        const std::string move = MoveText(node, before, longForm);
        ++columns;
        const std::string suffix = Suffix(node, after, columned, glyphs);
        if (columned && move.size() < 6)
            Put(out, std::string(6 - move.size(), ' '));
        Put(out, move);
        Put(out, suffix);
        if (columned && suffix.size() < 6)
            Put(out, std::string(6 - suffix.size(), ' '));

        if (codes)
            nodeCodes(ref, node);

        if (node.hasComment()) {
            WritePGNComment(kCommentText, mainLine, out, ref, layout);
            columns = 0;
            numberNeeded = true;
        }

        if (variations && ref != start && prev != kNoNode && Node(prev).hasBranches()) {
            // The branch index lists the newest side line first; they are written oldest first,
            // so that a reader adds them back in the same order.
            const std::vector<SBranchDetails*> branches = app.branches.FindAll(prev);
            for (auto it = branches.rbegin(); it != branches.rend(); ++it) {
                if ((*it)->first == kNoNode)
                    continue;
                if (columned)
                    Put(out, "\r\n\r\n");
                Put(out, " (");
                WritePGNMoves(out, (*it)->first, columns, variations, glyphs, codes, layout);
                Put(out, " )");
                if (columned)
                    Put(out, "\r\n");
                numberNeeded = true;
            }
        }

        // The result follows the move's alternatives: written before them it would end the
        // game for other readers, which then take the side lines for a new game.
        if (const int result = node.result(); result != 0) {
            Put(out, columned ? kResultColumns[result] : kResultInline[result]);
            wroteResult = true;
        }

        // A composed position or an irregular move cannot be told to a reader as a move: the
        // line is written up to it. A pass (equal squares) is a move a reader knows.
        if ((node.composed()) || (node.irregular() && node.fromSquare() != node.toSquare()))
            break;
        ref = node.next();
    }

    if (mainLine && !wroteResult) {
        // A result kept only in the header ends the movetext, written as a result of the last
        // move is, so that the tag and the termination agree.
        const int tagResult = ResultOfTag(header[SSGFDetails::Result]);
        if (tagResult != 0)
            Put(out, columned ? kResultColumns[tagResult] : kResultInline[tagResult]);
        else
            Put(out, "  *");
    }
}

} // namespace varnoth
