// game/pgn_writer_moves.cpp: WritePGNMoves and WritePGNComment, the
// movetext of the PGN writer: move numbers, moves in short or long algebraic notation, line
// layout, glyphs or NAGs, results, side lines and the program's "%" comment codes.
#include "game/move_notation.h"
#include "game/move_text.h"
#include "game/pgn_safe_sink.h"
#include "game/pgn_tokens.h"
#include "game/pgn_writer.h"
#include "support/str_format.h"

#include <cstring>
#include <vector>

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
constexpr const char* kResultTags[] = {"*", "1-0", "0-1", "1/2-1/2"};
constexpr const char* kResultColumns[] = {"", "\r\n            1-0\r\n", "\r\n            0-1\r\n",
                                          "\r\n        1/2-1/2\r\n"};

// The piece letters of PGN: always the English ones.
constexpr std::string_view kPGNInitials = "KQRBN";

// The move of node in PGN notation (without promotion, check or glyphs), from the board before
// it. The long form names the from square, with "-" or "x" (a pawn's capture is its change of
// file).
std::string MoveText(const SMoveNode& node, const Board& before, bool longForm) {
    if (node.irregular() || node.composed())
        return "--";
    const int from = node.fromSquare(), to = node.toSquare();
    const NotatedMove move{from, to, node.moveKind() == kCastling && from != to, before[to] != 0};
    const bool castles = move.castling && (to % 8 == 2 || to % 8 == 6);
    if (!longForm || castles)
        return ShortMoveText(before, move, kPGNInitials);
    const bool capture = (before[from] & kPawn) ? from % 8 != to % 8 : move.capture;
    return LongMoveText(before, from, to, capture, kPGNInitials, 'x');
}

// An arrow text as a "%AR" line holds it. Reading takes the text up to its first "]" or line
// end, and a line after a line break would be read as movetext; so each CR and LF is written as
// a blank and each "]" as ")". Those bytes only ever stand between square names, so the arrows
// the text names stay the same.
std::string ArrowCodeText(std::string_view arrows) {
    std::string text(arrows);
    for (char& c : text) {
        if (c == '\r' || c == '\n')
            c = ' ';
        else if (c == ']')
            c = ')';
    }
    return text;
}

// The promotion, check and glyph marks after a move; padded for the columned layout. A move
// written as "--" (MoveText) gets no promotion or check mark: with either, readers take the
// token for no pass ("--+") or for no move at all ("--=Q").
std::string Suffix(const SMoveNode& node, const Board& after, bool columned, int glyphs) {
    std::string suffix;
    const bool dashes = node.irregular() || node.composed();
    if (node.moveKind() == kPromotion && !dashes) {
        suffix += PromotionText(after[node.toSquare()], kPGNInitials);
    } else if (columned) {
        suffix += "  ";
    }
    if (node.check() && !dashes)
        suffix += '+';
    else if (columned)
        suffix += ' ';
    suffix += glyphs ? kRatingGlyph[node.rating()] : kRatingNAG[node.rating()];
    suffix += glyphs ? kAssessmentGlyph[node.assessment()] : kAssessmentNAG[node.assessment()];
    return suffix;
}

// One line being written: the main line, or a side line opened by "(" in the line below it on
// the stack. The writer keeps these on a stack of its own rather than recursing, so that side
// lines nested to any depth cost heap, not call stack.
struct Line {
    NodeRef start = kNoNode; // its first node
    NodeRef ref = kNoNode;   // the node being written; kNoNode once the line is done
    bool mainLine = false;
    bool columned = false;
    bool numberNeeded = true;
    int ply = 0;       // the ply number of ref once its move is written
    int plyBefore = 0; // the ply number of ref's prev: the side lines at ref start from it
    Board before{}, after{};
    // The side lines at ref (alternatives to its move), oldest first, and the next to write;
    // empty when ref has none or its move is not written yet.
    std::vector<const SBranchDetails*> branches;
    std::size_t nextBranch = 0;
};

// Writes node's text of kind (SGridFrame::kPreMoveText or SGridFrame::kCommentText) as a "{...}"
// comment ending its line; nothing when the node has none. mainLine with a columned layout sets the
// comment apart by empty lines.
void WritePGNComment(const SGridFrame& game, int kind, int mainLine, ByteSink& out, NodeRef node,
                     int layout) {
    const std::string* text = kind == SGridFrame::kPreMoveText ? game.app.preTexts.FindFirst(node)
                                                               : game.app.comments.FindFirst(node);
    if (text == nullptr)
        return;
    if (mainLine && (layout == kPGNShortColumns || layout == kPGNLongColumns)) {
        Put(out, "\r\n");
        if (kind != SGridFrame::kPreMoveText)
            Put(out, "\r\n");
        else if (const NodeRef prev = game.Node(node).prev();
                 prev == kNoNode || !game.Node(prev).hasComment())
            Put(out, "\r\n");
    }
    const std::string written = " {" + BracedCommentText(*text) + "}\r\n";
    WriteSafely(out, game, [&](ByteSink& safe) { Put(safe, written); });
}

} // namespace

void WritePGNMoves(const SGridFrame& game, ByteSink& rawOut, NodeRef start, int& columns,
                   int variations, int glyphs, int codes, int layout) {
    WriteSafely(rawOut, game, [&](ByteSink& out) {
        const bool columnedLayout = layout == kPGNShortColumns || layout == kPGNLongColumns;
        const bool longForm = layout == kPGNLong || layout == kPGNLongColumns;
        // The game's result, stated once by the termination at the end of the main line. A
        // result that stands on a move with a continuation (or on the main line's last move of
        // a game written as unfinished) is written as a "%XR" code, which other readers skip: a
        // result token there would end the game for them.
        const int gameResult = start == game.root() ? PGNResultOf(game) : 0;
        const NodeRef mainEnd = start == game.root() ? MainLineEnd(game) : kNoNode;
        std::vector<Line> lines;

        // Each "%" code stands on a line of its own and ends the game.current line of moves.
        auto code = [&](Line& line, std::string_view text) {
            if (columns != 0)
                Put(out, "\r\n");
            Put(out, text);
            columns = 0;
            line.numberNeeded = true;
        };
        auto nodeCodes = [&](Line& line, NodeRef ref, const SMoveNode& node) {
            if (node.diagram()) {
                std::string diagram = "%FG[]\r\n";
                game.WriteNodeDiagram(ref, /*style=*/5, /*escapePrefix=*/1, /*rtf=*/0, &diagram);
                code(line, diagram);
            }
            if (int number = 0; game.FindBookmark(ref, &number))
                code(line, strformat("%%BM[%d]\r\n", number));
            if (node.stored()) {
                if (const int slot = game.FindStoredSlot(ref); slot >= 0)
                    code(line, strformat("%%XN[%d]\r\n", slot));
            }
            // A game without a game.primary move gets the main line's last (the termination makes
            // it the game.primary one for a reader), so that what is read back writes the same
            // again.
            if (ref == game.primary() ||
                (game.primary() == kNoNode && line.mainLine && ref == mainEnd))
                code(line, "%XP[]\r\n");
            if (node.hasArrows()) {
                const std::vector<std::string*> arrows = game.app.arrows.FindAll(ref);
                for (auto it = arrows.rbegin(); it != arrows.rend(); ++it)
                    code(line, "%AR[" + ArrowCodeText(**it) + "]\r\n");
            }
            const int result = node.result();
            // The termination states the main line's last result (the game's, which a reader
            // then gives that move); a side line's last move has its result written inline.
            const bool stated =
                line.mainLine ? ref == mainEnd && gameResult != 0 : node.next() == kNoNode;
            if (result >= 1 && result <= 3 && !stated)
                code(line, strformat("%%XR[%s]\r\n", kResultTags[result]));
        };

        // The move of line.ref has been written with its side lines: its result when a side
        // line ends with it, then on to the next move.
        auto finishNode = [&](Line& line) {
            const SMoveNode& node = game.Node(line.ref);
            if (const int result = node.result();
                !line.mainLine && node.next() == kNoNode && result >= 1 && result <= 3)
                Put(out, kResultInline[result]);
            // A composed position or an irregular move cannot be told to a reader as a move:
            // the line is written up to it. A pass (equal squares) is a move a reader knows.
            if (node.composed() || (node.irregular() && node.fromSquare() != node.toSquare()))
                line.ref = kNoNode;
            else
                line.ref = node.next();
        };

        {
            Line first;
            first.start = first.ref = start;
            first.mainLine = start == game.root();
            first.columned = first.mainLine && columnedLayout;
            if (start != kNoNode) {
                if (const NodeRef prev = game.Node(start).prev(); prev != kNoNode) {
                    GetBoardAtNode(game.app, prev, first.after);
                    first.ply = GetPlyNumber(game.app, prev);
                }
            }
            lines.push_back(std::move(first));
        }

        while (!lines.empty()) {
            Line& line = lines.back();
            if (line.ref == kNoNode) {
                // The line is done: the main line ends with the game's termination, a side
                // line with its ")".
                const bool mainLine = line.mainLine, columned = line.columned;
                lines.pop_back();
                if (mainLine) {
                    if (gameResult != 0)
                        Put(out, columned ? kResultColumns[gameResult] : kResultInline[gameResult]);
                    else
                        Put(out, "  *");
                    continue;
                }
                Put(out, " )");
                if (!lines.empty()) {
                    if (lines.back().columned)
                        Put(out, "\r\n");
                    lines.back().numberNeeded = true;
                }
                continue;
            }

            if (line.nextBranch < line.branches.size()) {
                // The next side line at ref: it starts from the position before ref's move.
                const SBranchDetails* branch = line.branches[line.nextBranch++];
                if (line.columned)
                    Put(out, "\r\n\r\n");
                Put(out, " (");
                Line side;
                side.start = side.ref = branch->first;
                side.after = line.before;
                side.ply = line.plyBefore;
                lines.push_back(std::move(side)); // line is not used after &game
                continue;
            }
            if (!line.branches.empty()) {
                line.branches.clear();
                line.nextBranch = 0;
                finishNode(line);
                continue;
            }

            const NodeRef ref = line.ref;
            const SMoveNode& node = game.Node(ref);
            if (ref == game.root()) {
                GetBoardAtNode(game.app, ref, line.after);
                line.ply = GetPlyNumber(game.app, ref);
                if (codes) {
                    nodeCodes(line, ref, node);
                    // The board side is a property of the game; it is written with the game.root's
                    // codes.
                    if (game.flipped)
                        code(line, "%XF[]\r\n");
                }
                if (node.hasComment()) {
                    WritePGNComment(game, SGridFrame::kCommentText, line.mainLine, out, ref,
                                    layout);
                    columns = 0;
                    line.numberNeeded = true;
                }
                line.ref = node.next();
                continue;
            }

            line.before = line.after;
            AdvanceBoard(game.app, ref, line.after);
            line.plyBefore = line.ply;
            line.ply = node.composed() ? GetPlyNumber(game.app, ref) : line.ply + 1;

            if (node.hasPreText()) {
                WritePGNComment(game, SGridFrame::kPreMoveText, line.mainLine, out, ref, layout);
                columns = 0;
                line.numberNeeded = true;
            }

            const NodeRef prev = node.prev();
            const bool whiteMove = node.whiteMoved() && !node.composed();
            const bool prevWhiteMove =
                prev != kNoNode && game.Node(prev).whiteMoved() && !game.Node(prev).composed();
            const bool numbered =
                whiteMove || (node.composed() && prev != kNoNode && !prevWhiteMove);
            if (numbered || line.numberNeeded) {
                if ((layout == kPGNShort && columns >= 15) ||
                    (layout == kPGNLong && columns >= 10)) {
                    Put(out, "\r\n");
                    columns = 0;
                }
                const int number = (line.ply + 1) / 2;
                if (numbered)
                    Put(out, line.columned ? strformat("\r\n %5d.  ", number)
                                           : strformat(" %d. ", number));
                else
                    Put(out, line.columned ? strformat("\r\n %5d...              ", number)
                                           : strformat(" %d... ", number));
                line.numberNeeded = false;
            } else {
                Put(out, line.columned ? "  " : " ");
            }

            const std::string move = MoveText(node, line.before, longForm);
            ++columns;
            const std::string suffix = Suffix(node, line.after, line.columned, glyphs);
            if (line.columned && move.size() < 6)
                Put(out, std::string(6 - move.size(), ' '));
            Put(out, move);
            Put(out, suffix);
            if (line.columned && suffix.size() < 6)
                Put(out, std::string(6 - suffix.size(), ' '));

            if (codes)
                nodeCodes(line, ref, node);

            if (node.hasComment()) {
                WritePGNComment(game, SGridFrame::kCommentText, line.mainLine, out, ref, layout);
                columns = 0;
                line.numberNeeded = true;
            }

            if (variations && ref != line.start && prev != kNoNode &&
                game.Node(prev).hasBranches()) {
                // The branch index lists the newest side line first; they are written oldest
                // first, so that a reader adds them back in the same order.
                const std::vector<SBranchDetails*> branches = game.app.branches.FindAll(prev);
                for (auto it = branches.rbegin(); it != branches.rend(); ++it)
                    if ((*it)->first != kNoNode)
                        line.branches.push_back(*it);
            }
            if (line.branches.empty())
                finishNode(line);
        }
    });
}

} // namespace varnoth
