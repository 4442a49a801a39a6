// support/ui_services.h: the prompts that code below the windows raises (message boxes, the
// board selection and colour choosers). The application implements this interface with real
// dialogs; tests use UiServicesRecorder (support/ui_services_recorder.h), which never opens a
// window.
#pragma once

#include <array>
#include <cstdint>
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

    /// Asks for one row of the board selection chooser in mode (0 promotion piece, 1 game
    /// result, 2 move rating, 3 position assessment). True when the user accepted; result is
    /// then the row's code. Unless overridden, a promotion is asked through ChoosePromotion and
    /// the other modes are cancelled.
    virtual bool ChooseSelection(int mode, int& result) {
        return mode == 0 && ChoosePromotion(result);
    }

    /// The system colour chooser under caption, opened fully on colour (0x00BBGGRR) with the
    /// user's sixteen custom colours. True when the user accepted: colour is then the choice,
    /// and custom holds the custom colours as the user left them. Unless overridden, cancelled.
    virtual bool ChooseColour(std::uint32_t& colour, std::string_view caption,
                              std::array<std::uint32_t, 16>& custom) {
        (void)colour;
        (void)caption;
        (void)custom;
        return false;
    }
};

} // namespace varnoth
