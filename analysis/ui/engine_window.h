// analysis/ui/engine_window.h: SDlgChessEngine, the modeless engine analysis window: one UCI
// engine's analysis of the main window's position (followed every 100 ms) or of a fixed FEN, its
// best lines, best move and counts, Pause/Resume, Stop/Restart and Exit, and a picked line handed
// to the main window. What it does is SEngineSession's; the window shows it.
#pragma once

#include "analysis/best_lines.h"
#include "analysis/engine_session.h"
#include "analysis/engine_window_layout.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <wx/dialog.h>
#include <wx/timer.h>

class wxButton;
class wxStaticText;
class wxTextCtrl;

namespace varnoth {

class SListBestMovesCtrl;
class UiServices;

/// What the analysis window needs from the application and the main window: what its session
/// needs, and the window's own font, placement and closing call. The references and pointers must
/// outlive the window.
struct EngineWindowServices : EngineSessionServices {
    explicit EngineWindowServices(UiServices& messages) : EngineSessionServices(messages) {}

    /// The dialog font: point size and face.
    int fontSize = 8;
    std::string fontFace;
    /// The window's saved placement, read when it opens and written when it closes.
    EnginePlacement* placement = nullptr;
    /// Called once the window has been destroyed, so that the main window forgets it.
    std::function<void()> onClosed;
};

class SDlgChessEngine : public wxDialog, private SEngineSessionView {
  public:
    /// The window, shown, over parent, placed where it was saved (brought onto a display that is
    /// there now). Allocate with new: it destroys itself when closed. StartEngine starts it.
    SDlgChessEngine(wxWindow* parent, EngineWindowServices services, EngineWindowSetup setup);
    ~SDlgChessEngine() override;

    /// Clears the display and starts a new engine and engine thread in place of any before;
    /// returns 1.
    int StartEngine();
    /// Pause/Resume: stops or continues the whole engine process.
    void CmPause();
    /// Stop/Restart: hands the engine over to be ended in the background (see EndEngine), or
    /// starts a new engine.
    void CmStop();
    /// Saves the placement and the column widths, then destroys the window at once; the engine
    /// is ended in the background.
    void OnCancel();
    /// Picks row as a double-click does: with several lines wanted, while following, the row's
    /// line goes to the main window.
    void PickRow(long row);
    /// One look at the main window's position and at the engine's reports (the timer calls it).
    void Poll();
    /// Handles one report of the engine thread.
    void HandleReport(const SEngineReport& report);

    /// This window or the main window was minimised (true) or restored: a running engine pauses
    /// and resumes with the restore that follows, however often either window reports them.
    void OwnerMinimised(bool minimised);
    /// Drops every call back to the main window, which is going away before this window.
    void ForgetOwner();

    /// Whether an engine thread is at work (not stopped, not ended, not given up).
    bool IsEngineRunning() const { return session_.IsEngineRunning(); }
    bool IsPaused() const { return session_.IsPaused(); }
    /// Stopped by the user, or ended by itself or given up: the window offers Restart.
    bool IsStopped() const { return session_.IsStopped(); }
    /// The engine's process id; 0 when none was started.
    int EngineProcessId() const { return session_.EngineProcessId(); }
    const SBestLines& Lines() const { return session_.Lines(); }
    SListBestMovesCtrl& List() { return *list_; }
    const std::string& EngineName() const { return session_.EngineName(); }

  private:
    // The session's view.
    void ShowLines() override;
    void ShowCaption(const std::string& caption) override;
    void ShowButtons(const SEngineButtons& buttons) override;
    void CloseSoon() override;
    bool FitsMovesColumn(std::string_view text) override;

    void ShowTexts();
    /// The width of the button column: the stop button's, with room for "Restart UCI".
    int ButtonWidth() const;
    void Layout_();
    void OnIconize(wxIconizeEvent& event);

    EngineWindowServices services_;
    SEngineSession session_;

    SListBestMovesCtrl* list_ = nullptr;
    // The least client area at which every control can be laid out.
    EngineWindowSize least_;
    wxStaticText* bestLabel_ = nullptr;
    wxTextCtrl* bestLine_ = nullptr;
    wxStaticText* nodes_ = nullptr;
    wxStaticText* time_ = nullptr;
    wxStaticText* hash_ = nullptr;
    wxStaticText* current_ = nullptr;
    wxStaticText* moveLabel_ = nullptr;
    wxButton* exit_ = nullptr;
    wxButton* stop_ = nullptr;
    wxButton* pause_ = nullptr;
    wxTimer timer_;
};

} // namespace varnoth
