// game/preview_lines.cpp: SPreview::Fill and the move rows of the move list and the path view.
#include "game/preview_lines.h"

#include "game/game_record.h"
#include "game/move_notation.h"
#include "support/str_format.h"
#include "support/text_encoding.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace varnoth {

// CharacterCut picks a cut of at most limit bytes, so the kept text is never longer than the input
// prefix and the reserve is enough. Each "\r" is dropped and each "\n" becomes a backslash, so
// "a\r\nb" becomes "a\b".
std::string PreviewTextLine(std::string_view text, std::size_t limit) {
    const std::string_view shown = text.substr(0, CharacterCut(text, limit));
    std::string out;
    out.reserve(shown.size());
    for (const char c : shown) {
        if (c == '\r')
            continue;
        out += c == '\n' ? '\\' : c;
    }
    return out;
}

bool SPreview::ComposedPlyAt(NodeRef node, int* ply) const {
    if (!app_.pools.Node(node).composed())
        return false;
    // The composed flag alone is not enough: without a record in the composed index the node is
    // treated as an ordinary move.
    const FENExtras* record = app_.composed.FindFirst(node);
    if (record == nullptr)
        return false;
    // Twice the move number, one more with Black to move, less two: the next move then gets the
    // right number and column. Kept far from overflow for absurd move numbers.
    const std::int64_t value =
        2 * std::int64_t{record->fullMoves} + (record->sideToMove == kBlack ? 1 : 0) - 2;
    *ply = static_cast<int>(std::clamp<std::int64_t>(value, -(1 << 29), 1 << 29));
    return true;
}

SPreview::SPreview(ModelContext& app, const GameList& owner, int mode)
    : app_(app), owner_(owner), mode_(mode) {}

int SPreview::LineLength(NodeRef node) const {
    int length = 0;
    // Follows only next() links, so side lines are not counted: a node with two successors along
    // next gives 3.
    for (NodeRef ref = node; ref != kNoNode; ref = app_.pools.Node(ref).next())
        ++length;
    return length;
}

void SPreview::Emit() {
    // Runs even on an empty buffer, and so gives the blank line "\r". Each blank separator in the
    // output comes from an Emit with nothing begun.
    buffer_ += '\r';
    try {
        SPreviewLine line;
        line.text = std::move(buffer_);
        // A line's number is its index in lines_.
        line.number = static_cast<int>(lines_.size());
        line.node = pendingNode_;
        line.depth = pendingNode_ == kNoNode ? 0 : pendingDepth_;
        lines_.push_back(std::move(line));
    } catch (const std::bad_alloc&) {
        app_.ui.MessageBox("malloc: No memory available.", "list_insert()", MB_OK | MB_TASKMODAL);
    }
    buffer_.clear();
    pendingNode_ = kNoNode;
    pendingDepth_ = 0;
}

// Appends the type code to whatever the buffer holds, so callers Emit first to make the code the
// line's first byte.
void SPreview::Begin(char type, NodeRef node, int depth) {
    pendingNode_ = node;
    pendingDepth_ = depth;
    buffer_ += type;
}

bool SPreview::HasMarks(const SGridFrame& game, NodeRef node) const {
    const SMoveNode& n = app_.pools.Node(node);
    int number = 0;
    // FindBookmark's number output is not used here; only whether a bookmark exists matters.
    return n.diagram() || node == game.primary() || n.composed() || n.stored() ||
           game.FindBookmark(node, &number);
}

bool SPreview::NodeTexts(NodeRef node, std::string* out) const {
    const SMoveNode& n = app_.pools.Node(node);
    const std::string* pre = n.hasPreText() ? app_.preTexts.FindFirst(node) : nullptr;
    const std::string* comment = n.hasComment() ? app_.comments.FindFirst(node) : nullptr;
    if (pre == nullptr && comment == nullptr)
        return false;
    // The line is screen text: each of the two texts is made UTF-8 by itself, as they may be of
    // different encodings.
    out->clear();
    if (pre != nullptr)
        *out += TextAsUtf8(PreviewTextLine(*pre));
    // Both texts present give "pre\comment". Each text is cut to kPreviewTextLimit bytes on its
    // own.
    if (pre != nullptr && comment != nullptr)
        *out += '\\';
    if (comment != nullptr)
        *out += TextAsUtf8(PreviewTextLine(*comment));
    return true;
}

void SPreview::Fill(int flag) {
    buffer_.clear();
    lines_.clear();
    pendingNode_ = kNoNode;
    pendingDepth_ = 0;
    path_.clear();

    const SGridFrame* game = owner_.GetCurrentGame();
    if (game == nullptr)
        return;
    NodeRef start = game->root();
    if (mode_ == 2) {
        if (pathNode == kNoNode)
            return;
        // Mode 2: walk forward from pathNode to the end of its line, then back along prev links to
        // the node that has none. Reversing puts that node first, so path_ runs from it through
        // pathNode to the line's end.
        NodeRef end = pathNode;
        for (NodeRef next = app_.pools.Node(end).next(); next != kNoNode;
             next = app_.pools.Node(end).next())
            end = next;
        for (NodeRef ref = end; ref != kNoNode; ref = app_.pools.Node(ref).prev())
            path_.push_back(ref);
        std::reverse(path_.begin(), path_.end());
        start = path_.front();
    }

    bool firstSection = true;
    if (HasMarks(*game, start)) {
        // With an empty buffer this Emit gives a leading blank line before the marks line.
        Emit();
        firstSection = false;
        Begin(kLineMarks, start, 0);
    }

    const SMoveNode& s = app_.pools.Node(start);
    if (const std::string* comment = s.hasComment() ? app_.comments.FindFirst(start) : nullptr) {
        // Closes the marks line if one was begun; otherwise it writes the blank line that precedes
        // the comment.
        Emit();
        std::vector<std::string> pieces;
        if (mode_ == 1) {
            // Every line of the text; the line feed goes, carriage returns stay.
            std::string_view rest = *comment;
            while (!rest.empty()) {
                const std::size_t end = rest.find('\n');
                pieces.emplace_back(rest.substr(0, end));
                rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
            }
        } else {
            pieces.push_back(PreviewTextLine(*comment));
        }
        for (const std::string& piece : pieces) {
            // Empty pieces are skipped, so blank lines inside the comment vanish in mode 1.
            if (piece.empty())
                continue;
            // Without a marks line, the first piece follows the blank line from the Emit above.
            // With one, the Emit here adds a blank line after the marks line and then closes each
            // earlier piece.
            if (firstSection)
                firstSection = false;
            else
                Emit();
            Begin(kLineComment, start, 0);
            buffer_ += piece;
        }
    }
    if (!firstSection)
        Emit();

    // flag reaches only mode 1, where it becomes mainOnly.
    if (mode_ == 1)
        BuildRTFMoveLines(*game, start, flag);
    else
        BuildMoveLines(*game, app_.settings.shortNotation ? 1 : 0);

    if (!buffer_.empty())
        Emit();
}

void SPreview::BuildMoveLines(const SGridFrame& game, int shortNotation) {
    const NodeRef start = mode_ == 2 ? path_.front() : game.root();
    int ply = 0;
    bool newRow = true;
    bool afterSection = false;
    std::size_t index = 0;
    // index counts nodes from start, which has no prev, so it is the node's depth. The start node
    // itself is never written as a move.
    for (NodeRef node = start; node != kNoNode; ++ply, ++index) {
        const SMoveNode& n = app_.pools.Node(node);
        const int depth = static_cast<int>(index);

        // A composed position restarts the count; an inner one after its own move is written.
        int composedPly = 0;
        const bool composedHere = ComposedPlyAt(node, &composedPly);
        if (composedHere && node == start)
            ply = composedPly;
        const bool plyAfterMove = composedHere && node != start;

        if (node != start) {
            if (newRow) {
                // A row is preceded by a blank line when a section line (result, texts or marks)
                // was the last one opened. Otherwise this Emit just closes the previous row.
                if (afterSection)
                    Emit();
                Emit();
                Begin(kLineMoveRow, node, depth);
                // Rows begin with the odd-ply move. An even ply gets an extra tab that leaves the
                // first column empty, as after a composed position with Black to move.
                if (ply % 2 == 0)
                    buffer_ += '\t';
                newRow = false;
            }
            afterSection = false;
            buffer_ += '\t';
            buffer_ += FormatMove(app_, node, ply, kStyleAscii, shortNotation, 0);
            // The counter takes the composed position's value only after that node's own move is
            // written. From then on, later moves count from it.
            if (plyAfterMove)
                ply = composedPly;

            if (const int result = n.result(); result != 0) {
                Emit();
                Begin(kLineResult, node, depth);
                buffer_ += "\t      ";
                if (shortNotation)
                    buffer_ += "  ";
                // Result 1 gives "1-0", 2 gives "0-1", and any other nonzero value gives a draw.
                // The padding aligns the result under the move columns, two blanks wider in short
                // notation.
                if (result == 1)
                    buffer_ += shortNotation ? "1-0  " : "  1-0  ";
                else if (result == 2)
                    buffer_ += shortNotation ? "0-1  " : "  0-1  ";
                else
                    buffer_ += "1/2-1/2";
                newRow = afterSection = true;
            }

            std::string texts;
            if ((n.hasPreText() || n.hasComment()) && NodeTexts(node, &texts)) {
                // Closes the row or result line. The second Emit, used only when there is text,
                // adds a blank line before the comment line.
                Emit();
                if (!texts.empty()) {
                    Emit();
                    Begin(kLineComment, node, depth);
                    buffer_ += texts;
                }
                newRow = afterSection = true;
            }

            if (HasMarks(game, node)) {
                Emit();
                Emit();
                Begin(kLineMarks, node, depth);
                newRow = afterSection = true;
            }
        }

        if (n.hasBranches()) {
            // An open section line is closed first. Each side line's Emit then closes the line
            // before it.
            if (afterSection)
                Emit();
            afterSection = false;
            // ply is still this node's ply here; the side lines start at ply + 1.
            AddSideLines(node, depth, index, ply, shortNotation);
            newRow = true;
        }

        // A move at an even ply fills the second column, so the next move opens a new row.
        if (!newRow && ply % 2 == 0) {
            newRow = true;
            afterSection = false;
        }

        if (mode_ == 2)
            node = index + 1 < path_.size() ? path_[index + 1] : kNoNode;
        else
            node = n.next();
    }
}

void SPreview::AddSideLines(NodeRef at, int depth, std::size_t pathIndex, int ply,
                            int shortNotation) {
    std::vector<SBranchDetails*> records = app_.branches.FindAll(at);
    std::reverse(records.begin(), records.end()); // the oldest first
    const NodeRef onPath =
        mode_ == 2 && pathIndex + 1 < path_.size() ? path_[pathIndex + 1] : kNoNode;
    for (const SBranchDetails* record : records) {
        NodeRef branch = record->first;
        // The path view follows the side line; its branch line shows the move the path left.
        if (branch != kNoNode && branch == onPath)
            branch = app_.pools.Node(at).next();
        // Records whose first node is gone, or no longer hangs directly below at, are skipped.
        if (branch == kNoNode || app_.pools.Node(branch).prev() != at)
            continue;
        Emit();
        Begin(kLineSideLine, branch, depth + 1);
        // Pads the line so its first move starts in the column of the move at ply + 1, one way for
        // each column.
        if (ply % 2 == 0) {
            buffer_ += "\t      ";
            if (shortNotation)
                buffer_ += "  ";
        } else {
            buffer_ += "\t\t";
        }
        buffer_ += FormatMove(app_, branch, 0, kStyleSideLine, shortNotation, 0);
        // Appends the side line's length, e.g. " (3)" for three moves along its first
        // continuations.
        buffer_ += strformat(" (%d)", LineLength(branch));
    }
}

} // namespace varnoth
