// game/preview_rtf_lines.cpp: the lines of the RTF game document (SPreview mode 1): main-line
// rows or running text, results, diagrams, comments and bracketed variations, and the blank rules
// of running text (SPreview::TidyInlineLine).
#include "game/game_record.h"
#include "game/move_notation.h"
#include "game/preview_lines.h"
#include "support/str_format.h"

#include <algorithm>
#include <cctype>

namespace varnoth {

namespace {

// The ply GetPlyNumber gives node, from the one it gives node's previous node: a composed
// position counts from its own move number, any other node one more. Walking a line this way
// costs one step a move, where asking GetPlyNumber for each line met walks back to the root.
int PlyAfter(const ModelContext& app, NodeRef node, int previousPly) {
    // Only a composed node that also has a record resets the count, through the full GetPlyNumber
    // walk. Otherwise, for example, 6 becomes 7.
    if (app.pools.Node(node).composed() && app.composed.FindFirst(node) != nullptr)
        return GetPlyNumber(app, node);
    return previousPly + 1;
}

} // namespace

void SPreview::TidyInlineLine(std::string& line) {
    std::string out;
    out.reserve(line.size() + 8);
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Tabs are turned into blanks first, so every later rule sees only blanks.
        const char c = line[i] == '\t' ? ' ' : line[i];
        // The rules look at what has been written so far, not at the characters dropped.
        const char last = out.empty() ? '\0' : out.back();
        if (c == ' ') {
            // Dropping a blank after a blank collapses runs to one blank. Dropping it after "."
            // joins numbers to moves, as in "1.  e4" to "1.e4".
            const bool dropped = last == '.' || last == ' ' || last == '[' || last == ']' ||
                                 last == kLineMoveRow || last == kLineSideLine;
            if (!dropped)
                out += ' ';
            continue;
        }
        // Gives "[" exactly one following blank, because blanks typed after it were dropped. "]"
        // gets one too, unless another bracket follows at once.
        if (last == '[' || (last == ']' && c != '[' && c != ']'))
            out += ' ';
        const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
        // The extra blank widens the gap before a move number to two, as in "e5  2.Nf3". The
        // "draw" check reads the input from i, so the " draw" that variations append gets the same
        // two-blank gap.
        if ((digit && (last == ' ' || last == ']')) ||
            (last == ' ' && std::string_view(line).substr(i).starts_with("draw")))
            out += ' ';
        out += c;
    }
    // Trailing blanks and line ends are removed; Emit adds the single "\r" afterwards.
    while (!out.empty() &&
           (out.back() == ' ' || out.back() == '\t' || out.back() == '\r' || out.back() == '\n'))
        out.pop_back();
    line = std::move(out);
}

void SPreview::TidyIfNeeded() {
    if (buffer_.empty())
        return;
    // Side lines are always running text. Main-line rows are tidied only when not indented,
    // because indented rows carry "\tab " control words whose blanks must stay.
    if (buffer_[0] == kLineSideLine ||
        (buffer_[0] == kLineMoveRow && app_.settings.printOptions.indentMainLine == 0))
        TidyInlineLine(buffer_);
}

void SPreview::TidyIfSideLine() {
    if (!buffer_.empty() && buffer_[0] == kLineSideLine)
        TidyInlineLine(buffer_);
}

// Each non-empty piece of the text becomes its own comment line with no node. The first Emit
// closes whatever line was open, and any "\r" stays in the piece.
void SPreview::AddTextLines(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view piece = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (piece.empty())
            continue;
        Emit();
        Begin(kLineComment, kNoNode, 0);
        buffer_ += piece;
    }
}

bool SPreview::WantsDiagram(const SGridFrame& game, NodeRef node, bool endOfLine) const {
    const PrintOptions& options = app_.settings.printOptions;
    const SMoveNode& n = app_.pools.Node(node);
    int number = 0;
    return n.diagram() || (n.hasComment() && options.diagramForComments != 0) ||
           (n.next() == kNoNode && endOfLine) ||
           (options.diagramForBookmarks != 0 && game.FindBookmark(node, &number));
}

std::vector<NodeRef> SPreview::SideLinesAt(NodeRef node) const {
    std::vector<NodeRef> firsts;
    const NodeRef continuation = app_.pools.Node(node).next();
    const std::vector<SBranchDetails*> records = app_.branches.FindAll(node);
    // Records are read in reverse to get the oldest first. The node's own continuation, and any
    // first node whose prev is not node, are left out.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const NodeRef first = (*it)->first;
        if (first != kNoNode && first != continuation && app_.pools.Node(first).prev() == node)
            firsts.push_back(first);
    }
    return firsts;
}

void SPreview::BuildRTFMoveLines(const SGridFrame& game, NodeRef start, int mainOnly) {
    const PrintOptions& options = app_.settings.printOptions;
    const bool inlineMain = options.indentMainLine == 0;
    // The main line takes an end diagram under either option, but variations take one only under
    // "all lines".
    const bool endDiagram = options.endDiagramAllLines != 0 || options.endDiagramMainLine != 0;
    int ply = 0;
    bool newRow = true;
    bool lineOpen = false;
    int depth = 0;
    // The ply GetPlyNumber gives the node before the current one.
    int previousPly =
        GetPlyNumber(app_, start == kNoNode ? kNoNode : app_.pools.Node(start).prev());
    for (NodeRef node = start; node != kNoNode; ++ply, ++depth) {
        const SMoveNode& n = app_.pools.Node(node);
        int composedPly = 0;
        const bool composedHere = ComposedPlyAt(node, &composedPly);
        if (composedHere && node == start)
            ply = composedPly;
        const bool plyAfterMove = composedHere && node != start;

        // The root writes nothing but is still visited, so side lines at its continuation are
        // still handled.
        if (node != game.root()) {
            if (const std::string* pre = n.hasPreText() ? app_.preTexts.FindFirst(node) : nullptr) {
                // The open line is tidied before AddTextLines closes it with its Emit.
                TidyIfNeeded();
                AddTextLines(*pre);
                lineOpen = newRow = true;
            }
            if (newRow) {
                TidyIfSideLine();
                Emit();
                Begin(kLineMoveRow, kNoNode, 0);
                // Only a move at an even ply gets its number written here. For example, ply 10
                // gives "  5..." in running text and "\tab 5.\tab..." in indented rows.
                if (ply % 2 == 0)
                    buffer_ += inlineMain ? strformat("%3d...", (ply + 1) / 2)
                                          : strformat("\\tab %d.\\tab...", (ply + 1) / 2);
            }
            lineOpen = false;
            // In running text moves are joined by a tab that the tidy rules turn into one blank;
            // indented rows use the RTF tab control word.
            buffer_ += inlineMain ? "\t" : "\\tab ";
            buffer_ += FormatMove(app_, node, ply, kStyleRtf, options.shortMainLine != 0 ? 1 : 0,
                                  inlineMain ? 1 : 0);
            newRow = false;
            // A composed position ends the row, so the next move starts a numbered row.
            if (n.composed())
                lineOpen = newRow = true;
            if (plyAfterMove)
                ply = composedPly;

            if (const int result = n.result(); result != 0) {
                TidyIfNeeded();
                Emit();
                Begin(kLineResult, kNoNode, 0);
                buffer_ += "\\tab\\tab ";
                buffer_ += result == 1 ? "1-0  " : result == 2 ? "0-1  " : "1/2-1/2";
                lineOpen = newRow = true;
            }
            if (WantsDiagram(game, node, endDiagram)) {
                TidyIfNeeded();
                Emit();
                // Diagram lines are the only mode-1 move lines that carry a node and depth.
                Begin(kLineMarks, node, depth);
                lineOpen = newRow = true;
            }
            if (const std::string* text =
                    n.hasComment() ? app_.comments.FindFirst(node) : nullptr) {
                TidyIfNeeded();
                AddTextLines(*text);
                lineOpen = newRow = true;
            }
        }

        // The alternatives to this move follow it.
        const NodeRef parent = n.prev();
        // Alternatives are written when the main line reaches the move they replace, i.e. the
        // parent's continuation. They are passed the parent's ply, which is why previousPly is
        // advanced only afterwards.
        if (mainOnly == 0 && parent != kNoNode && app_.pools.Node(parent).hasBranches() &&
            app_.pools.Node(parent).next() == node) {
            for (const NodeRef first : SideLinesAt(parent))
                BuildRTFVariation(game, first, depth, previousPly, lineOpen);
            // After the variations, the next main move starts a new row.
            lineOpen = newRow = true;
        }
        previousPly = PlyAfter(app_, node, previousPly);

        // Only indented rows break after an even-ply move; running text stays on one line until a
        // section breaks it.
        if (!inlineMain && !newRow && ply % 2 == 0) {
            lineOpen = false;
            newRow = true;
        }
        node = n.next();
    }
    // Tidies the last open line; Fill's final Emit closes it.
    TidyIfNeeded();
}

void SPreview::BuildRTFVariation(const SGridFrame& game, NodeRef first, int depth, int previousPly,
                                 bool& lineOpen) {
    const PrintOptions& options = app_.settings.printOptions;
    const int shortVariations = options.shortVariations != 0 ? 1 : 0;
    const bool endDiagram = options.endDiagramAllLines != 0;

    // One frame per open variation: nested variations are kept on this stack, not the call
    // stack, however deep they go.
    struct Frame {
        // The node to write next in this variation; kNoNode once the variation has ended.
        NodeRef node = kNoNode;
        // The ply at which node is formatted.
        int ply = 0;
        int previousPly = 0; // the ply GetPlyNumber gives the node before node
        int depth = 0;
        // Set when the next even-ply move needs " N..." written before it, as at the start, after
        // a diagram, a text or a composed node.
        bool numberDue = true;
        // While set, node's move is written and the frame is emitting its nested alternatives
        // before advancing.
        bool inNested = false;
        std::vector<NodeRef> nested;
        std::size_t nextNested = 0;
    };
    std::vector<Frame> stack;
    auto open = [&](NodeRef node, int nodeDepth, int plyBefore, bool topLevel) {
        // A top-level variation, or one opened after a text or diagram line, starts a new
        // side-line line. Otherwise " [" continues the current line.
        if (topLevel || lineOpen) {
            TidyIfNeeded();
            Emit();
            Begin(kLineSideLine, kNoNode, 0);
        }
        buffer_ += " [";
        lineOpen = false;
        Frame frame;
        frame.node = node;
        frame.ply = PlyAfter(app_, node, plyBefore);
        frame.previousPly = plyBefore;
        frame.depth = nodeDepth;
        stack.push_back(std::move(frame));
    };
    open(first, depth, previousPly, true);

    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.inNested) {
            if (f.nextNested < f.nested.size()) {
                const NodeRef nested = f.nested[f.nextNested++];
                // The nested lines leave from the node before f.node, as f.node does.
                open(nested, f.depth, f.previousPly, false); // f is not used after this
                continue;
            }
            // All nested alternatives are done, so the frame moves on to the next node of its own
            // line.
            f.inNested = false;
            f.nested.clear();
            f.numberDue = true;
            f.previousPly = PlyAfter(app_, f.node, f.previousPly);
            f.node = app_.pools.Node(f.node).next();
            ++f.ply;
            ++f.depth;
            continue;
        }
        if (f.node == kNoNode) {
            // When a text or diagram line is open, the closing bracket goes on a new side-line
            // line of its own.
            if (lineOpen) {
                Emit();
                Begin(kLineSideLine, kNoNode, 0);
                lineOpen = false;
            }
            buffer_ += " ]";
            stack.pop_back();
            continue;
        }

        const NodeRef node = f.node;
        const SMoveNode& n = app_.pools.Node(node);
        int composedPly = 0;
        const bool composedHere = ComposedPlyAt(node, &composedPly);
        if (const std::string* pre = n.hasPreText() ? app_.preTexts.FindFirst(node) : nullptr) {
            TidyIfSideLine();
            AddTextLines(*pre);
            lineOpen = f.numberDue = true;
        }
        if (lineOpen) {
            TidyIfSideLine();
            Emit();
            Begin(kLineSideLine, kNoNode, 0);
            lineOpen = false;
        }
        // For example, ply 10 with a number due gives " 5...". Composed nodes write none here.
        if (!n.composed() && f.numberDue && f.ply % 2 == 0)
            buffer_ += strformat(" %d...", (f.ply + 1) / 2);
        buffer_ += ' ';
        buffer_ += FormatMove(app_, node, f.ply, kStyleRtf, shortVariations, 1);
        // The composed position's counter takes effect only after its own move is written.
        if (composedHere)
            f.ply = composedPly;
        if (const int result = n.result(); result != 0)
            buffer_ += result == 1 ? " 1-0" : result == 2 ? " 0-1" : " draw";
        if (WantsDiagram(game, node, endDiagram)) {
            TidyIfSideLine();
            Emit();
            Begin(kLineMarks, node, f.depth);
            lineOpen = f.numberDue = true;
        } else {
            // Without a diagram, the next move needs a number only after a composed node.
            f.numberDue = n.composed();
        }
        if (const std::string* text = n.hasComment() ? app_.comments.FindFirst(node) : nullptr) {
            TidyIfSideLine();
            AddTextLines(*text);
            lineOpen = f.numberDue = true;
        }

        // The alternatives to this move, inline in brackets of their own.
        const NodeRef parent = n.prev();
        if (parent != kNoNode && app_.pools.Node(parent).hasBranches() &&
            app_.pools.Node(parent).next() == node) {
            // As on the main line, alternatives to node are written right after it, in brackets
            // nested in this one and at the same depth. The frame advances only when they are
            // done.
            f.nested = SideLinesAt(parent);
            f.nextNested = 0;
            f.inNested = true;
            continue;
        }
        f.previousPly = PlyAfter(app_, node, f.previousPly);
        f.node = n.next();
        ++f.ply;
        ++f.depth;
    }
}

} // namespace varnoth
