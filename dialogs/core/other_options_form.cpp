// dialogs/core/other_options_form.cpp: the other options' check boxes, font size list and backup
// count check.
#include "dialogs/core/other_options_form.h"

#include "support/str_format.h"

#include <algorithm>

namespace varnoth {

namespace {

using V = OtherOptionsValues;

// These are the seven boxes in the page's order. Their control ids are not ascending, so the page
// order comes from this table.
constexpr std::array<OtherOptionCheck, 7> kChecks = {{
    {444, "Copy bad PGN continuation strings as game comments", &V::badContinuation},
    {420, "Use PGN short notation in game tree window", &V::shortNotation},
    {452, "Save files in PGN long algebraic notation", &V::pgnLongAlgebraic},
    {422, "On startup open with last game viewed", &V::openLast},
    {424, "Use classic style dialogs for file open / save in place of the newer explorer style",
     &V::classicFileOpen},
    {426, "Evaluate ECO classifications by transposition ( otherwise by move order )",
     &V::ecoByTransposition},
    {448, "Enable PGN Extensions", &V::pgnExtensions},
}};

} // namespace

std::span<const OtherOptionCheck> OtherOptionChecks() {
    return kChecks;
}

// The range in the text comes from kBackupFilesMin and kBackupFilesMax, so it matches the check
// Accept makes.
std::string BackupFilesMessage() {
    return strformat("Please enter a value between %d and %d", static_cast<int>(kBackupFilesMin),
                     static_cast<int>(kBackupFilesMax));
}

// The search is linear over the offered sizes. A stored size the list does not offer, such as 7 or
// 12, gives -1.
int OtherOptionsForm::FontSizeSelection() const {
    const auto found =
        std::find(kDialogFontSizes.begin(), kDialogFontSizes.end(), values_.dialogFontSize);
    return found == kDialogFontSizes.end() ? -1
                                           : static_cast<int>(found - kDialogFontSizes.begin());
}

// The index is clamped into the list: -1 selects 8, and 9 selects 11. apply_ runs on every call,
// even when the size is unchanged, and an empty apply_ is skipped.
void OtherOptionsForm::SelectFontSize(int index) {
    const int last = static_cast<int>(kDialogFontSizes.size()) - 1;
    values_.dialogFontSize = kDialogFontSizes[static_cast<std::size_t>(std::clamp(index, 0, last))];
    if (apply_)
        apply_(values_.dialogFontSize);
}

// backupFiles is written only on success, so a failed check leaves the caller's count as it was.
// The typed text in values_ is not changed.
std::optional<FieldError> OtherOptionsForm::Accept(int& backupFiles) const {
    const std::optional<std::uint32_t> count =
        ParseNumberField(values_.backupFiles, kBackupFilesMin, kBackupFilesMax);
    if (!count)
        return FieldError{kBackupFilesId, BackupFilesMessage()};
    backupFiles = static_cast<int>(*count);
    return std::nullopt;
}

} // namespace varnoth
