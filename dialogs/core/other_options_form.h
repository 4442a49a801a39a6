// dialogs/core/other_options_form.h: the " Other Options" preferences page without its window: the
// reading, notation and file options, the backup count with its range check, the viewer and RTF
// program paths, the piece characters and the dialog font size, which takes effect at once.
#pragma once

#include "dialogs/core/field_error.h"
#include "support/backups.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace varnoth {

/// Control ids of the page.
inline constexpr int kBackupFilesId = 450;
inline constexpr int kFileViewerId = 470;
inline constexpr int kFileViewerSelectId = 472;
inline constexpr int kRtfEditorId = 474;
inline constexpr int kRtfEditorSelectId = 476;
inline constexpr int kPieceCharactersId = 442;
inline constexpr int kDialogFontSizeId = 480;
inline constexpr int kLogInfoRepliesId = 436;
inline constexpr int kLoadAllGridsId = 438;

/// The caption of the message about a backup count outside its range (kBackupFilesMin ..
/// kBackupFilesMax).
inline constexpr const char* kIntegerValidationCaption = "Integer Number Validation";

/// What the page edits.
struct OtherOptionsValues {
    bool badContinuation = true;          ///< "Bad Continuation"
    bool shortNotation = false;           ///< "ShortNotation"
    bool pgnLongAlgebraic = false;        ///< "PGNLongAlgebraic"
    bool openLast = true;                 ///< "OpenLast"
    bool classicFileOpen = false;         ///< "Do ClassicFileOpen"
    bool ecoByTransposition = false;      ///< "ECOByTransposition"
    bool pgnExtensions = false;           ///< "PGNExtensions"
    std::string backupFiles = "120";      ///< "Backup Files" as typed
    std::string fileViewer;               ///< "FileViewer"
    std::string rtfEditor;                ///< "RTFEditor"
    std::string pieceInitials = "KQRBNP"; ///< "PieceInitials" as typed
    int dialogFontSize = 8;               ///< "DoModal_FontSize"
};

/// One check box of the page and the value it edits.
struct OtherOptionCheck {
    int control;
    std::string_view caption;
    bool OtherOptionsValues::*flag;
};

/// The page's seven check boxes, in the page's order.
std::span<const OtherOptionCheck> OtherOptionChecks();

/// The dialog font sizes the page offers, in the list's order.
inline constexpr std::array<int, 4> kDialogFontSizes = {8, 9, 10, 11};

/// The message of a backup count outside its range.
std::string BackupFilesMessage();

class OtherOptionsForm {
  public:
    /// Applies a dialog font size to the program at once.
    using ApplyFontSize = std::function<void(int size)>;

    /// The page over start; apply (may be empty) is called whenever the font size is chosen.
    OtherOptionsForm(const OtherOptionsValues& start, ApplyFontSize apply)
        : values_(start), apply_(std::move(apply)) {}

    OtherOptionsValues& Values() { return values_; }
    const OtherOptionsValues& Values() const { return values_; }

    /// The entry of the dialog font size now, or -1 when none offers it.
    int FontSizeSelection() const;
    /// The entry at index chosen (-1: none, which means 8): the size, held to 8..11, is stored
    /// and applied at once; a cancelled sheet keeps it.
    void SelectFontSize(int index);

    /// The page's values read back at Accept: the backup count in its range, or the error that
    /// names its control (the page then stays open with that edit focused).
    std::optional<FieldError> Accept(int& backupFiles) const;

  private:
    OtherOptionsValues values_;
    ApplyFontSize apply_;
};

} // namespace varnoth
