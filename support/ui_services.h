// support/ui_services.h: the prompts that code below the windows raises (message boxes and the
// promotion chooser). The application implements this interface with real dialogs; tests use
// UiServicesRecorder (support/ui_services_recorder.h), which never opens a window.
#pragma once

#include <string_view>

namespace varnoth {

// Message box styles and answers, with the values the program's callers pass and test.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_ICONSTOP = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_TASKMODAL = 0x2000;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

/// Threading: only the interface (GUI) thread calls these. They show modal windows, which the
/// toolkit allows on that thread alone; a worker thread that needs the user hands its question
/// to the interface thread instead.
class UiServices {
  public:
    virtual ~UiServices() = default;

    /// Shows text under caption and waits for the user. style combines the MB_ buttons and icon
    /// bits above. Returns the ID of the button pressed (IDOK for a plain box).
    virtual int MessageBox(std::string_view text, std::string_view caption, unsigned style) = 0;

    /// Asks for the piece a pawn promotes to. True when the user accepted; result is then
    /// 1 queen, 2 rook, 3 knight or 4 bishop. False when the chooser was cancelled.
    virtual bool ChoosePromotion(int& result) = 0;
};

} // namespace varnoth
