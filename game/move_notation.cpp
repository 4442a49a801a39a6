// game/move_notation.cpp: GetPlyNumber, FormatMove, GetNumberedMoveText and the short-notation
// helpers.
#include "game/move_notation.h"

#include "game/square_names.h"
#include "support/str_format.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace varnoth {

namespace {

const char* RatingGlyph(int rating) {
    constexpr const char* glyphs[] = {"", " !", " !!", " ?", " ??", " !?", " ?!"};
    return rating >= 0 && rating <= 6 ? glyphs[rating] : "";
}

const char* AssessmentGlyph(int assessment) {
    constexpr const char* glyphs[] = {"", " -/+", " =/+", " =", " +/=", " +/-"};
    return assessment >= 0 && assessment <= 5 ? glyphs[assessment] : "";
}

} // namespace

std::string Disambiguation(const Board& board, int from, int to) {
    const std::uint8_t piece = board[from];
    const int tx = to % 8, ty = to / 8;
    int candidates = 0;
    bool sameFile = true;
    auto consider = [&](int square) {
        ++candidates;
        if (square != from && square % 8 != from % 8)
            sameFile = false;
    };
    if (piece & kKnight) {
        constexpr int jumps[8][2] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                     {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
        for (const auto& jump : jumps) {
            const int x = tx + jump[0], y = ty + jump[1];
            if (OnBoard(x, y) && board[SquareIndex(x, y)] == piece)
                consider(SquareIndex(x, y));
        }
    }
    auto slide = [&](const int(&directions)[4][2]) {
        for (const auto& d : directions) {
            for (int x = tx + d[0], y = ty + d[1]; OnBoard(x, y); x += d[0], y += d[1]) {
                const std::uint8_t on = board[SquareIndex(x, y)];
                if (on == 0)
                    continue;
                if (on == piece)
                    consider(SquareIndex(x, y));
                break;
            }
        }
    };
    if (piece & (kBishop | kQueen)) {
        constexpr int diagonals[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
        slide(diagonals);
    }
    if (piece & (kRook | kQueen)) {
        constexpr int lines[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        slide(lines);
    }
    if (candidates == 2)
        return sameFile ? strformat("%d", RankNumber(from)) : std::string(1, FileLetter(from));
    if (candidates >= 3)
        return strformat("%c%d", FileLetter(from), RankNumber(from));
    return {};
}

char PieceLetter(const std::string& initials, std::uint8_t piece) {
    if (piece & kKing)
        return initials[0];
    if (piece & kQueen)
        return initials[1];
    if (piece & kRook)
        return initials[2];
    if (piece & kBishop)
        return initials[3];
    if (piece & kKnight)
        return initials[4];
    return 0;
}

int GetPlyNumber(const ModelContext& app, NodeRef node) {
    int n = -1;
    for (NodeRef ref = node; ref != kNoNode;) {
        const SMoveNode& at = app.pools.Node(ref);
        if (at.composed()) {
            if (const FENExtras* record = app.composed.FindFirst(ref)) {
                // Any move number a file gave: the result is held far enough from the limits of
                // an int that callers may count on from it.
                const std::int64_t ply =
                    n + 2 * std::int64_t{record->fullMoves} - (at.whiteMoved() ? 0 : 1);
                return static_cast<int>(std::clamp<std::int64_t>(ply, -kPlyLimit, kPlyLimit));
            }
        }
        ++n;
        ref = at.prev();
    }
    return n;
}

std::string FormatMove(const ModelContext& app, NodeRef ref, int ply, int style, int shortNotation,
                       int fixedNumbers) {
    const SMoveNode& node = app.pools.Node(ref);
    const std::string& initials = app.settings.pieceInitials;
    std::string out;

    if (ply != 0 && (ply + 1) % 2 == 0) {
        const int k = (ply + 1) / 2;
        if (!node.composed() && node.prev() != kNoNode) {
            if (style == kStyleRtf && fixedNumbers == 0)
                out += strformat("%d.\\tab ", k);
            else
                out += k < 1000 ? strformat("%3d.  ", k) : strformat("%4d. ", k);
            if (style != kStyleRtf && shortNotation != 0)
                out += "  ";
        } else if (style != kStyleRtf) {
            out += "      ";
        }
    }

    const int from = node.fromSquare(), to = node.toSquare();
    if (node.moveKind() == kCastling && from != to) {
        if (to == 2 || to == 58)
            out += "O-O-O ";
        else if (to == 6 || to == 62)
            out += shortNotation != 0 || style == kStyleRtf ? "O-O" : "  O-O ";
    } else if (node.composed()) {
        if (style == kStyleMoveList)
            out += " ( composed )";
        else if (style == kStyleRtf)
            out += "( compose )";
        else
            out += shortNotation ? "--c" : style == kStyleSideLine ? "   --c" : "   --c ";
    } else if (from == to) {
        if (style == kStyleMoveList)
            out += " ( pass )";
        else if (style == kStyleRtf)
            out += "--";
        else
            out += shortNotation ? "--n" : style == kStyleSideLine ? "   --n" : "   --n ";
    } else {
        Board before = app.startBoard;
        if (node.prev() != kNoNode)
            GetBoardAtNode(app, node.prev(), before);
        const std::uint8_t moving = before[from];
        if (shortNotation != 0 && (moving & kPawn)) {
            // A pawn's capture shows in the change of file.
            if (from % 8 == to % 8)
                out += strformat("%c%d", FileLetter(to), RankNumber(to));
            else
                out += strformat("%cx%c%d", FileLetter(from), FileLetter(to), RankNumber(to));
        } else {
            if (const char letter = PieceLetter(initials, moving))
                out += letter;
            else if ((moving & kPawn) && style != kStyleRtf)
                out += ' ';
            if (shortNotation == 0) {
                out += strformat("%c%d%c%c%d", FileLetter(from), RankNumber(from),
                                 node.capture() ? ':' : '-', FileLetter(to), RankNumber(to));
            } else {
                out += Disambiguation(before, from, to);
                out += strformat(node.capture() ? "x%c%d" : "%c%d", FileLetter(to), RankNumber(to));
            }
        }
    }

    if (node.moveKind() == kPromotion) {
        Board after;
        GetBoardAtNode(app, ref, after);
        const std::uint8_t promoted = after[to];
        const char letter = (promoted & kKing) ? 0 : PieceLetter(initials, promoted);
        if (letter != 0) {
            out += '=';
            out += letter;
        }
    }
    if (node.check())
        out += '+';
    if (style != kStyleSideLine) {
        out += RatingGlyph(node.rating());
        out += AssessmentGlyph(node.assessment());
    }
    return out;
}

std::string GetNumberedMoveText(const ModelContext& app, NodeRef ref, int shortNotation) {
    const std::string text =
        TrimLeadingBlanks(FormatMove(app, ref, 0, kStyleMoveList, shortNotation, 0));
    const SMoveNode& node = app.pools.Node(ref);
    if (node.composed() || node.prev() == kNoNode)
        return text;
    const int b = GetPlyNumber(app, ref) + 1;
    return strformat("%d.%s %s", b / 2, b % 2 != 0 ? ".." : "", text.c_str());
}

std::string TrimLeadingBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

} // namespace varnoth
