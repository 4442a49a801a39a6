// dialogs/core/editing_forms.h: the small editing dialogs without their windows: which edit shows
// which header string, the options of the PGN export and their controls, the move number field,
// and the sort keys of the reorder dialog.
#pragma once

#include "dialogs/core/field_error.h"
#include "game/game_header.h"
#include "game/game_record.h"
#include "game/model_settings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace varnoth {

/// A game's sixteen header strings in their fixed order (SSGFDetails::Field).
using HeaderStrings = std::array<std::string, SSGFDetails::kCount>;

HeaderStrings HeaderStringsOf(const SSGFDetails& header);

/// An edit of a dialog, its label and the header string it shows.
struct HeaderEdit {
    int control;
    std::string_view label;
    SSGFDetails::Field field;
};

/// The game information dialog's edits, one per header string.
std::span<const HeaderEdit> GameDetailsEdits();
/// The game information dialog's read-only field of the extra PGN tags.
inline constexpr int kExtraTagsId = 1210;

/// The three edits of the event information for the whole collection.
std::span<const HeaderEdit> SetEventsEdits();

/// The move number field of the go-to-move dialog: a move number from 0 to kMaxMoveNumber.
inline constexpr int kMoveNumberId = 2822;
inline constexpr std::uint32_t kMaxMoveNumber = 9999;

struct MoveToForm {
    std::string text = "0";
    std::uint32_t moveNumber = 0;

    /// Takes the typed number; an error names the field and leaves moveNumber as it was.
    std::optional<FieldError> Accept();
};

/// A check box of the PGN export dialog and the option it sets.
struct PgnExportCheck {
    int control;
    std::string_view caption;
    std::int32_t PGNExportOptions::*flag;
};

std::span<const PgnExportCheck> PgnExportChecks();

/// The move formats' radio buttons in the order of their values 0..3.
struct PgnExportFormat {
    int control;
    std::string_view caption;
};
std::span<const PgnExportFormat> PgnExportFormats();

inline constexpr int kIncludeVariationsId = 3108;

/// True when a node of the main line from first on (along the first-child links) has side lines;
/// without one the export has no variations to include.
bool MainLineHasBranches(const SGridFrame& game, NodeRef first);

/// The reorder dialog's sort keys, as the list shows them (the key is the row number).
std::span<const std::string_view> ReorderKeys();
inline constexpr int kReorderListId = 2510;
inline constexpr int kReorderDescendingId = 2520;

} // namespace varnoth
