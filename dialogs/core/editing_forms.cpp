// dialogs/core/editing_forms.cpp: the tables of the small editing dialogs and their checks.
#include "dialogs/core/editing_forms.h"

namespace varnoth {

namespace {

using F = SSGFDetails;

// The edits are in the dialog's order, not in field order, and their labels need not match the
// field names: Site shows as "Place" and GameComment as "Description".
constexpr std::array<HeaderEdit, 16> kGameDetails = {{
    {1261, "White", F::White},
    {1260, "Black", F::Black},
    {1269, "White ELO", F::WhiteELO},
    {1268, "Black ELO", F::BlackELO},
    {1274, "Event", F::Event},
    {1262, "Place", F::Site},
    {1264, "Date", F::Date},
    {1280, "Event Date", F::EventDate},
    {1276, "Round", F::Round},
    {1277, "Board", F::Board},
    {1263, "Result", F::Result},
    {1278, "Time Control", F::TimeControl},
    {1272, "ECO", F::ECO},
    {1270, "Opening", F::Opening},
    {1265, "Annotated by", F::Annotator},
    {1267, "Description", F::GameComment},
}};

// The collection's event edits use their own control ids, even though they show the same three
// fields the game dialog labels Event, Event Date and Place.
constexpr std::array<HeaderEdit, 3> kSetEvents = {{
    {1150, "Event", F::Event},
    {1160, "Event Date", F::EventDate},
    {1161, "Place", F::Site},
}};

using E = PGNExportOptions;

// Each flag is a pointer to a member of PGNExportOptions, so one loop can read or set any option
// through options.*flag.
constexpr std::array<PgnExportCheck, 4> kExportChecks = {{
    {3108, "Include variations", &E::includeVariations},
    {3114, "Use '!?' in place of NAG ( strictly, not PGN. )", &E::glyphs},
    {3120, "Preview", &E::preview},
    {3116, "Include Varnoth '%' PGN extensions", &E::extensions},
}};

// The list position is the format value. The control ids are not in that order (3106 comes before
// 3104), so the value cannot be worked out from an id.
constexpr std::array<PgnExportFormat, 4> kExportFormats = {{
    {3102, "Short algebraic ( PGN )"},
    {3103, "Long algebraic"},
    {3106, "Short with columned main line moves"},
    {3104, "Long with columned main line moves"},
}};

// The row number of each key is the sort key the reorder dialog passes on, so the order here must
// not change.
constexpr std::array<std::string_view, 6> kReorderKeys = {"ECO",          "Opening", "White Player",
                                                          "Black Player", "Date",    "Event"};

} // namespace

// Slot i receives field i, cast from the loop index. This relies on the Field values running
// contiguously from 0 to kCount - 1.
HeaderStrings HeaderStringsOf(const SSGFDetails& header) {
    HeaderStrings strings;
    for (int f = 0; f < SSGFDetails::kCount; ++f) {
        strings[static_cast<std::size_t>(f)] = header[static_cast<SSGFDetails::Field>(f)];
    }
    return strings;
}

std::span<const HeaderEdit> GameDetailsEdits() {
    return kGameDetails;
}

std::span<const HeaderEdit> SetEventsEdits() {
    return kSetEvents;
}

// The error starts out empty, so CheckNumberField always records a failure here. " 42 " sets
// moveNumber to 42, while "10000" or "4a" return an error naming kMoveNumberId.
std::optional<FieldError> MoveToForm::Accept() {
    std::optional<FieldError> error;
    if (const auto value = CheckNumberField(text, kMoveNumberId, 0, kMaxMoveNumber, error)) {
        moveNumber = *value;
    }
    return error;
}

std::span<const PgnExportCheck> PgnExportChecks() {
    return kExportChecks;
}

std::span<const PgnExportFormat> PgnExportFormats() {
    return kExportFormats;
}

// The walk follows next() from first until kNoNode. A first of kNoNode returns false without
// touching any node.
bool MainLineHasBranches(const SGridFrame& game, NodeRef first) {
    for (NodeRef ref = first; ref != kNoNode; ref = game.Node(ref).next()) {
        if (game.Node(ref).hasBranches()) {
            return true;
        }
    }
    return false;
}

std::span<const std::string_view> ReorderKeys() {
    return kReorderKeys;
}

} // namespace varnoth
