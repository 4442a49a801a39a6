// app/ui/frame_edits.h: FrameEdits, what the main window keeps for its editing, annotation and
// analysis commands: the plain command objects over the shown collection (which the move-list
// pane's node menu also calls with its node), the opening table, and the Explorer window with its
// games database and placement.
#pragma once

#include "analysis/explorer_layout.h"
#include "app/core/annotation_commands.h"
#include "app/core/app_settings.h"
#include "app/core/branch_commands.h"
#include "app/core/classify_commands.h"
#include "app/core/compose_command.h"

#include <functional>
#include <memory>
#include <optional>
#include <wx/weakref.h>

namespace varnoth {

class AppMessageEvent;
class EcoDatabase;
class FrameWin;
class SDlgExplorer;
class SExplorerGames;
class SFindReplaceDialog;

class FrameEdits final : public CommentFindDialog {
  public:
    explicit FrameEdits(FrameWin& frame);
    ~FrameEdits() override;

    /// The comment search's dialog: opened modeless with text, or brought forward when open; each
    /// "Find" searches from the shown move.
    void Open(const std::string& text) override;

    /// Registers every command of the editing objects with the frame's command table.
    void Register();

    /// Size Up (up) or Size Down: the square size stepped, stored, and the board laid out and
    /// painted again at the new size.
    void StepSquareSize(bool up);

    /// The Explorer command: a new Explorer window following the shown position, unless one is
    /// following already (the user is told so).
    void LaunchExplorer();
    /// The open Explorer window, or null.
    SDlgExplorer* Explorer() const { return explorer_; }
    /// Closes the Explorer window, when one is open, keeping its placement.
    void CloseExplorer();

    /// The engine command's hooks: whether an engine analysis is running, and how one starts.
    /// Until they are set the command only tells whether one runs.
    void SetEngineLauncher(std::function<bool()> running, std::function<void()> launch);
    /// The engine command: tells the user when an engine is running, else starts one.
    void LaunchEngine();

    /// The preferences sheet: the preferences accepted on a copy of the settings now, or nothing
    /// when it was cancelled. The preferences command is enabled once it is set.
    void SetPreferencesSheet(std::function<std::optional<AppSettings>(const AppSettings&)> sheet);
    /// Takes chosen as the user's preferences (ApplyPreferences) and renews what depends on
    /// them: the model's settings, the board's strip and pens, the bookmark labels of the current
    /// game, and the window laid out and painted again.
    void TakePreferences(const AppSettings& chosen);

    /// The position composer; the Compose command is enabled once it is set.
    void SetComposer(AskComposition composer) { composer_ = std::move(composer); }

    /// The private messages of the Explorer (a continuation to play) and of the engine window (a
    /// line's first move to enter).
    void OnAppMessage(AppMessageEvent& event);

    FrameWin& frame;
    AnnotationCommands annotations;
    BranchCommands branches;
    ClassifyCommands classify;

  private:
    /// The opening table the model classifies with: the application's, or one of our own.
    EcoDatabase* Openings();
    /// The Explorer window went away: its placement is kept in the settings.
    void ExplorerClosed(const ExplorerPlacement& placement);

    std::unique_ptr<EcoDatabase> ownOpenings_;
    std::unique_ptr<SExplorerGames> explorerGames_;
    SDlgExplorer* explorer_ = nullptr;
    /// The open Explorer's placement, which its moves and its closing write.
    std::shared_ptr<ExplorerPlacement> explorerPlacement_;
    wxWeakRef<SFindReplaceDialog> findDialog_;
    /// Held while this object lives; windows that may outlive it look through weak pointers.
    std::shared_ptr<FrameEdits*> alive_ = std::make_shared<FrameEdits*>(this);
    std::function<bool()> engineRunning_;
    std::function<void()> launchEngine_;
    std::function<std::optional<AppSettings>(const AppSettings&)> preferencesSheet_;
    AskComposition composer_;
};

} // namespace varnoth
