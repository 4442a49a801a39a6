// app/ui/bookmarks_dialog.h: SDlgBookmark, the modal dialog that lists the current game's
// bookmarks, shows the board at the focused one and the line of play through it, deletes
// bookmarks and chooses one to go to; its logic lives in app/core/bookmark_list.h.
#pragma once

#include "app/core/board_strip.h"
#include "app/core/bookmark_list.h"
#include "app/core/chess_font.h"
#include "app/core/move_list_text.h"
#include "dialogs/ui/modal_dialog.h"
#include "game/board_codes.h"
#include "game/game_list.h"
#include "game/move_node.h"
#include "support/ui/owner_drawn_list.h"

#include <functional>
#include <memory>

namespace varnoth {

class AppSession;
class GlyphMoveListText;
class ModelContext;
class SBox;
class SDlgBookmark;
class SGridFrame;

/// The dialog's list of bookmarks: one row a bookmark, its texts asked of the rows.
class SListBMCtrl final : public SListCtrl_09 {
  public:
    SListBMCtrl(SDlgBookmark& owner, BookmarkRows& rows);
    ~SListBMCtrl() override;

    /// Sets the row count to the bookmarks' (a virtual list holds no records of its own);
    /// returns the row of the record, or -1 when it is not one of them.
    long InsertRecord(void* record, long position) override;
    /// The rows made again from the game's list; row gets the focus and the selection and is
    /// scrolled into view.
    void FillList(long row);
    std::string GetCellText(long row, int column) const override;
    /// Tells the dialog to show the newly focused bookmark.
    void OnFocusRowChanged() override;

    /// The focused row, or -1.
    long FocusedRow() const;
    /// The selected rows, first to last.
    std::vector<long> SelectedRows() const;
    /// Gives row the focus and the selection alone.
    void FocusRow(long row);

  private:
    void OnKeyDown(wxListEvent& event);
    void OnActivated(wxListEvent& event);
    void OnFocused(wxListEvent& event);

    SDlgBookmark& owner_;
    BookmarkRows& rows_;
};

class SDlgBookmark final : public ModalDialog {
  public:
    /// The dialog for game's bookmarks (the game has at least one). messages: the dialog's
    /// message boxes (null: real ones).
    SDlgBookmark(wxWindow* parent, SGridFrame& game, AppSession& session, ModelContext& model,
                 UiServices* messages = nullptr);
    ~SDlgBookmark() override;

    /// After IDOK: the node of the bookmark chosen, or kNoNode when no row could be resolved.
    NodeRef ChosenNode() const { return chosenNode_; }

    /// Shows the focused row's bookmark: its board, the caption's count and the line of play
    /// through it in the move-list pane.
    void ShowFocusedBookmark();
    /// Asks for ShowFocusedBookmark once the current event is done.
    void PostShowFocused();
    /// Deletes the selected rows' bookmarks from the game; the last one deleted closes the
    /// dialog after saying so.
    void DeleteSelected();
    /// Accept: the focused row's bookmark is chosen.
    void OnOK() override;
    void OnCancel() override;

    /// The help box; replaced by tests, which never open a modal box.
    void SetHelp(std::function<void()> help) { help_ = std::move(help); }

    // For tests
    SListBMCtrl& List() { return *list_; }
    const BookmarkRows& Rows() const { return *rows_; }
    const BookmarkLayout& Layout() const { return layout_; }
    /// The node whose board and line are shown, or kNoNode.
    NodeRef ShownNode() const { return shownNode_; }
    const Board& ShownBoard() const { return board_; }
    SBox& MovePane() { return *box_; }
    wxWindow& BoardWindow() { return *boardWindow_; }
    wxWindow& Sample() { return *sample_; }

  protected:
    void BuildControls() override;
    bool OnInitDialog() override;

  private:
    /// The game whose bookmarks are listed, as the move-list pane asks for it.
    class OneGame final : public GameList {
      public:
        explicit OneGame(SGridFrame& game) : game_(game) {}
        int GetGameNumber(const SGridFrame&) const override { return 1; }
        int GetGameCount() const override { return 1; }
        SGridFrame* GetCurrentGame() const override { return &game_; }

      private:
        SGridFrame& game_;
    };

    void MakeStrip();
    void PaintBoard();
    void RenderPane();
    void SavePlacement();
    void ShowHelp();
    void OnCharHook(wxKeyEvent& event);

    SGridFrame& game_;
    AppSession& session_;
    ModelContext& model_;
    NodeRef chosenNode_ = kNoNode;
    NodeRef shownNode_ = kNoNode;
    NodeRef lastLineEnd_ = kNoNode;
    Board board_{};
    int square_ = 0;
    BookmarkLayout layout_;
    bool showPosted_ = false;
    std::function<void()> help_;

    std::unique_ptr<BookmarkRows> rows_;
    SListBMCtrl* list_ = nullptr;
    wxWindow* boardWindow_ = nullptr;
    wxWindow* sample_ = nullptr;
    OneGame games_;
    std::unique_ptr<GlyphMoveListText> text_;
    MoveListColours colours_;
    std::unique_ptr<SBox> box_;
    SChessFont chessFont_;
    std::unique_ptr<SGridAttr> attributes_;
    std::unique_ptr<SDynamic_Bitmap> strip_;
    std::unique_ptr<SMemoryDC> boardPicture_;
};

/// Runs the bookmarks dialog for game over parent, its message boxes through messages: how it
/// ended and the node chosen.
struct BookmarkChoice;
BookmarkChoice RunBookmarksDialog(wxWindow* parent, SGridFrame& game, AppSession& session,
                                  ModelContext& model, UiServices& messages);

} // namespace varnoth
