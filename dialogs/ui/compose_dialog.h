// dialogs/ui/compose_dialog.h: SDlgCompose, the modal position composer: the editor board with
// its selection, the side-to-move sample, castling boxes, en passant and clock edits, the
// "&Actions" menu and the right-button menu, over a PositionComposer that holds the logic.
#pragma once

#include "dialogs/core/position_composer.h"
#include "dialogs/ui/modal_dialog.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <wx/weakref.h>

class wxMenu;

namespace varnoth {

class Clipboard;
class SMemoryDC;

/// What the composer needs from the main window. The references must outlive the dialog.
struct ComposeServices {
    ComposeServices(UiServices& messages, Clipboard& board) : ui(messages), clipboard(board) {}

    /// Message boxes.
    UiServices& ui;
    /// The FEN copy.
    Clipboard& clipboard;
    /// The "DoModal_FontSize" setting.
    int fontSize = 8;
    /// Paints the board area (a square picture) for the composer as it stands, at squareSize.
    std::function<void(SMemoryDC& area, int squareSize, const PositionComposer& composer)>
        drawBoard;
    /// The board pictures of the composed board, seen from the side given.
    std::function<void(const Board& board, bool flipped)> saveGif;
    std::function<void(const Board& board, bool flipped)> copyBitmap;
    std::function<void(const Board& board, bool flipped)> copyRtf;
    /// The FEN input prompt, preset with the composition's FEN: the text accepted, or nothing.
    /// Unset: the program's FEN import dialog.
    std::function<std::optional<std::string>(const std::string& fen)> askFen;
    /// Whether an engine analysis is running now.
    std::function<bool()> engineRunning;
    /// Starts the analysis of fen (after the engine options): the analysis window, or null when
    /// none was opened.
    std::function<wxWindow*(const std::string& fen)> openEngine;
    /// The composition question: a kComposition... choice. Unset: SDlgBoardComposition.
    std::function<int()> askComposition;
    /// The help box.
    std::function<void()> help;
    /// Chooses from a menu instead of showing it (tests): the command chosen, 0 for none.
    std::function<int(const std::vector<ComposerMenuItem>& items)> chooseMenu;
};

class SDlgCompose : public ModalDialog {
  public:
    /// The composer over composer (which must outlive the dialog).
    SDlgCompose(wxWindow* parent, PositionComposer& composer, ComposeServices services);
    /// Closes the analysis window opened from the composer, when it is still open.
    ~SDlgCompose() override;

    PositionComposer& Composer() { return composer_; }
    /// After IDOK: the composition and whether it starts a new game.
    const std::optional<ComposerResult>& Result() const { return result_; }

    /// Runs a command of the menus (kCmdCompose...).
    void RunCommand(int id);
    /// The analysis window opened last from the composer, while it is open; else null.
    wxWindow* EngineWindow() const { return engineWindow_.get(); }
    /// The square size and the board window, for tests that click on squares.
    int SquareSize() const { return squareSize_; }
    wxWindow* BoardWindow() const { return board_; }

  protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void LayOut();
    void Redraw();
    void ShowFields();
    void ReadEdits();
    void ShowCastlingBoxes();
    void OnCharHook(wxKeyEvent& event);
    void OnBoardDown(wxMouseEvent& event);
    void OnBoardRightDown(wxMouseEvent& event);
    void ShowMenu(const std::vector<ComposerMenuItem>& items, wxWindow* under);
    void Changed();
    void CmUCI();
    void CmFEN();

    PositionComposer& composer_;
    ComposeServices services_;
    std::optional<ComposerResult> result_;
    wxWeakRef<wxWindow> engineWindow_;
    std::unique_ptr<SMemoryDC> image_;
    wxWindow* board_ = nullptr;
    wxWindow* sample_ = nullptr;
    int squareSize_ = 0;
    bool bound_ = false;
};

} // namespace varnoth
