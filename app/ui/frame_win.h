// app/ui/frame_win.h: FrameWin, the program's one main window: the collection being edited and
// the game shown, the menus and two tool bars, the board canvas with its back buffer and three
// splitter bars, and the commands.
#pragma once

#include "analysis/engine_record.h"
#include "analysis/engine_timeouts.h"
#include "analysis/engine_window_layout.h"
#include "app/core/board_strip.h"
#include "app/core/chess_font.h"
#include "app/core/collection_document.h"
#include "app/core/command_table.h"
#include "app/core/context_menus.h"
#include "app/core/frame_settings.h"
#include "app/core/move_list_hover.h"
#include "app/core/move_list_pane.h"
#include "app/core/pane_layout.h"
#include "game/board_codes.h"
#include "game/loaded_collection.h"
#include "game/move_node.h"
#include "support/clipboard.h"
#include "support/file_prompt.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <wx/frame.h>

class wxToolBar;

namespace varnoth {

class AppSession;
class AppMessageEvent;
class BookmarkCommands;
class FrameViewHost;
class ViewCommands;
class ViewHost;
class BoardInput;
class GameList;
class GlyphMoveListText;
class SBox;
class SDlgChessEngine;
class SDlgCommentPreview;
class BoardCanvas;
class ChooserServices;
class CollectionCommands;
class CommandDialogs;
struct ComposerRun;
class FileCommands;
class FrameEdits;
class FrameFiles;
class GameSelection;
class ModelContext;
class NavigationCommands;
class SDragBar;
class UiServices;

/// What the main window needs from the application object.
struct FrameServices {
    AppSession& session;           ///< settings file, folders and user settings
    UiServices& ui;                ///< message boxes
    ModelContext& model;           ///< what every game shares
    std::function<void()> onAbout; ///< the About box

    /// The file choosers and the clipboard; null: the toolkit's own.
    FilePrompt* filePrompt = nullptr;
    Clipboard* clipboard = nullptr;
    /// The dialogs of the navigation, collection and file commands; null: the program's own.
    CommandDialogs* dialogs = nullptr;
};

class FrameWin final : public wxFrame {
  public:
    /// Reads section "Application" and the engine list, starts a collection of one new game,
    /// takes the start-up file from args (the program's arguments after its name) or the last
    /// file, and builds the menus, bars and panes. The first load starts once the window is
    /// shown, from the event loop.
    FrameWin(FrameServices services, const std::vector<std::string>& args);
    ~FrameWin() override;

    // Commands
    /// Runs command id when it is enabled; a disabled or unknown command is refused (false).
    bool Dispatch(int id);
    CommandTable& Commands() { return commands_; }

    // The collection
    LoadedCollection& Collection() { return document_.Collection(); }
    SGridFrame* GetCurrentGame() const { return document_.Collection().current; }
    const std::filesystem::path& CollectionPath() const { return document_.Path(); }
    int CollectionFormat() const { return document_.Collection().format; }
    bool IsModified() const { return document_.modified; }
    void SetModified(bool modified) { document_.modified = modified; }
    void SetArrowsChanged(bool changed) { document_.arrowsChanged = changed; }
    const Board& CurrentBoard() const { return document_.board; }
    int SideToMove() const { return document_.sideToMove; }
    const std::vector<SEngine>& Engines() const { return engines_; }

    // Showing the collection (app/ui/frame_files.cpp)
    /// Reads the file at path as the whole collection; true when games were loaded.
    bool ReLoad(const std::filesystem::path& path);
    /// Makes the game at index current and shows it (see GameSelection::SelectGame).
    void SelectGame(std::size_t index, bool keepScroll);
    /// Makes node the current node of the current game (see GameSelection::GoToNode).
    void GoToNode(NodeRef node, bool quiet);
    GameSelection& Shown();
    FileCommands& Files();
    /// The navigation and tree-editing commands (app/ui/frame_navigation.cpp).
    NavigationCommands& Navigation();
    /// The collection commands (app/ui/frame_collection.cpp).
    CollectionCommands& CollectionCmds();
    /// The bookmark and arrow commands (app/ui/frame_bookmarks.cpp).
    BookmarkCommands& Bookmarks();
    /// The view switches (app/ui/frame_view.cpp).
    ViewCommands& View();
    /// The editing, annotation and analysis commands (app/ui/frame_edits.cpp).
    FrameEdits& Edits();
    /// The board frame and border into the back buffer; the surround's margins are drawn anew.
    void PaintBoardFrame();
    /// The board with its arrows and surround into the back buffer.
    void RepaintBoard();
    /// The texts around the board into the back buffer.
    void DrawBoardSurround();
    /// The board area from the back buffer to the screen.
    void ShowBoard();
    // Board display
    /// Takes the settings "Chess Font Type", "Grid Colour", "Border Colour" and "Arrow Colour"
    /// as they are now: the glyph strip is painted again and the board repainted.
    void ApplyBoardSettings();
    /// The glyph strip the board is painted from.
    const SDynamic_Bitmap& Strip() { return BoardStrip(); }
    /// The file choosers and the clipboard of the window's commands.
    FilePrompt& FileChooser();
    Clipboard& SystemClipboard();
    /// The dialogs of the commands (app/ui/frame_dialogs.cpp).
    CommandDialogs& Dialogs();

    // Layout
    const PaneLayout& Panes() const { return layout_; }
    const BarProportions& Bars() const { return settings_.bars; }
    /// How many times the panes were laid out (a size event with an unchanged client area lays
    /// out nothing).
    int LayoutRuns() const { return layoutRuns_; }
    /// A bar let go at position (its leading edge, canvas coordinates): its proportion is taken
    /// and held in its limits, and the panes are laid out and painted again.
    void OnBarReleased(DraggedBar bar, int position);
    BoardCanvas& Canvas() { return *canvas_; }
    SDragBar& Bar(DraggedBar bar) { return *dragBars_[static_cast<int>(bar)]; }
    wxToolBar& MainToolBar() { return *toolBar_; }
    wxToolBar& NavigationBar() { return *navigationBar_; }
    int CellSize() const { return cellSize_; }

    // The move-list pane (app/ui/frame_move_list.cpp)
    SBox& MoveList() { return *moveList_; }
    /// The pane's lines built again for the current game.
    void RefreshMovePane();
    /// The pane drawn into the back buffer at its rectangle.
    void RepaintMovePane();
    /// The pane's rectangle from the back buffer to the screen.
    void ShowMovePane();
    /// The pane follows the current move again from the top.
    void ResetMovePaneScroll();
    int MovePaneFirstLine() const;
    void SetMovePaneFirstLine(int line);
    /// After the current game's tree or texts changed: lines rebuilt, drawn and shown.
    void MoveListChanged();
    /// Scrolls the pane as requested, then draws and shows it.
    void ScrollMovePane(ScrollRequest request, int position = 0);
    /// An open board preview (SetPreviewWindows) shows the current node.
    void ShowPreviewNode();

    // Preferences (app/ui/frame_preferences.cpp)
    /// Gives the Preferences command its sheet; fonts answers the sheet's font choosers (null:
    /// the toolkit's chooser).
    void SetUpPreferences(ChooserServices* fonts = nullptr);
    /// The move list takes the colours of the settings; when fonts is set, it and the comment
    /// windows also take their fonts.
    void ApplyMoveListSettings(bool fonts);

    // Mouse and keys (app/ui/frame_mouse.cpp)
    /// Two-click move entry on the board, pass, invalid moves and the window's own keys.
    BoardInput& Input();
    /// The square picked by the first click of a move, for drawing; none when no click is
    /// pending at the current node.
    std::optional<FileRow> PickedSquare();
    /// The node a move-list click or the node menu refers to; kNoNode for none.
    NodeRef MenuNode() const { return menuNode_; }
    /// The view squares where the right button last went down and came up on the board.
    FileRow PressSquare() const { return pressSquare_; }
    FileRow ReleaseSquare() const { return releaseSquare_; }
    /// Context menus go to chooser, which returns the command chosen (0 for none), instead of
    /// opening as the toolkit's pop-up menus.
    void SetMenuChooser(std::function<int(const ContextMenu&, wxPoint)> chooser) {
        menuChooser_ = std::move(chooser);
    }
    /// Game a takes b's place in the collection and b takes a's; the caption follows.
    void SwapGames(const SGridFrame& a, const SGridFrame& b);
    /// Moves game |n| places towards the front (n < 0) or the back; nothing when fewer games
    /// lie that way. The caption follows.
    void MoveGame(const SGridFrame& game, int n);

    // The comment windows (app/ui/frame_comments.cpp)
    /// Stores text (bytes as stored; white space only removes it) as node's text of kind (0
    /// pre-move comment, 1 comment) in the current game, marks the game and the collection
    /// changed, scrolls the move list so that a new text under the shown move comes into view,
    /// and shows the list and the comment windows again.
    void SetNodeComment(NodeRef node, int kind, const std::string& text);
    /// Stores what was typed in the comment windows; before every command and before closing.
    void CommitComments();
    /// The comment windows show the current node.
    void ShowNodeComments();
    /// The comment window of mode (0 pre-move comment, 1 comment).
    SDlgCommentPreview& CommentWindow(int mode) const { return *commentWindows_[mode]; }

    // Other windows and threads
    /// Called with true when the frame is minimised and false when it is restored, for the
    /// engine analysis window to follow it.
    void SetMinimiseHook(std::function<void(bool minimised)> hook) {
        minimiseHook_ = std::move(hook);
    }
    /// The modeless board previews, forgotten when they report that they close.
    void SetPreviewWindows(wxWindow* preview, wxWindow* storedPosition);
    wxWindow* PreviewWindow() const { return previewWindow_; }
    wxWindow* StoredPositionWindow() const { return storedPositionWindow_; }
    /// The engine analysis window (app/ui/frame_engine.cpp); null when none is open.
    SDlgChessEngine* EngineWindow() const { return engineWindow_; }
    /// The reply time-outs given to the engines of the analysis windows opened from now on;
    /// the program keeps the defaults, tests lengthen them where they are not the subject.
    void SetEngineTimeouts(const SEngineTimeouts& timeouts) { engineTimeouts_ = timeouts; }

  private:
    void BuildMenus();
    void BuildToolBars();
    void RegisterCommands();
    void RegisterFileCommands();
    void RegisterNavigationCommands();
    void RegisterCollectionCommands();
    void RegisterBookmarkCommands();
    void RegisterViewCommands();
    /// The menu entries of ids that have a check mark become check items.
    void MakeCheckItems(const std::vector<int>& ids);
    void RegisterMouseCommands();
    void RegisterEditCommands();
    void OnCollectionMessage(AppMessageEvent& event);
    /// The collection window of mode, shown until it closes (app/ui/frame_statistics.cpp).
    void OpenCollectionWindow(int mode);
    /// The collection window renamed events or players: caption and game display renewed.
    void OnCollectionChanged();
    void FillRecentFileMenu();
    /// The board picture commands: GIF file, bitmap and rich-text diagram.
    void RegisterPictureCommands();
    /// The engine command and the analysis window's hand-over (app/ui/frame_engine.cpp).
    void RegisterEngineCommands();
    void CmUCILaunch();
    void CloseEngineWindow();
    /// The position composer and its engine analysis (app/ui/frame_compose.cpp).
    void RegisterComposer();
    wxWindow* OpenComposerEngine(ComposerRun& run, const std::string& fen);
    void PlaceWindow();

    void OnCanvasSized();
    /// The four layout steps and the painting that follows them.
    void LayoutAndPaint();
    void PaintBuffer();
    /// Makes the glyph strip for the current square size when it is missing or of another size.
    SDynamic_Bitmap& BoardStrip();
    void FirstLoad();
    void CreateMoveList();
    void CreateCommentWindows();
    void PlaceCommentWindows();
    void OnCanvasLeftDown(wxMouseEvent& event);
    void OnCanvasWheel(wxMouseEvent& event);
    void OnCanvasRightDown(wxMouseEvent& event);
    void OnCanvasRightUp(wxMouseEvent& event);
    /// The window's own keys; true when the key had an action.
    bool OnBoardKey(const wxKeyEvent& event);
    void ShowContextMenu(const ContextMenu& items, wxPoint at);
    /// The keyboard menu at the board's top-right corner.
    void ShowKeyboardMenu();
    std::optional<FileRow> SquareAt(wxPoint at) const;
    void OnCanvasMotion(wxMouseEvent& event);

    void OnCharHook(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnIconize(wxIconizeEvent& event);
    void OnAppMessage(AppMessageEvent& event);
    void OpenAddress(const char* key);
    /// Stops the workers and writes section "Application"; once.
    void Shutdown();

    FrameServices services_;
    FrameSettings settings_;
    std::vector<SEngine> engines_;
    /// The open collection; the window is its only holder.
    CollectionDocument document_{services_.model};
    int cellSize_ = 42;

    CommandTable commands_;
    wxToolBar* toolBar_ = nullptr;
    wxToolBar* navigationBar_ = nullptr;
    BoardCanvas* canvas_ = nullptr;
    std::array<SDragBar*, 3> dragBars_{};
    int thickness_ = 0;
    PaneLayout layout_;
    wxRect lastClient_;
    int layoutRuns_ = 0;

    SChessFont chessFont_;
    std::unique_ptr<SGridAttr> gridAttr_;
    std::unique_ptr<SDynamic_Bitmap> strip_;
    std::unique_ptr<FilePrompt> ownFilePrompt_;
    std::unique_ptr<Clipboard> ownClipboard_;
    std::unique_ptr<CommandDialogs> ownDialogs_;

    std::unique_ptr<GameList> moveListGames_;
    std::unique_ptr<GlyphMoveListText> moveListText_;
    std::unique_ptr<SBox> moveList_;
    bool moveListStale_ = false; // lines asked for while the pane had no place
    MoveListHover hover_;        // the move an open preview shows under the pointer
    std::array<SDlgCommentPreview*, 2> commentWindows_{};

    std::function<void(bool)> minimiseHook_;
    wxWindow* previewWindow_ = nullptr;
    wxWindow* storedPositionWindow_ = nullptr;
    SDlgChessEngine* engineWindow_ = nullptr;
    std::string enginePath_; ///< the engine chosen last, by which the options find it again
    EnginePlacement enginePlacement_;
    SEngineTimeouts engineTimeouts_;

    friend class FrameFiles;
    friend class FrameViewHost;
    std::unique_ptr<FrameFiles> files_;
    std::unique_ptr<NavigationCommands> navigation_;
    std::unique_ptr<CollectionCommands> collectionCommands_;
    std::unique_ptr<BookmarkCommands> bookmarkCommands_;
    std::unique_ptr<ViewHost> viewHost_;
    std::unique_ptr<ViewCommands> viewCommands_;
    std::unique_ptr<BoardInput> input_;
    NodeRef menuNode_ = kNoNode;
    wxPoint rightPress_{-1, -1};
    FileRow pressSquare_{-1, -1};
    FileRow releaseSquare_{-1, -1};
    std::function<int(const ContextMenu&, wxPoint)> menuChooser_;
    friend class FrameEdits;
    std::unique_ptr<FrameEdits> edits_;

    bool shutDown_ = false;
    bool firstLoadStarted_ = false;
    /// Where the window stands when it is neither maximised nor minimised: what a maximised
    /// window is restored to, kept for the next start.
    wxRect normalRect_;
    /// The recent files as the File menu lists them.
    std::vector<std::string> recentShown_;
};

/// The toolkit's id of the menu entry of command id: the same number, except for the
/// recent-file entries, whose numbers lie above what the toolkit takes and are moved down to
/// kRecentFileMenuBase onwards.
int MenuItemId(int commandId);
inline constexpr int kRecentFileMenuBase = 30000;

/// Window ids of the three splitter bars.
inline constexpr int kVerticalBarId = 90;
inline constexpr int kUpperBarId = 92;
inline constexpr int kLowerBarId = 94;

} // namespace varnoth
