// app/ui/frame_win.cpp: the main window's construction, commands, keys, layout, painting and
// closing.
#include "app/ui/frame_win.h"

#include "app/core/app_session.h"
#include "app/core/board_input.h"
#include "app/core/board_painter.h"
#include "app/core/bookmark_commands.h"
#include "app/core/close_questions.h"
#include "app/core/collection_commands.h"
#include "app/core/command_dialogs.h"
#include "app/core/command_line.h"
#include "app/core/frame_background.h"
#include "app/core/frame_placement.h"
#include "app/core/help_contents.h"
#include "app/core/main_menu.h"
#include "app/core/move_list_box.h"
#include "app/core/move_list_glyphs.h"
#include "app/core/navigation_commands.h"
#include "app/core/view_commands.h"
#include "app/ui/app_events.h"
#include "app/ui/board_canvas.h"
#include "app/ui/comment_preview_win.h"
#include "app/ui/drag_bar.h"
#include "app/ui/frame_edits.h"
#include "app/ui/frame_files.h"
#include "app/ui/key_names.h"
#include "app/ui/menu_key_text.h"
#include "app/ui/tool_bar_style.h"
#include "app/ui/tool_icons.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "support/external_programs.h"
#include "support/image_raster.h"
#include "support/ui/display_areas.h"
#include "support/ui/first_show_placement.h"
#include "support/ui/frame_position.h"
#include "support/ui/least_size_kept.h"
#include "support/ui/window_rect.h"

#include <memory>
#include <wx/app.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

namespace varnoth {

namespace {

constexpr int kCmdExit = 1184;
constexpr int kCmdWebPage = 1264;
constexpr int kCmdGameServer = 1266;
constexpr int kCmdAbout = 1262;
constexpr int kToolSize = 24;

wxString Text(std::string_view text) {
    return wxString::FromUTF8(text.data(), text.size());
}

/// The web address a Help command opens: the settings' value of key in section "Help", taken
/// only when it is a web address, so that nothing else is ever handed to the desktop's opener.
std::string WebAddress(const ProfileFile& profile, const char* key) {
    const std::string value = profile.GetString("Help", key, "");
    return value.rfind("https://", 0) == 0 || value.rfind("http://", 0) == 0 ? value
                                                                             : std::string();
}

} // namespace

FrameWin::FrameWin(FrameServices services, const std::vector<std::string>& args)
    : wxFrame(nullptr, wxID_ANY, "Varnoth"), services_(std::move(services)) {
    AppSession& session = services_.session;

    session.NoteDamagedKeys(
        "Application",
        ReadFrameSettings(session.Profile(), session.Settings().openLast, settings_));
    engines_ = ReadEngineList(settings_.engines.empty() ? "NULL" : settings_.engines,
                              session.Folders().programFolder.string());
    document_.SetPath(StartFile(services_.ui, args, settings_.lastFile));

    // The window: menus, the two bars, and the canvas under them.
    BuildMenus();
    BuildToolBars();
    canvas_ = new BoardCanvas(this, [this] { OnCanvasSized(); });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(toolBar_, 0, wxEXPAND);
    sizer->Add(navigationBar_, 0, wxEXPAND);
    sizer->Add(canvas_, 1, wxEXPAND);
    SetSizer(sizer);
    toolBar_->Show(settings_.toolBar);
    navigationBar_->Show(settings_.navigationBar);

    thickness_ = std::max(1, BarThickness(wxGetDisplaySize().x));
    const auto released = [this](DraggedBar bar, int position) { OnBarReleased(bar, position); };
    dragBars_[static_cast<int>(DraggedBar::Vertical)] =
        new SDragBar(canvas_, kVerticalBarId, DraggedBar::Vertical, released);
    dragBars_[static_cast<int>(DraggedBar::Upper)] =
        new SDragBar(canvas_, kUpperBarId, DraggedBar::Upper, released);
    dragBars_[static_cast<int>(DraggedBar::Lower)] =
        new SDragBar(canvas_, kLowerBarId, DraggedBar::Lower, released);

    cellSize_ = settings_.cellSize == -1 ? kDefaultCellSize : settings_.cellSize;

    CreateMoveList();
    CreateCommentWindows();
    RegisterCommands();
    SetUpPreferences();
    // The new game's side to move under the board, and the caption of the collection path
    // (empty while no file is named).
    files_->shown.SetSideToMoveText();
    files_->shown.UpdateCaption();
    Bind(wxEVT_CHAR_HOOK, &FrameWin::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &FrameWin::OnClose, this);
    Bind(wxEVT_ICONIZE, &FrameWin::OnIconize, this);
    Bind(EVT_APP_MESSAGE, &FrameWin::OnAppMessage, this);
    // The first load waits for the event loop, after the window is on the screen: it may ask
    // questions, which must never happen inside a paint.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        CallAfter([this] {
            OnCanvasSized();
            if (!firstLoadStarted_ && IsShown()) {
                firstLoadStarted_ = true;
                FirstLoad();
            }
        });
    });
    // The smallest window holds both tool bars and gives the comment windows room for their
    // edits; a stored rectangle smaller than that opens at it.
    const int editHeight = commentWindows_[kCommentPane]->LeastEditSize().y;
    SetMinClientSize(wxSize(wxDefaultCoord, toolBar_->GetBestSize().y +
                                                navigationBar_->GetBestSize().y +
                                                LeastCanvasHeight(thickness_, editHeight + 4)));
    KeepLeastSize(*this);
    PlaceWindow();
    wxFrame::Layout();
}

FrameWin::~FrameWin() {
    Shutdown();
}

// ---- Menus, bars, commands -------------------------------------------------------------------

void FrameWin::BuildMenus() {
    auto* bar = new wxMenuBar;
    const std::function<void(wxMenu*, const std::vector<MenuEntry>&)> fill =
        [&fill](wxMenu* menu, const std::vector<MenuEntry>& entries) {
            for (const MenuEntry& entry : entries) {
                if (entry.submenu.empty()) {
                    menu->Append(MenuItemId(entry.id), Text(MenuItemLabel(entry.label)));
                } else {
                    auto* sub = new wxMenu;
                    fill(sub, entry.submenu);
                    menu->AppendSubMenu(sub, Text(entry.label));
                }
            }
        };
    for (const Menu& menu : MainMenu()) {
        auto* items = new wxMenu;
        fill(items, menu.entries);
        bar->Append(items, Text(menu.title));
    }
    SetMenuBar(bar);
    // Keys that the toolkit cannot take as a shortcut of its own ("Left,  F11": two keys) are
    // never handed to it, which would only complain of them: they are shown beside the entry as
    // written. The frame's key handling runs every one of them.
    for (const int id : MenuCommandIds()) {
        const std::string_view label = MenuLabel(id);
        const std::size_t tab = label.find('\t');
        wxMenuItem* item = bar->FindItem(MenuItemId(id));
        if (tab == std::string_view::npos || item == nullptr)
            continue;
        const std::unique_ptr<wxAcceleratorEntry> own(item->GetAccel());
        if (own == nullptr)
            ShowMenuKeyText(*item, std::string(label.substr(tab + 1)));
    }
}

void FrameWin::BuildToolBars() {
    const auto make = [this](const std::vector<int>& buttons) {
        auto* bar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
        bar->SetToolBitmapSize(wxSize(kToolSize, kToolSize));
        PackToolBarTightly(*bar);
        for (const int id : buttons) {
            if (id == 0) {
                bar->AddSeparator();
            } else {
                const wxString tip = Text(ButtonTip(id));
                bar->AddTool(id, tip, ToolIcon(id, kToolSize), tip);
            }
        }
        bar->Realize();
        return bar;
    };
    toolBar_ = make(ToolBarButtons());
    navigationBar_ = make(NavigationBarButtons());
}

void FrameWin::RegisterCommands() {
    RegisterFileCommands();
    RegisterPictureCommands();
    RegisterNavigationCommands();
    RegisterCollectionCommands();
    RegisterBookmarkCommands();
    RegisterViewCommands();
    RegisterMouseCommands();
    RegisterEditCommands();
    RegisterEngineCommands();
    RegisterComposer();
    commands_.Add(kCmdExit, [this] { CallAfter([this] { Close(); }); });
    commands_.Add(kCmdAbout, [this] {
        if (services_.onAbout) {
            services_.onAbout();
        }
    });
    ProfileFile& profile = services_.session.Profile();
    commands_.Add(kCmdHelpContents,
                  [this] { OpenHelpContents(services_.ui, services_.session.Folders().helpPage); });
    commands_.Add(
        kCmdWebPage, [this] { OpenAddress("Web Page"); },
        [&profile] { return !WebAddress(profile, "Web Page").empty(); });
    commands_.Add(
        kCmdGameServer, [this] { OpenAddress("Game Server"); },
        [&profile] { return !WebAddress(profile, "Game Server").empty(); });

    // Every menu entry and button goes through the dispatcher, which refuses what is disabled;
    // menus and buttons show the same state.
    std::vector<int> ids = MenuCommandIds();
    for (int id = kRecentFileFirst + 1; id < kRecentFileEnd; ++id) {
        ids.push_back(id);
    }
    MakeCheckItems(ids);
    for (const int id : ids) {
        Bind(
            wxEVT_MENU, [this, id](wxCommandEvent&) { Dispatch(id); }, MenuItemId(id));
        Bind(
            wxEVT_UPDATE_UI,
            [this, id](wxUpdateUIEvent& event) {
                event.Enable(commands_.IsEnabled(id));
                if (const auto checked = commands_.IsChecked(id)) {
                    event.Check(*checked);
                }
                if (const auto label = commands_.Label(id)) {
                    event.SetText(Text(*label));
                }
            },
            MenuItemId(id));
    }
}

int MenuItemId(int commandId) {
    return commandId >= kRecentFileFirst && commandId < kRecentFileEnd
               ? kRecentFileMenuBase + (commandId - kRecentFileFirst)
               : commandId;
}

bool FrameWin::Dispatch(int id) {
    CommitComments();
    return commands_.Dispatch(id);
}

void FrameWin::OpenAddress(const char* key) {
    const std::string address = WebAddress(services_.session.Profile(), key);
    if (!address.empty()) {
        ShellOpenFile(services_.ui, address);
    }
}

void FrameWin::OnCharHook(wxKeyEvent& event) {
    const std::string key = ShortcutKeyName(event);
    const Accelerator* accelerator =
        key.empty() ? nullptr : FindAccelerator(ShortcutModifiers(event), key);
    wxWindow* focus = wxWindow::FindFocus();
    // Keys typed into another window, and select-all and cut typed into a text field, are that
    // window's own.
    const bool elsewhere = focus != nullptr && wxGetTopLevelParent(focus) != this;
    const bool inTextField = focus != nullptr && dynamic_cast<wxTextEntry*>(focus) != nullptr;
    if (accelerator == nullptr && !elsewhere && !inTextField && OnBoardKey(event)) {
        return; // the window's own keys: Escape, arrows, Delete, digits, the menu key
    }
    if (accelerator == nullptr || elsewhere || (accelerator->frameOnly && inTextField)) {
        event.Skip();
        return;
    }
    Dispatch(accelerator->id);
}

// ---- Placement, layout and painting ----------------------------------------------------------

void FrameWin::PlaceWindow() {
    const wxSize screen = wxGetDisplaySize();
    const FramePlacement placement = StartPlacement(settings_, screen.x, screen.y);
    // A rectangle left on a display that is gone is brought back onto one that is there.
    const PaneRect& r = placement.rect;
    const Rect32 shown = KeepOnDisplays({r.left, r.top, r.right, r.bottom}, DisplayAreas());
    SetWindowRect(*this, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top);
    normalRect_ = GetRect();
    KeepPlacementWhenShown(*this);
    // Moved or sized while neither maximised, minimised nor full screen, as the window manager has
    // told, the window keeps its rectangle for the settings: closed maximised, it opens maximised
    // over it next time; closed full screen, it opens at it.
    const auto followNormalRect = [this](wxEvent& event) {
        event.Skip();
        if (IsShown() && InNormalState(*this))
            normalRect_ = GetRect();
    };
    Bind(wxEVT_MOVE, followNormalRect);
    Bind(wxEVT_SIZE, followNormalRect);
    if (placement.maximised) {
        MaximiseWhenShown(*this);
    }
}

void FrameWin::OnCanvasSized() {
    if (IsIconized() || !IsShown() || canvas_ == nullptr) {
        return;
    }
    const wxRect client(canvas_->GetClientSize());
    const bool changed = client != lastClient_;
    lastClient_ = client;
    if (changed) {
        LayoutAndPaint();
    }
}

void FrameWin::LayoutAndPaint() {
    ++layoutRuns_;
    const wxSize size = canvas_->GetClientSize();
    LayoutInput input;
    input.client = {0, 0, size.x, size.y};
    input.barsHeight = 0; // the tool bars lie above the canvas
    input.thickness = thickness_;
    input.bars = settings_.bars;
    input.showPreComment = services_.session.Settings().showPreCommentWindow;
    input.square = cellSize_;
    layout_ = ComputePaneLayout(input);

    const auto place = [](SDragBar* bar, const PaneRect& r) {
        bar->SetSize(r.left, r.top, std::max(r.Width(), 1), std::max(r.Height(), 1));
        bar->Refresh();
    };
    place(dragBars_[static_cast<int>(DraggedBar::Vertical)], layout_.verticalBar);
    place(dragBars_[static_cast<int>(DraggedBar::Upper)], layout_.upperBar);
    place(dragBars_[static_cast<int>(DraggedBar::Lower)], layout_.lowerBar);
    dragBars_[static_cast<int>(DraggedBar::Upper)]->Show(input.showPreComment);
    PlaceCommentWindows();

    canvas_->EnsureBuffer();
    PaintBuffer();
    canvas_->Present();
}

void FrameWin::PaintBuffer() {
    SMemoryDC& buffer = canvas_->Buffer();
    const AppSettings& user = services_.session.Settings();
    const auto rect = [](const PaneRect& r) {
        return ImageRect{r.left, r.top, r.Width(), r.Height()};
    };
    const wxSize size = canvas_->GetClientSize();
    ClockSeededRandom noise;
    PaintFrameBackground(buffer, size.x, size.y, user.backgroundColour, user.gradedOption, noise);

    // The board in its frame, with the arrows of the current node and the texts around it.
    PaintBoardFrame();
    RepaintBoard();

    // The move-list pane and the two comment windows' places.
    RepaintMovePane();
    FillRect(buffer, rect(layout_.commentWindow), MakeColour(0xFF, 0xFF, 0xFF));
    if (user.showPreCommentWindow) {
        FillRect(buffer, rect(layout_.preCommentWindow), MakeColour(0xFF, 0xFF, 0xFF));
    }
}

SDynamic_Bitmap& FrameWin::BoardStrip() {
    if (strip_ && strip_->size() == cellSize_)
        return *strip_;
    const AppSettings& user = services_.session.Settings();
    if (!gridAttr_) {
        chessFont_.SetFont(user.model.chessFontType);
        gridAttr_ = std::make_unique<SGridAttr>(
            false, ChessFontSource{&chessFont_, services_.session.Folders().fontsFolder});
        gridAttr_->gridColour = user.gridColour;
        gridAttr_->borderColour = user.borderColour;
        gridAttr_->arrowColour = user.arrowColour;
        gridAttr_->CreatePens();
    }
    strip_ = std::make_unique<SDynamic_Bitmap>(*gridAttr_, cellSize_, false);
    gridAttr_->DrawPieceStrip(*strip_);
    return *strip_;
}

void FrameWin::OnBarReleased(DraggedBar bar, int position) {
    const wxSize size = canvas_->GetClientSize();
    const wxSize barSize = Bar(bar).GetSize();
    const auto proportion =
        ReleasedBarProportion(bar, position, PaneRect{0, 0, size.x, size.y}, 0,
                              bar == DraggedBar::Vertical ? barSize.x : barSize.y, thickness_);
    if (proportion) {
        float& stored = bar == DraggedBar::Vertical ? settings_.bars.vertical
                        : bar == DraggedBar::Upper  ? settings_.bars.upper
                                                    : settings_.bars.lower;
        stored = *proportion;
    }
    ClampBarProportions(settings_.bars, bar, services_.session.Settings().showPreCommentWindow);
    LayoutAndPaint();
}

void FrameWin::FirstLoad() {
    if (!document_.Path().empty()) {
        // An empty board stands on the screen while the start-up file is read, which may take
        // a while.
        if (layoutRuns_ > 0) {
            DrawBoard(ArrowOptions(), canvas_->Buffer(), BoardStrip(), Board{}, std::nullopt,
                      GetCurrentGame()->flipped != 0, false, layout_.boardX, layout_.boardY,
                      cellSize_, nullptr);
            canvas_->Present();
            canvas_->Update();
        }
        // A start-up file that cannot be read is not kept for the next run.
        if (!ReLoad(document_.Path())) {
            document_.SetPath({});
            RepaintBoard();
            ShowBoard();
        }
    }
    if (canvas_ != nullptr) {
        canvas_->SetFocus();
    }
}

// ---- Messages, minimising, closing -----------------------------------------------------------

void FrameWin::SetPreviewWindows(wxWindow* preview, wxWindow* storedPosition) {
    previewWindow_ = preview;
    storedPositionWindow_ = storedPosition;
}

void FrameWin::OnAppMessage(AppMessageEvent& event) {
    if (event.Message() == AppMessage::ChildClosed) {
        // The window is going away: compare its address only, never use it.
        const auto window = event.WParam();
        if (window == reinterpret_cast<std::intptr_t>(previewWindow_)) {
            previewWindow_ = nullptr;
        } else if (window == reinterpret_cast<std::intptr_t>(storedPositionWindow_)) {
            storedPositionWindow_ = nullptr;
        }
    } else if (event.Message() == AppMessage::ExportSelected) {
        Files().SaveAs(/*selectedOnly=*/true); // the games the collection window selected
    }
    OnCollectionMessage(event);
    edits_->OnAppMessage(event);
}

void FrameWin::OnIconize(wxIconizeEvent& event) {
    event.Skip();
    if (minimiseHook_) {
        minimiseHook_(event.IsIconized());
    }
}

void FrameWin::OnClose(wxCloseEvent& event) {
    CommitComments();
    if (event.CanVeto()) {
        const ClosingCollection closing{document_.Path(),
                                        [this] { return document_.HasUnsavedChanges(); },
                                        [this] { Dispatch(kCmdSave); }};
        if (!MayClose(services_.ui, closing)) {
            event.Veto();
            return;
        }
    }
    Shutdown();
    Destroy();
}

void FrameWin::Shutdown() {
    if (shutDown_) {
        return;
    }
    shutDown_ = true;
    // The analysis windows close first, keeping their placements for the settings.
    CloseEngineWindow();
    if (edits_)
        edits_->CloseExplorer();

    settings_.toolBar = toolBar_->IsShown();
    settings_.navigationBar = navigationBar_->IsShown();
    // The placement as the window has it: its show state and the rectangle it has when neither
    // maximised, minimised nor full screen. A window closed full screen opens as a normal window
    // at that rectangle: the window manager made it full screen, and the program itself has no
    // command to leave that state.
    if (IsMaximized()) {
        settings_.placement.showCmd = 3;
    } else if (IsIconized()) {
        settings_.placement.showCmd = 2;
    } else {
        settings_.placement.showCmd = 1;
        if (InNormalState(*this))
            normalRect_ = GetRect();
    }
    settings_.placement.left = normalRect_.x;
    settings_.placement.top = normalRect_.y;
    settings_.placement.right = normalRect_.x + normalRect_.width;
    settings_.placement.bottom = normalRect_.y + normalRect_.height;
    settings_.lastFile = document_.Path().string();
    settings_.cellSize = cellSize_;
    settings_.engines = WriteEngineList(engines_);
    AppSession& session = services_.session;
    WriteFrameSettings(session.Profile(), session.Settings().openLast, settings_);
}

} // namespace varnoth
