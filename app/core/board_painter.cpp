// app/core/board_painter.cpp: DrawBoard, the arrow list of the current node, and the shafts
// and heads of DrawArrow.
#include "app/core/board_painter.h"

#include "game/game_record.h"
#include "game/model_context.h"
#include "game/text_diagram.h"
#include "support/image_raster.h"

#include <cstdlib>
#include <string>

namespace varnoth {
namespace {

// The four-character text of a node's move ("g1f3").
std::string MoveText(const SMoveNode& node) {
    // File 0 becomes 'a' and row 0 becomes '8'. Example: from (6, 7) to (5, 5) gives "g1f3", the
    // form arrow entries use.
    const FileRow from = GetFromSquare(node), to = GetToSquare(node);
    return {static_cast<char>('a' + from.file), static_cast<char>('8' - from.row),
            static_cast<char>('a' + to.file), static_cast<char>('8' - to.row)};
}

// Adds the arrow of node's move unless it is a pass or already stands in the arrow text.
void AddMoveArrow(const SMoveNode& node, std::string_view arrowText,
                  std::vector<BoardArrow>& arrows) {
    // A pass is skipped, and so is a move whose text already occurs anywhere in the joined arrow
    // text. This keeps the same arrow from being drawn twice.
    const FileRow from = GetFromSquare(node), to = GetToSquare(node);
    if (from.file == to.file && from.row == to.row)
        return;
    if (arrowText.find(MoveText(node)) != std::string_view::npos)
        return;
    arrows.push_back({from.file, from.row, to.file, to.row});
}

// The direction the head points on screen: North is toward row 0, at the top of the picture.
enum class Heading { North, South, West, East, NorthWest, NorthEast, SouthWest, SouthEast };

} // namespace

// Trace of "::e2e4xx:d7d5": the colons are skipped, e2e4 gives (4, 6, 4, 4) because 'e'-'a' = 4
// and '8'-'2' = 6, "xx" is skipped up to the next ':', and d7d5 gives (3, 1, 3, 3).
std::vector<BoardArrow> ParseArrowText(std::string_view text) {
    std::vector<BoardArrow> arrows;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ':')
            ++at;
        // When at reaches the end this is 0 < 4, so a trailing ':' or a short tail ends the loop
        // without any unsigned underflow.
        if (text.size() - at < 4)
            break;
        arrows.push_back(
            {text[at] - 'a', '8' - text[at + 1], text[at + 2] - 'a', '8' - text[at + 3]});
        at += 4;
        while (at < text.size() && text[at] != ':')
            ++at;
    }
    return arrows;
}

// A node that is not current yields no arrows at all, whatever options asks for.
std::vector<BoardArrow> ArrowsAtCurrentNode(const SGridFrame& game, const ArrowOptions& options) {
    std::vector<BoardArrow> arrows;
    const NodeRef node = game.current();
    if (node == kNoNode)
        return arrows;
    const ModelContext& app = game.app;
    // A file may give a node several arrow entries (each is written back): all are the node's
    // arrows, joined oldest first as adding an arrow joins them.
    const std::vector<std::string*> entries = app.arrows.FindAll(node);
    std::string arrowText;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        arrowText += (arrowText.empty() ? "" : ":") + **it;
    arrows = ParseArrowText(arrowText);
    const SMoveNode& current = app.pools.Node(node);
    // The node's own move is added only when the node has a parent, and the next move only when
    // the node has a continuation. The root therefore never adds a last-move arrow.
    if (options.arrowLast && current.prev() != kNoNode)
        AddMoveArrow(current, arrowText, arrows);
    if (options.arrowNext && current.next() != kNoNode)
        AddMoveArrow(app.pools.Node(current.next()), arrowText, arrows);
    return arrows;
}

// Squares are mapped to the centres of their squares. For example, with h = 51 and x0 = 0, file 4
// is centred at 25 + 204 = 229. The end points are pulled a quarter square, dx and dy, toward each
// other so the arrow does not cover the square centres. Straight and diagonal arrows are one
// segment. Other arrows bend once: horizontal first when files > rows, with the head pointing
// north or south; vertical first otherwise, with the head pointing west or east. Example: (1, 7)
// to (2, 5) has files 1 and rows 2, so it goes up and then right, with an East head.
std::optional<ArrowShape> ArrowShapeOf(bool reversed, BoardArrow a, int x0, int y0, int h,
                                       bool doubleArrow) {
    if ((a.fromFile == a.toFile && a.fromRow == a.toRow) || !OnBoard(a.fromFile, a.fromRow) ||
        !OnBoard(a.toFile, a.toRow))
        return std::nullopt;
    if (reversed)
        a = {7 - a.fromFile, 7 - a.fromRow, 7 - a.toFile, 7 - a.toRow};

    const int fx = x0 + h / 2 + h * a.fromFile, fy = y0 + h / 2 + h * a.fromRow;
    const int tx = x0 + h / 2 + h * a.toFile, ty = y0 + h / 2 + h * a.toRow;
    const int dx = a.toFile > a.fromFile ? h / 4 : a.toFile < a.fromFile ? -(h / 4) : 0;
    const int dy = a.toRow > a.fromRow ? h / 4 : a.toRow < a.fromRow ? -(h / 4) : 0;
    const int files = std::abs(a.toFile - a.fromFile), rows = std::abs(a.toRow - a.fromRow);
    const bool north = a.toRow < a.fromRow, west = a.toFile < a.fromFile;

    ArrowShape shape;
    Heading heading;
    if (files == 0 || rows == 0 || files == rows) {
        shape.shaft = {{fx + dx, fy + dy}, {tx - dx, ty - dy}};
        if (files == 0)
            heading = north ? Heading::North : Heading::South;
        else if (rows == 0)
            heading = west ? Heading::West : Heading::East;
        else if (north)
            heading = west ? Heading::NorthWest : Heading::NorthEast;
        else
            heading = west ? Heading::SouthWest : Heading::SouthEast;
    } else if (files > rows) {
        shape.shaft = {{fx + dx, fy}, {tx, fy}, {tx, ty - dy}};
        heading = north ? Heading::North : Heading::South;
    } else {
        shape.shaft = {{fx, fy + dy}, {fx, ty}, {tx - dx, ty}};
        heading = west ? Heading::West : Heading::East;
    }

    const PixelPoint e = shape.shaft.back();
    const int w = doubleArrow ? 1 : 0;
    // Head sizes scale with the square at h/51 with integer division. h = 51 gives q 4, g 8, f 5
    // and j 10; h = 30 gives q 2, g 4, f 2 and j 5. A double arrow adds one pixel to j and to one
    // barb.
    const int q = 4 * h / 51, g = 8 * h / 51, f = 5 * h / 51, j = 10 * h / 51 + w;
    // The straight heads put their tip j beyond the shaft end and their barbs f to each side. The
    // diagonal heads put their tip g along both axes and their barbs q across the line of the
    // shaft.
    switch (heading) {
    case Heading::North:
        shape.head = {e, {e.x - f - w, e.y}, {e.x, e.y - j}, {e.x + f, e.y}};
        break;
    case Heading::South:
        shape.head = {e, {e.x - f - w, e.y}, {e.x, e.y + j}, {e.x + f, e.y}};
        break;
    case Heading::West:
        shape.head = {e, {e.x, e.y - f - w}, {e.x - j, e.y}, {e.x, e.y + f}};
        break;
    case Heading::East:
        shape.head = {e, {e.x, e.y - f - w}, {e.x + j, e.y}, {e.x, e.y + f}};
        break;
    case Heading::NorthWest:
        shape.head = {e, {e.x - q, e.y + q}, {e.x - g, e.y - g}, {e.x + q, e.y - q}};
        break;
    case Heading::NorthEast:
        shape.head = {e, {e.x + q, e.y + q}, {e.x + g, e.y - g}, {e.x - q, e.y - q}};
        break;
    case Heading::SouthWest:
        shape.head = {e, {e.x - q, e.y - q}, {e.x - g, e.y + g}, {e.x + q, e.y + q}};
        break;
    case Heading::SouthEast:
        shape.head = {e, {e.x + q, e.y - q}, {e.x + g, e.y + g}, {e.x - q, e.y + q}};
        break;
    }
    return shape;
}

// The shaft is drawn as lines between consecutive points, so a bent arrow takes two lines. The
// head polygon is given the arrow colour both as its outline colour and as its fill colour.
void DrawArrow(const ArrowOptions& options, SMemoryDC& image, bool reversed, BoardArrow arrow,
               int x0, int y0, int h) {
    const std::optional<ArrowShape> shape =
        ArrowShapeOf(reversed, arrow, x0, y0, h, options.doubleArrow);
    if (!shape)
        return;
    const int width = options.doubleArrow ? 2 : 1;
    for (std::size_t i = 0; i + 1 < shape->shaft.size(); ++i)
        DrawPixelLine(image, shape->shaft[i], shape->shaft[i + 1], width, options.colour);
    DrawPixelPolygon(image, shape->head, options.colour, options.colour);
}

// The loop walks the board in board coordinates and places each square at its view position. The
// glyph is chosen from the view position and the square byte, and picked is compared in view
// coordinates.
void DrawBoard(const ArrowOptions& options, SMemoryDC& target, SDynamic_Bitmap& strip,
               const Board& board, std::optional<FileRow> picked, bool reversed, bool drawArrows,
               int x0, int y0, int squareSize, const SGridFrame* game) {
    SMemoryDC& cells = strip.image();
    const int s = squareSize;
    for (int row = 0; row < 8; ++row) {
        for (int file = 0; file < 8; ++file) {
            const int viewFile = reversed ? 7 - file : file;
            const int viewRow = reversed ? 7 - row : row;
            int cell = GetGlyphIndex(viewRow, viewFile, board[SquareIndex(file, row)]);
            if (picked && picked->file == viewFile && picked->row == viewRow) {
                // The picked square's glyph is copied into the scratch cell and inverted there.
                // The strip's own cell stays intact for every other square that shares the same
                // glyph.
                CopyRect(cells, {kScratchCell * s, 0, s, s}, cells, cell * s, 0);
                InvertRect(cells, {kScratchCell * s, 0, s, s});
                cell = kScratchCell;
            }
            CopyRect(target, {x0 + s * viewFile, y0 + s * viewRow, s, s}, cells, cell * s, 0);
        }
    }
    // Arrows are drawn only when asked for and a game is given. A bare position has no current
    // node to take arrows from.
    if (!drawArrows || game == nullptr)
        return;
    for (const BoardArrow& arrow : ArrowsAtCurrentNode(*game, options))
        DrawArrow(options, target, reversed, arrow, x0, y0, s);
}

} // namespace varnoth
