// app/ui/frame_edits.cpp: the main window's editing, annotation and header commands: the plain
// command objects over the shown collection with the dialogs they ask through, the move-list
// pane's scrolling they ask for, the diagram command's changing label and the square size.
#include "app/ui/frame_edits.h"

#include "analysis/eco_database.h"
#include "analysis/eco_resources.h"
#include "analysis/explorer_games.h"
#include "analysis/ui/explorer_window.h"
#include "app/core/app_session.h"
#include "app/core/command_table.h"
#include "app/core/context_menus.h"
#include "app/core/move_list_box.h"
#include "app/core/played_moves.h"
#include "app/core/preferences_apply.h"
#include "app/core/square_size.h"
#include "app/ui/board_canvas.h"
#include "app/ui/frame_files.h"
#include "app/ui/frame_win.h"
#include "dialogs/ui/find_dialog.h"
#include "dialogs/ui/game_details_dialog.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "support/ui_services.h"

#include <algorithm>
#include <wx/menu.h>

namespace varnoth {

namespace {

// Both callbacks capture the frame by reference, so they may only run while the frame lives. The
// find-dialog field starts null and is set to the FrameEdits object by its constructor.
AnnotationServices MakeAnnotationServices(FrameWin& frame, UiServices& ui) {
    AnnotationServices services{ui, {}, {}, nullptr};
    services.linesBelowShownMove = [&frame] {
        const SWnd* pane = frame.MoveList().Pane();
        if (pane == nullptr || pane->ShownLine() < 0)
            return -1;
        return pane->Rows() - 1 - (pane->ShownLine() - pane->FirstDrawnLine());
    };
    // The line count goes straight to the move list, so its sign picks the scroll direction.
    services.scrollPane = [&frame](int lines) { frame.MoveList().ScrollBy(lines); };
    return services;
}

// Each asker returns nullopt for any dialog answer other than IDOK, so a cancelled dialog leaves
// the header as it was.
ClassifyServices MakeClassifyServices(FrameWin& frame, UiServices& ui, AppSession& session) {
    ClassifyServices services{ui, {}, {}};
    services.askEvent = [&frame, &ui, &session]() -> std::optional<HeaderFields> {
        SDlgSetEvents dialog(&frame, session.Settings().dialogFontSize, &ui);
        if (dialog.DoModal() != IDOK)
            return std::nullopt;
        return dialog.strings;
    };
    services.askGameDetails =
        [&frame, &ui, &session](const HeaderFields& strings,
                                const std::string& extraTags) -> std::optional<HeaderFields> {
        // The dialog starts from the strings it is given, so the user edits the current header
        // fields rather than blank ones.
        SDlgGameDetails dialog(&frame, session.Settings().dialogFontSize, &extraTags, &ui);
        dialog.strings = strings;
        if (dialog.DoModal() != IDOK)
            return std::nullopt;
        return dialog.strings;
    };
    return services;
}

} // namespace

// FrameWin::Shown() dereferences files_, so the file commands must be registered before this
// object is built. The three command objects are initialised in their declaration order, all over
// that same selection.
FrameEdits::FrameEdits(FrameWin& owner)
    : frame(owner), annotations(owner.Shown(), MakeAnnotationServices(owner, owner.services_.ui)),
      branches(owner.Shown(), owner.services_.ui),
      classify(owner.Shown(),
               MakeClassifyServices(owner, owner.services_.ui, owner.services_.session)) {
    // The annotation commands open their comment search through this object's Open.
    annotations.Services().findDialog = this;
    // The model classifies openings with the program's built-in table.
    ModelContext& model = owner.services_.model;
    // A table is built and owned here only when the model has none. The destructor clears the
    // model's pointer only if it still points at this table, so a table installed elsewhere is
    // left alone.
    if (model.openings == nullptr) {
        ownOpenings_ =
            std::make_unique<EcoDatabase>(model, EcoTableResource(), EcoPositionIndexResource());
        model.openings = ownOpenings_.get();
    }
}

// Closing the Explorer first stores its placement while the settings are still reachable.
// findDialog_ is a weak reference, so it is null if the dialog is already gone. alive_ is released
// after this body runs, and from then on the windows' weak-pointer callbacks do nothing.
FrameEdits::~FrameEdits() {
    CloseExplorer();
    if (findDialog_)
        findDialog_->Destroy();
    ModelContext& model = frame.services_.model;
    if (ownOpenings_ && model.openings == ownOpenings_.get())
        model.openings = nullptr;
}

// The cast gives null when the model's table is not an EcoDatabase. The Explorer then gets no
// opening table.
EcoDatabase* FrameEdits::Openings() {
    return dynamic_cast<EcoDatabase*>(frame.services_.model.openings);
}

void FrameEdits::Register() {
    CommandTable& commands = frame.Commands();
    annotations.Register(commands);
    branches.Register(commands);
    classify.Register(commands);
    commands.Add(kCmdSizeUp, [this] { StepSquareSize(true); });
    commands.Add(kCmdSizeDown, [this] { StepSquareSize(false); });
    commands.Add(kCmdExplorerLaunch, [this] { LaunchExplorer(); });
    commands.Add(kCmdEngineLaunch, [this] { LaunchEngine(); });
    // Compose and Preferences stay disabled until SetComposer or SetPreferencesSheet supplies a
    // non-empty function.
    commands.Add(
        kCmdCompose, [this] { Compose(frame.Input(), frame.services_.ui, composer_); },
        [this] { return static_cast<bool>(composer_); });
    commands.Add(
        kCmdPreferences,
        [this] {
            // The sheet edits a copy of the settings, so nothing changes unless it returns a
            // choice.
            if (const auto chosen = preferencesSheet_(frame.services_.session.Settings()))
                TakePreferences(*chosen);
        },
        [this] { return static_cast<bool>(preferencesSheet_); });

    // The diagram command names what it will do for the current node when its menu opens.
    frame.Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
        // Skip lets other menu-open handlers run too. The label is rebuilt on every open because
        // it depends on the node shown at that moment.
        event.Skip();
        if (wxMenuBar* bar = frame.GetMenuBar()) {
            if (wxMenuItem* item = bar->FindItem(kCmdDiagram)) {
                const std::string label = annotations.DiagramLabel();
                item->SetItemLabel(wxString::FromUTF8(label.data(), label.size()));
            }
        }
    });
}

// SquareSizeUp and SquareSizeDown give nothing at the ends of their range, and then nothing
// changes. The new size is written both to the frame and to its settings. The repaint waits until
// a canvas exists and a first layout has run.
void FrameEdits::StepSquareSize(bool up) {
    const int size = frame.cellSize_;
    const std::optional<int> next = up ? SquareSizeUp(size) : SquareSizeDown(size);
    if (!next)
        return;
    frame.cellSize_ = *next;
    frame.settings_.cellSize = *next;
    if (frame.canvas_ != nullptr && frame.layoutRuns_ > 0)
        frame.LayoutAndPaint();
}

void FrameEdits::SetPreferencesSheet(
    std::function<std::optional<AppSettings>(const AppSettings&)> sheet) {
    preferencesSheet_ = std::move(sheet);
}

void FrameEdits::TakePreferences(const AppSettings& chosen) {
    // ApplyPreferences writes the choice into the session settings and reports what changed. The
    // steps below renew only what depends on those changes.
    AppSettings& settings = frame.services_.session.Settings();
    const PreferenceChanges changes = ApplyPreferences(settings, chosen);
    // The model reads its own copy of the settings it uses.
    ModelSettings& model = frame.services_.model.settings;
    const ModelSettings& taken = settings.model;
    model.pieceInitials = taken.pieceInitials;
    model.shortNotation = taken.shortNotation;
    model.badContinuation = taken.badContinuation;
    model.pgnExtensions = taken.pgnExtensions;
    model.pgnLongAlgebraic = taken.pgnLongAlgebraic;
    model.ecoByTransposition = taken.ecoByTransposition;
    model.fileViewer = taken.fileViewer;
    model.chessFontType = taken.chessFontType;

    // A strip or pen change reapplies the board settings. Only a strip change also refreshes the
    // two preview windows.
    if (changes.strip || changes.arrowPens)
        frame.ApplyBoardSettings();
    if (changes.strip) {
        for (wxWindow* preview : {frame.PreviewWindow(), frame.StoredPositionWindow()})
            if (preview != nullptr)
                preview->Refresh();
    }
    // When labels change, each bookmark's label and move number are rebuilt from its node.
    if (SGridFrame* game = frame.GetCurrentGame(); game != nullptr && changes.relabel) {
        for (SBookmarkDetails& bookmark : game->bookmarks)
            bookmark.label = game->GetMoveLabel(bookmark.node, &bookmark.moveNumber);
    }
    // The texts around the board are written in the border font.
    if (std::find(changes.fonts.begin(), changes.fonts.end(), FontRoleIndex::Border) !=
            changes.fonts.end() &&
        frame.files_)
        frame.files_->RenewSurroundFont();
    // The move list settings are reapplied every time. The flag tells them whether any font role
    // changed.
    frame.ApplyMoveListSettings(!changes.fonts.empty());
    frame.RefreshMovePane();
    if (frame.canvas_ != nullptr && frame.layoutRuns_ > 0)
        frame.LayoutAndPaint();
}

// onMenuNode wraps each action so it does nothing when no node was recorded for the menu.
// hasMenuNode enables the commands only when a node is recorded.
void FrameWin::RegisterEditCommands() {
    edits_ = std::make_unique<FrameEdits>(*this);
    edits_->Register();
    // The node menu's commands act on the move the menu was opened on.
    const auto onMenuNode = [this](std::function<void(NodeRef)> action) {
        return [this, action = std::move(action)] {
            if (menuNode_ != kNoNode)
                action(menuNode_);
        };
    };
    const auto hasMenuNode = [this] { return menuNode_ != kNoNode; };
    AnnotationCommands& notes = edits_->annotations;
    // The Remove Branch entry reaches the branch commands through edits_ when it is invoked. The
    // other entries call the annotation commands directly.
    const std::pair<int, std::function<void(NodeRef)>> nodeCommands[] = {
        {kCmdNodeResult, [&notes](NodeRef node) { notes.CmResult(node); }},
        {kCmdRateMove, [&notes](NodeRef node) { notes.RateMove(node); }},
        {kCmdPositionalAdvantage, [&notes](NodeRef node) { notes.RatePosition(node); }},
        {kCmdAddDiagram, [&notes](NodeRef node) { notes.SetDiagram(node, true); }},
        {kCmdRemoveDiagram, [&notes](NodeRef node) { notes.SetDiagram(node, false); }},
        {kCmdRemoveNodeComments, [&notes](NodeRef node) { notes.RemoveComments(node); }},
        {kCmdRemoveBranch, [this](NodeRef node) { edits_->branches.DeleteBranch(node, true); }},
        {kCmdMakePrimary, [&notes](NodeRef node) { notes.MakePrimary(node); }},
    };
    for (const auto& [id, action] : nodeCommands)
        commands_.Add(id, onMenuNode(action), hasMenuNode);
}

FrameEdits& FrameWin::Edits() {
    return *edits_;
}

// Only one search dialog exists at a time: a second request only brings the open one forward, and
// the text passed in is ignored.
void FrameEdits::Open(const std::string& text) {
    if (findDialog_) {
        findDialog_->Raise();
        return;
    }
    // The dialog may outlive these commands while the window closes: its callbacks look first.
    CommentFindCallbacks callbacks;
    // The callbacks hold weak pointers to alive_. After this object is destroyed, lock() fails and
    // a Find or a close does nothing. Closing keeps the match-case choice for the next search.
    callbacks.findNext = [alive = std::weak_ptr(alive_)](const CommentFindRequest& request) {
        if (const auto self = alive.lock())
            (*self)->annotations.FindNext(request.text, request.matchCase, request.down);
    };
    callbacks.closed = [alive = std::weak_ptr(alive_)](const CommentFindRequest& request) {
        if (const auto self = alive.lock())
            (*self)->annotations.Search().SetMatchCase(request.matchCase);
    };
    // The returned dialog is held by a wxWeakRef that becomes null when the window is destroyed.
    // The next Open then makes a new dialog.
    findDialog_ =
        OpenCommentFind(&frame, text, annotations.Search().MatchCase(),
                        frame.services_.session.Settings().dialogFontSize, std::move(callbacks));
}

} // namespace varnoth
