// game/move_notation.cpp: GetPlyNumber, FormatMove, GetNumberedMoveText and TrimLeadingBlanks.
#include "game/move_notation.h"

#include "game/move_text.h"
#include "support/str_format.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace varnoth {

namespace {

// The rating field has three bits, so it can hold 7; that value, like any outside 0-6, gives no
// text. Each glyph brings its own leading blank.
const char* RatingGlyph(int rating) {
    constexpr const char* glyphs[] = {"", " !", " !!", " ?", " ??", " !?", " ?!"};
    return rating >= 0 && rating <= 6 ? glyphs[rating] : "";
}

// The three-bit field can also hold 6 and 7, and those give no glyph.
const char* AssessmentGlyph(int assessment) {
    constexpr const char* glyphs[] = {"", " -/+", " =/+", " =", " +/=", " +/-"};
    return assessment >= 0 && assessment <= 5 ? glyphs[assessment] : "";
}

} // namespace

// Walks prev links up from node, counting steps, so the root gives 0. It stops at the first
// composed node that has a position record and counts on from that record's move number. Example:
// a node one step below a composed node with fullMoves 5 and whiteMoved clear reaches it with n =
// 0, giving 0 + 10 - 1 = 9.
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
                // fullMoves is widened to 64 bits before it is doubled, so the sum cannot overflow
                // before the clamp.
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

    // Only odd plies get a number column, that is White's moves: ply 1 gives 1 and ply 3 gives 2.
    // Black's plies and ply 0 get none.
    if (ply != 0 && (ply + 1) % 2 == 0) {
        const int k = (ply + 1) / 2;
        // Both number formats are six characters wide, so numbers from 1000 on keep the column. A
        // composed node or the root gets six blanks instead, except in RTF.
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
    // Squares 2 and 58 are the queen-side targets and 6 and 62 the king-side ones. A castling node
    // with from == to goes on to the composed and pass cases.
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
        // The node stores only squares, so the piece letters come from the position before the
        // move. That is the start board at the root's children, otherwise the parent's position.
        Board before = app.startBoard;
        if (node.prev() != kNoNode)
            GetBoardAtNode(app, node.prev(), before);
        if (shortNotation != 0) {
            out += ShortMoveText(before, {from, to, false, node.capture(), 0, false}, initials);
        } else {
            if ((before[from] & kPawn) && style != kStyleRtf)
                out += ' ';
            out += LongMoveText(before, from, to, node.capture(), initials, ':');
        }
    }

    // The promoted piece is read from the position after this node, since the node keeps no piece
    // kind.
    if (node.moveKind() == kPromotion) {
        Board after;
        GetBoardAtNode(app, ref, after);
        out += PromotionText(after[to], initials);
    }
    if (node.check())
        out += '+';
    // Side-line rows leave out rating and assessment glyphs.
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
    // The move number is derived from the ply. Ply 1 gives b = 2, so "1. e4"; ply 2 gives b = 3,
    // so "1... e5". The "%d." format plus ".." makes the three dots.
    const int b = GetPlyNumber(app, ref) + 1;
    return strformat("%d.%s %s", b / 2, b % 2 != 0 ? ".." : "", text.c_str());
}

// Only spaces are trimmed. Empty text, or text of blanks only, gives an empty string.
std::string TrimLeadingBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

} // namespace varnoth
