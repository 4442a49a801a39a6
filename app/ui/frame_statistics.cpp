// app/ui/frame_statistics.cpp: the main window's side of the collection windows: it opens them
// from its collection commands and answers what they ask of it (the collection, its private
// messages, moving and exchanging games, the reorder and editing dialogs, the help box), keeping
// each view's placement in the settings.
#include "app/core/app_session.h"
#include "app/core/collection_commands.h"
#include "app/core/game_reorder.h"
#include "app/core/game_selection.h"
#include "app/ui/app_events.h"
#include "app/ui/frame_edits.h"
#include "app/ui/frame_win.h"
#include "app/ui/help_box.h"
#include "app/ui/varnoth_app.h"
#include "dialogs/core/dialog_font.h"
#include "dialogs/core/statistics_host.h"
#include "dialogs/ui/folders_window.h"
#include "dialogs/ui/option_dialogs.h"
#include "dialogs/ui/small_edit_dialogs.h"
#include "game/model_context.h"
#include "support/info_box_text.h"

#include <array>
#include <map>

namespace varnoth {

namespace {

/// The settings record that keeps the placement of a view.
WindowDimensions& DimensionsOf(AppSettings& settings, int mode) {
    switch (mode) {
    case kCollectionOpenings:
        return settings.resultsWindow;
    case kCollectionEvents:
        return settings.eventsWindow;
    case kCollectionPlayers:
        return settings.playersWindow;
    default:
        return settings.foldersWindow;
    }
}

StatisticsPlacement PlacementOf(const WindowDimensions& d) {
    StatisticsPlacement p;
    p.rect = {d.left, d.top, d.right, d.bottom};
    p.valid = d.valid != 0;
    p.widths = d.columnWidths;
    return p;
}

void StorePlacement(const StatisticsPlacement& p, WindowDimensions& d) {
    d.left = p.rect[0];
    d.top = p.rect[1];
    d.right = p.rect[2];
    d.bottom = p.rect[3];
    d.valid = p.valid ? 1 : 0;
    d.columnWidths = p.widths;
}

/// The main window as the collection windows' host, for as long as the first of them is open
/// (they are modal, one over the other).
class FrameStatisticsHost final : public StatisticsHost {
  public:
    FrameStatisticsHost(FrameWin& frame, AppSession& session, ModelContext& model)
        : frame_(frame), session_(session), model_(model) {
        for (int mode = 0; mode < 4; ++mode)
            placements_[mode] = PlacementOf(DimensionsOf(session_.Settings(), mode));
    }
    ~FrameStatisticsHost() override {
        for (int mode = 0; mode < 4; ++mode)
            StorePlacement(placements_[mode], DimensionsOf(session_.Settings(), mode));
    }

    /// Shows the top-level window of mode until it closes.
    void Open(int mode) {
        StatisticsView view(*this, nullptr, mode);
        Show(view, &frame_);
    }

    LoadedCollection& Collection() override { return frame_.Collection(); }

    void SendMessage(StatisticsMessage message, std::intptr_t wParam,
                     std::intptr_t lParam) override {
        AppMessageEvent event(ToAppMessage(message), wParam, lParam);
        event.SetEventObject(&frame_);
        frame_.ProcessWindowEvent(event);
    }

    void MoveGame(std::size_t index, int places) override {
        LoadedCollection& games = Collection();
        if (index < games.size() && varnoth::MoveGame(games, games[index], places))
            OrderChanged();
    }
    void SwapGames(std::size_t a, std::size_t b) override {
        LoadedCollection& games = Collection();
        if (a < games.size() && b < games.size() && varnoth::SwapGames(games, games[a], games[b]))
            OrderChanged();
    }
    void ReorderGames(int key, bool descending) override {
        frame_.CollectionCmds().ReorderGames(key, descending);
    }
    void SetModified() override {
        frame_.SetModified(true);
        frame_.Shown().UpdateCaption();
    }

    bool ChooseReorder(int& key, bool& descending) override {
        SDlgReorder dialog(Top(), FontSize());
        if (dialog.DoModal() != IDOK)
            return false;
        key = dialog.sortKey;
        descending = dialog.descending != 0;
        return true;
    }
    /// The main window's own game details dialog, with the game's extra tags.
    bool EditGameDetails(SGridFrame& game) override {
        return frame_.Edits().classify.EditGameDetails(game);
    }
    bool EditEventDetails(std::string& event, std::string& site, std::string& date) override {
        SDlgEditEventDetails dialog(Top(), FontSize(), SEvent(event, site, date));
        if (dialog.DoModal() != IDOK)
            return false;
        event = dialog.newEvent;
        site = dialog.newSite;
        date = dialog.newEventDate;
        return true;
    }
    bool EditPlayerName(std::string& name) override {
        SDlgEditPlayerName dialog(Top(), FontSize(), name);
        if (dialog.DoModal() != IDOK)
            return false;
        name = dialog.newName;
        return true;
    }
    void ShowErrorList() override {
        model_.readErrors.Display(model_.ui, model_.settings.tempDirectory, "Varnoth",
                                  model_.settings.fileViewer);
    }
    void ShowHelp() override {
        ShowHelpBox(Top(), session_, kTopicFolders, kTitleFolders, "SDynAbout3_Folders");
    }

    void RunNested(StatisticsView& view) override {
        const auto parent = windows_.find(view.parent);
        Show(view, parent != windows_.end() ? static_cast<wxWindow*>(parent->second) : &frame_);
    }
    void RequestClose(StatisticsView& view) override {
        if (const auto window = windows_.find(&view); window != windows_.end())
            window->second->RequestClose();
    }
    void Repaint(StatisticsView& view) override {
        if (const auto window = windows_.find(&view); window != windows_.end())
            window->second->Repaint();
    }

  private:
    void Show(StatisticsView& view, wxWindow* parent) {
        SDlgFolders window(parent, view, placements_[view.mode], FontSize());
        window.SetIcons(frame_.GetIcons());
        windows_[&view] = &window;
        window.DoModal();
        windows_.erase(&view);
    }
    /// The innermost collection window, which owns the dialogs it opens.
    wxWindow* Top() const {
        wxWindow* top = &frame_;
        for (const auto& [view, window] : windows_)
            if (window->IsModal() && window->IsEnabled())
                top = window;
        return top;
    }
    int FontSize() const { return ModalDialogFontSize(session_.Settings().dialogFontSize); }
    /// After games moved: the order is a change to save, and the caption's place is renewed.
    void OrderChanged() {
        frame_.SetModified(true);
        frame_.Shown().UpdateCaption();
    }

    FrameWin& frame_;
    AppSession& session_;
    ModelContext& model_;
    std::array<StatisticsPlacement, 4> placements_{};
    std::map<const StatisticsView*, SDlgFolders*> windows_;
};

} // namespace

void FrameWin::OpenCollectionWindow(int mode) {
    FrameStatisticsHost host(*this, services_.session, services_.model);
    host.Open(mode);
}

void FrameWin::OnCollectionChanged() {
    Shown().UpdateCaption();
    if (services_.session.Settings().showPlayers) {
        RepaintBoard();
        ShowBoard();
    }
}

} // namespace varnoth
