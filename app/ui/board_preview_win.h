// app/ui/board_preview_win.h: SDlgPreview, the small floating window beside the main window that
// shows one position as a diagram; its logic lives in app/core/board_preview.h.
#pragma once

#include "app/core/board_preview.h"
#include "app/core/chess_font.h"

#include <memory>
#include <wx/dialog.h>

namespace varnoth {

class AppSession;
class FrameWin;
class ModelContext;

class SDlgPreview final : public wxDialog {
  public:
    /// A preview of node in mode (kPreviewMode or kPreviewNoteMode) beside frame: reads the
    /// mode's settings, takes the current game's board side and makes the window (the frame shows
    /// it). The window deletes itself when closed and then posts the frame a ChildClosed message
    /// with itself and its mode.
    SDlgPreview(int mode, FrameWin& frame, NodeRef node, AppSession& session, ModelContext& model);
    ~SDlgPreview() override;

    /// Shows node (a node of a game of the collection): 0 when it is shown already with the same
    /// position (nothing happens), else 1 after the board side is taken again, the position at
    /// node is kept and painted and, in mode 0, the title set.
    int SetNode(NodeRef node);
    /// Takes the current game's board side again and repaints the position kept.
    void UpdateOrientation();
    /// Paints the piece strip again with the current board settings and repaints the position
    /// kept. Neither reads the node again, which may be gone with its game or line by now.
    void RedrawBoard();

    int Mode() const { return mode_; }
    NodeRef Node() const { return node_; }
    /// The position shown, as taken when the node was given.
    const Board& ShownBoard() const { return board_; }
    int SquareSize() const { return squareSize_; }
    bool Reversed() const { return reversed_; }
    /// The client area's picture as last painted.
    const SMemoryDC* Picture() const { return picture_.get(); }
    const BoardPreviewGeometry& Geometry() const { return geometry_; }

  private:
    /// The strip and the client size for the square size.
    void Rebuild();
    void TakeOrientation();
    void UpdateTitle();
    /// Keeps where the window stands, while it is on the screen, for the next one opened.
    void KeepPlacement();
    /// The position at node (an empty board for no node).
    Board BoardAt(NodeRef node) const;
    void PaintPicture();
    void OnPaint(wxPaintEvent& event);
    void OnCharHook(wxKeyEvent& event);

    FrameWin& frame_;
    AppSession& session_;
    ModelContext& model_;
    int mode_;
    NodeRef node_;
    Board board_{};
    BoardPreviewSettings settings_;
    int squareSize_;
    bool reversed_ = false;
    BoardPreviewGeometry geometry_;
    SChessFont chessFont_;
    std::unique_ptr<SGridAttr> attributes_;
    std::unique_ptr<SDynamic_Bitmap> strip_;
    std::unique_ptr<SMemoryDC> picture_;
    /// The child that shows the picture and holds the keyboard focus: a window without a child
    /// that can take the focus is given no keys.
    wxWindow* canvas_ = nullptr;
};

} // namespace varnoth
