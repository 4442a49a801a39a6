// app/core/move_list_pane.cpp: SWnd, drawing, following, scrolling and hit testing of the
// move-list pane.
#include "app/core/move_list_pane.h"

#include "app/core/move_list_box.h"
#include "game/game_list.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "support/image_raster.h"
#include "support/str_format.h"

#include <algorithm>
#include <string>

namespace varnoth {

namespace {

// The code given to an empty line. It matches no row type, so such a line draws nothing.
constexpr char kBlankLine = '\r';
// The tab stops of the rows of moves, side lines and plain text, in average character widths.
constexpr int kFirstColumnStop = 2;
// With an average width of 7 px, the stops fall at 14 and 147 px.
constexpr int kSecondColumnStop = 21;
// Indented text has a stop every so many average character widths.
constexpr int kIndentStop = 4;

// The first byte of a line's text is its type code.
char CodeOf(const SPreviewLine& line) {
    return line.text.empty() ? kBlankLine : line.text[0];
}

// The text after the code, cut at the first CR or LF.
std::string_view ContentOf(const SPreviewLine& line) {
    return line.text.empty() ? std::string_view()
                             : RowContent(std::string_view(line.text).substr(1));
}

// Move rows write in the Moves role, side lines in Branch, and every other code in Main.
MoveListRole RoleOf(char code) {
    switch (code) {
    case kLineMoveRow:
        return MoveListRole::Moves;
    case kLineSideLine:
        return MoveListRole::Branch;
    default:
        return MoveListRole::Main;
    }
}

} // namespace

SWnd::SWnd(SBox& owner, int mode, MoveListText& text, const MoveListColours& colours)
    : owner_(owner), mode_(mode), text_(text), colours_(colours) {}

// A size below 1 x 1 drops the picture, so Render does nothing. The fit is requested only when the
// row count changed, and a pending request is kept.
void SWnd::OnSize(int width, int height) {
    if (width < 1 || height < 1) {
        image_.reset();
    } else {
        image_ = std::make_unique<SMemoryDC>(width, height);
    }
    const int rows = rows_;
    CountRows();
    fitPending_ = fitPending_ || rows_ != rows;
}

void SWnd::CountRows() {
    // Rows and columns are measured in the Main role.
    const int lineHeight = text_.LineHeight(MoveListRole::Main);
    const int average = text_.AverageWidth(MoveListRole::Main);
    // The top margin is set even when there is no picture, because FindLine uses it.
    topMargin_ = lineHeight / 2;
    if (!image_ || lineHeight < 1 || average < 1) {
        rows_ = columns_ = 0;
        return;
    }
    // The height less three quarters of a line and 2 px, in whole lines. For example, 300 px with
    // 16 px lines gives (300-12-2)/16 = 17 rows.
    rows_ = std::max(0, (image_->height() - lineHeight * 3 / 4 - 2) / lineHeight);
    columns_ = image_->width() / average;
}

void SWnd::Reset() {
    CountRows();
    hits_.clear(); // the lines were built again: no flag of the old ones is left
    // No line counts as drawn until the next Render, so FindLine returns -1 in between.
    firstDrawn_ = lastDrawn_ = shownLine_ = -1;
    fitPending_ = true;
    // The row index is rebuilt at once for the new lines.
    IndexRows();
}

// For example, first 40 with 50 lines and 17 rows gives min(40, 33) = 33. With 10 lines it gives
// max(0, -7) = 0.
int SWnd::FitFirstLine(int first, int lines, int rows) {
    return std::max(0, std::min(first, lines - rows));
}

// Collects the indices of move rows and marks rows. The binary searches in MarkHitLines rely on
// each list's depths never falling.
void SWnd::IndexRows() {
    const std::vector<SPreviewLine>& lines = owner_.Lines().Lines();
    moveRows_.clear();
    markRows_.clear();
    rowsSorted_ = true;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const char code = CodeOf(lines[i]);
        std::vector<int>* rows = code == kLineMoveRow ? &moveRows_
                                 : code == kLineMarks ? &markRows_
                                                      : nullptr;
        if (rows == nullptr) {
            continue;
        }
        // One row shallower than the previous row of its kind turns off the binary search, and
        // linear scans are used instead.
        if (!rows->empty() && lines[rows->back()].depth > lines[i].depth) {
            rowsSorted_ = false;
        }
        rows->push_back(i);
    }
    // MarkHitLines re-indexes when the line count differs from this. The initial -1 forces the
    // first indexing.
    indexedLines_ = lines.size();
}

NodeRef SWnd::ShownNode(const SGridFrame* game) const {
    if (mode_ != 0) {
        return owner_.GetNode();
    }
    return game != nullptr ? game->current() : kNoNode;
}

// The previous flags are cleared first, with a bounds check because the lines may have shrunk
// since. Then at most one move row and one marks row are flagged.
void SWnd::MarkHitLines(NodeRef shown) {
    std::vector<SPreviewLine>& lines = owner_.Lines().Lines();
    for (const int hit : hits_) {
        if (hit < static_cast<int>(lines.size())) {
            lines[hit].highlight = 0;
        }
    }
    hits_.clear();
    if (shown == kNoNode || lines.empty()) {
        return;
    }
    if (indexedLines_ != lines.size()) {
        IndexRows();
    }
    // The depth of the shown node, which the searches below match against row depths.
    const int depth = GetNodeDepth(owner_.App(), shown);
    const auto depthOf = [&lines](int line) { return lines[line].depth; };

    // The last row of moves that starts at or before the shown move.
    int moveRow = -1;
    // upper_bound finds the first move row deeper than the shown depth, and the row before it is
    // the answer. Rows of depths 0, 2 and 4 with shown depth 3 pick the row of depth 2.
    if (rowsSorted_) {
        const auto after = std::upper_bound(moveRows_.begin(), moveRows_.end(), depth,
                                            [&](int d, int line) { return d < depthOf(line); });
        moveRow = after == moveRows_.begin() ? -1 : *(after - 1);
    } else {
        // Unsorted case: scans from the end for the last row whose depth is at or before the shown
        // depth.
        for (auto it = moveRows_.rbegin(); it != moveRows_.rend() && moveRow < 0; ++it) {
            moveRow = depthOf(*it) <= depth ? *it : -1;
        }
    }
    // The last marks row of the shown move's depth.
    int marksRow = -1;
    if (rowsSorted_) {
        const auto after = std::upper_bound(markRows_.begin(), markRows_.end(), depth,
                                            [&](int d, int line) { return d < depthOf(line); });
        // Unlike the move row, the marks row must have exactly the shown depth.
        marksRow = after != markRows_.begin() && depthOf(*(after - 1)) == depth ? *(after - 1) : -1;
    } else {
        for (auto it = markRows_.rbegin(); it != markRows_.rend() && marksRow < 0; ++it) {
            marksRow = depthOf(*it) == depth ? *it : -1;
        }
    }
    // Each flagged row is recorded in hits_ so that the next call can clear exactly these.
    for (const int row : {moveRow, marksRow}) {
        if (row >= 0) {
            lines[row].highlight = 1;
            hits_.push_back(row);
        }
    }
}

// Only the top rows - 5 rows (at least 1) count as in view. A hit inside them keeps first.
// Otherwise the nearest hit below becomes the last looked-at row, or else the nearest hit above
// becomes the first line. For example, 17 rows give look 12, and first 10 with a hit at 30 gives
// 30-12+1 = 19.
int SWnd::FollowedFirstLine(int first) const {
    const int look = std::max(rows_ - 5, 1);
    int below = -1;
    int above = -1;
    for (const int hit : hits_) {
        if (hit >= first && hit < first + look) {
            return first; // already in view
        }
        if (hit >= first + look && (below < 0 || hit < below)) {
            below = hit;
        }
        if (hit < first && hit > above) {
            above = hit;
        }
    }
    if (below >= 0) {
        return below - look + 1; // scrolled down until the hit line is the last one looked at
    }
    // With no hit lines at all, the list goes back to its first line.
    return above >= 0 ? above : 0;
}

// A comment gets a stop every 4 average widths. Move, side-line and result rows get two fixed
// stops. Other codes get none, so a tab advances one blank width.
TabStops SWnd::TabsOf(char code) const {
    const int average = text_.AverageWidth(RoleOf(code));
    TabStops tabs;
    if (code == kLineComment) {
        tabs.count = 1;
        tabs.positions[0] = kIndentStop * average;
    } else if (code == kLineMoveRow || code == kLineSideLine || code == kLineResult) {
        tabs.count = 2;
        tabs.positions = {kFirstColumnStop * average, kSecondColumnStop * average};
    }
    return tabs;
}

void SWnd::Render() {
    if (!image_) {
        return;
    }
    std::vector<SPreviewLine>& lines = owner_.Lines().Lines();
    const SGridFrame* game = owner_.Owner().GetCurrentGame();
    const NodeRef shown = ShownNode(game);
    // The flags are set before drawing, so the highlight checks below see this render's shown
    // move.
    MarkHitLines(shown);
    // The whole picture is cleared to the box colour before the rows are drawn.
    FillRect(*image_, {0, 0, image_->width(), image_->height()}, colours_.box);
    firstDrawn_ = lastDrawn_ = shownLine_ = -1;

    const int count = static_cast<int>(lines.size());
    if (count > 0) {
        const int lineHeight = text_.LineHeight(MoveListRole::Main);
        // About a fifth of the line height, rounded to nearest. A 16 px line gives (256+40)/80 =
        // 3.
        const int pad = (lineHeight * 16 + 40) / 80;
        // Scrolling may leave the first line past the end (its limit is lines - rows + 5), so it
        // is held to a real line here.
        int first = std::clamp(firstVisible_, 0, count - 1);
        if (follow_ != 0) {
            first = FollowedFirstLine(first);
        }
        // A pane grown or lines rebuilt (a game loaded, the window maximised) must not show
        // empty rows under the last line while earlier lines are scrolled out of sight; a
        // scroll request may still show a few (its limit is lines - rows + 5).
        if (fitPending_) {
            first = FitFirstLine(first, count, rows_);
            fitPending_ = false;
        }
        firstVisible_ = first;
        // Following stays on only at the top with the root shown, or below when a drawn line is
        // flagged. Scrolling the shown move out of view therefore ends following.
        follow_ = first == 0 && game != nullptr && shown == game->root() ? 1 : 0;
        int y = topMargin_;
        // At most rows_ lines are drawn, one per line height from the top margin, which keeps the
        // cost in the rows drawn.
        for (int i = first, row = 0; i < count && row < rows_; ++i, ++row, y += lineHeight) {
            DrawLine(i, y, pad, shown, game);
            if (lines[i].highlight != 0) {
                follow_ = 1;
                shownLine_ = i;
            }
            firstDrawn_ = firstDrawn_ < 0 ? i : firstDrawn_;
            lastDrawn_ = i;
        }
    }

    // Every mode except 2 gets a 1 px frame in the moves colour, drawn after the rows so that it
    // lies on top.
    if (mode_ != 2) {
        const int w = image_->width();
        const int h = image_->height();
        FillRect(*image_, {0, 0, w, 1}, colours_.moves);
        FillRect(*image_, {0, 0, 1, h}, colours_.moves);
        FillRect(*image_, {w - 1, 0, 1, h}, colours_.moves);
        FillRect(*image_, {0, h - 1, w, 1}, colours_.moves);
    }
}

void SWnd::DrawLine(int index, int y, int pad, NodeRef shown, const SGridFrame* game) {
    const SPreviewLine& line = owner_.Lines().Lines()[index];
    const char code = CodeOf(line);
    const std::string_view content = ContentOf(line);
    const int average = text_.AverageWidth(MoveListRole::Main);
    // Rows start half an average width from the left edge.
    const int x = average / 2;
    switch (code) {
    case kLineMarks:
        if (game != nullptr) {
            DrawMarks(index, y, pad, *game);
        }
        break;
    case kLineSideLine: {
        const RowPiece piece{content.size(), MoveListRole::Branch, colours_.branch};
        DrawRowText(text_, image_.get(), x, y, content, {&piece, 1}, TabsOf(code));
        break;
    }
    case kLineMoveRow:
    case kLineResult: {
        // The shown move is given as a span of bytes rather than as switch bytes inserted in
        // the text, so that no byte of a stored text can ever switch the role.
        const MoveListRole role = RoleOf(code);
        // Without a shown move, one piece covers the whole row in the row's own role.
        std::array<RowPiece, 3> pieces{RowPiece{content.size(), role, colours_.Of(role)}};
        std::size_t count = 1;
        if (line.highlight != 0) {
            // The pieces are the row's role up to the span, HighMove over the span, and the Moves
            // role after it.
            if (const auto span = ShownMoveSpan(content, line.node == shown)) {
                pieces[0].end = span->begin;
                pieces[1] = {span->end, MoveListRole::HighMove, colours_.highMove};
                pieces[2] = {content.size(), MoveListRole::Moves, colours_.moves};
                count = 3;
            }
        }
        DrawRowText(text_, image_.get(), x, y, content, {pieces.data(), count}, TabsOf(code));
        break;
    }
    case kLineComment: {
        const RowPiece piece{content.size(), MoveListRole::Main, colours_.main};
        // Comments are indented one more average width and cut at columns_ characters, so they
        // stay within the pane.
        DrawRowText(text_, image_.get(), x + average, y, content, {&piece, 1}, TabsOf(code),
                    columns_);
        break;
    }
    default:
        break; // a blank line, or a code that draws nothing
    }
}

// Builds the labels in a fixed order: primary, bookmark, stored slot, diagram, composed. Each is
// boxed left to right, one average width apart.
void SWnd::DrawMarks(int index, int y, int pad, const SGridFrame& game) {
    const SPreviewLine& line = owner_.Lines().Lines()[index];
    if (line.node == kNoNode) {
        return;
    }
    const SMoveNode& node = owner_.App().pools.Node(line.node);
    std::vector<std::string> labels;
    int number = 0;
    if (line.node == game.primary()) {
        labels.emplace_back(kPrimaryLabel);
    }
    if (game.FindBookmark(line.node, &number)) {
        labels.emplace_back(kBookmarkLabel);
    }
    if (const int slot = game.FindStoredSlot(line.node); slot >= 0) {
        // The same text as kStoredLabelFormat, with the slot number filled in.
        labels.push_back(strformat("  store %d  ", slot));
    }
    if (node.diagram()) {
        labels.emplace_back(kDiagramLabel);
    }
    if (node.composed()) {
        labels.emplace_back(kComposedLabel);
    }

    const int average = text_.AverageWidth(MoveListRole::Main);
    const int lineHeight = text_.LineHeight(MoveListRole::Main);
    // The labels of a flagged marks row are written in the high-move colour.
    const Colour ink = line.highlight != 0 ? colours_.highMove : colours_.moves;
    int x = average / 2;
    for (const std::string& label : labels) {
        x += average;
        // The box width is the label's byte count times the average width, not its measured width.
        const int width = static_cast<int>(label.size()) * average;
        const int top = y - pad;
        const int height = lineHeight + 2 * pad;
        // The shadow comes first and the box covers it, so only a pad-wide strip shows on the
        // right and bottom.
        FillRect(*image_, {x + pad, top + pad, width, height}, colours_.moves); // shadow
        FillRect(*image_, {x, top, width, height}, colours_.box);
        FillRect(*image_, {x, top, width, 1}, colours_.moves);
        FillRect(*image_, {x, top, 1, height}, colours_.moves);
        text_.DrawText(*image_, x, y, MoveListRole::Main, label, ink);
        x += width;
    }
}

// The limit is the line count - rows + 5. For example, 50 lines and 17 rows give 38. LineDown and
// PageDown stop at it, and PageDown from 30 gives min(47, 38) = 38. A first line already past the
// limit is not moved down, and a thumb position past it is ignored.
void SWnd::OnVScroll(ScrollRequest request, int position) {
    const int count = static_cast<int>(owner_.Lines().Lines().size());
    const int limit = count - rows_ + 5;
    int f = firstVisible_;
    // Any scroll ends following. Render turns it back on when a flagged line is drawn.
    follow_ = 0;
    switch (request) {
    case ScrollRequest::LineUp:
        --f;
        break;
    case ScrollRequest::LineDown:
        f = f + 1 > limit ? f : f + 1;
        break;
    case ScrollRequest::PageUp:
        f -= rows_;
        break;
    case ScrollRequest::PageDown:
        f = f > limit ? f : std::min(f + rows_, limit);
        break;
    case ScrollRequest::ThumbPosition:
    case ScrollRequest::ThumbTrack:
        f = position > limit ? f : position;
        break;
    case ScrollRequest::Top:
        f = 0;
        break;
    case ScrollRequest::Bottom:
        f = limit;
        break;
    }
    // LineUp, PageUp and a negative Bottom (fewer lines than rows - 5) end at 0.
    firstVisible_ = std::max(f, 0);
}

// Walks from the first drawn line, counting rows, and a run of consecutive marks lines counts as
// one row. x is not used.
int SWnd::FindLine(int /*x*/, int y) const {
    const std::vector<SPreviewLine>& lines = owner_.Lines().Lines();
    const int lineHeight = text_.LineHeight(MoveListRole::Main);
    if (firstDrawn_ < 0 || y < topMargin_ || lineHeight < 1) {
        return -1;
    }
    // For example, a top margin of 8, 16 px lines and y 45 give row (45-8)/16 = 2.
    const int row = (y - topMargin_) / lineHeight;
    int counted = 0;
    for (int i = firstDrawn_; i < static_cast<int>(lines.size()); ++i, ++counted) {
        // A point below the rows of the pane has no line.
        if (counted == rows_) {
            return -1;
        }
        if (counted == row) {
            return i;
        }
        if (CodeOf(lines[i]) == kLineMarks) {
            while (i + 1 < static_cast<int>(lines.size()) && CodeOf(lines[i + 1]) == kLineMarks) {
                ++i;
            }
        }
    }
    return -1;
}

// Hit bands are counted in average widths w of the Moves role. Result rows take (2w, 15w] and
// marks rows (2w, 38w]. Comments take any x. Move and side rows have columns (8w, 17w] and (21w,
// 30w].
NodeRef SWnd::NodeAtPoint(int x, int line) const {
    const std::vector<SPreviewLine>& lines = owner_.Lines().Lines();
    if (line < 0 || line >= static_cast<int>(lines.size())) {
        return kNoNode;
    }
    const int w = text_.AverageWidth(MoveListRole::Moves);
    const char code = CodeOf(lines[line]);
    // The nearest line at or before line that has a node.
    const auto nearestNode = [&lines, line] {
        // Result and marks lines may carry no node of their own, so the nearest earlier line with
        // one is used.
        for (int i = line; i >= 0; --i) {
            if (lines[i].node != kNoNode) {
                return lines[i].node;
            }
        }
        return kNoNode;
    };
    switch (code) {
    case kLineResult:
        return x > 2 * w && x <= 15 * w ? nearestNode() : kNoNode;
    case kLineMarks:
        return x > 2 * w && x <= 38 * w ? nearestNode() : kNoNode;
    case kLineComment:
        return lines[line].node;
    case kLineMoveRow:
    case kLineSideLine:
        break;
    default:
        return kNoNode;
    }
    // With w = 7, x = 100 lies in (56, 119], so it is column 1.
    const int column = x > 8 * w && x <= 17 * w ? 1 : x > 21 * w && x <= 30 * w ? 2 : 0;
    if (column == 0) {
        return kNoNode;
    }
    // Each tab that opens a column passes on to the row's next move.
    const std::string& text = lines[line].text;
    NodeRef node = lines[line].node;
    int tabs = 0;
    // Starts after the code byte. The line's node belongs to the text after its first non-empty
    // tab, and each later non-empty column advances to next(). For "\tA\tB", column 2 returns the
    // next() of the line's node.
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] != '\t') {
            continue;
        }
        // The end of the text counts like '\r', an empty column.
        const char after = i + 1 < text.size() ? text[i + 1] : '\r';
        if (++tabs == column) {
            return after != '\t' && after != '\r' ? node : kNoNode;
        }
        if (after != '\t' && node != kNoNode) {
            node = owner_.App().pools.Node(node).next();
        }
    }
    return kNoNode;
}

int SWnd::GetTextWidth(std::string_view text) {
    // Marks rows and blank lines have no text width.
    if (text.empty() || text[0] == kLineMarks || text[0] == kBlankLine) {
        return 0;
    }
    const char code = text[0];
    const MoveListRole role = RoleOf(code);
    const std::string_view content = RowContent(text.substr(1));
    const RowPiece piece{content.size(), role, colours_.Of(role)};
    // Measures without drawing: a null picture makes DrawRowText return the end x from origin 0,
    // which is the width.
    return DrawRowText(text_, nullptr, 0, 0, content, {&piece, 1}, TabsOf(code));
}

} // namespace varnoth
