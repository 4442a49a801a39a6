// app/ui/frame_dialogs.cpp: the main window's command dialogs: those it was given, or the
// program's own, with the two text-import modes placed where the settings last saw them.
#include "app/core/app_session.h"
#include "app/ui/frame_win.h"
#include "app/ui/program_dialogs.h"

namespace varnoth {

namespace {

// Where one text-import mode was last, kept in the record the settings store.
ImportPlacement PlacementIn(ImportRectRecord& record, bool& valid) {
    return ImportPlacement{
        [&record, &valid]() -> std::optional<DialogRect> {
            if (!valid)
                return std::nullopt;
            return DialogRect{record.left, record.top, record.right, record.bottom};
        },
        [&record, &valid](const DialogRect& rect) {
            record = ImportRectRecord{rect.left, rect.top, rect.right, rect.bottom};
            valid = true;
        }};
}

} // namespace

CommandDialogs& FrameWin::Dialogs() {
    if (services_.dialogs != nullptr)
        return *services_.dialogs;
    if (!ownDialogs_) {
        std::array<ImportPlacement, 2> placements;
        placements[kImportFen] = PlacementIn(settings_.fenImport, settings_.fenImportValid);
        placements[kImportPgn] = PlacementIn(settings_.pgnImport, settings_.pgnImportValid);
        ownDialogs_ = std::make_unique<ProgramDialogs>(
            this, [this] { return services_.session.Settings().dialogFontSize; }, services_.model,
            services_.ui, std::move(placements));
    }
    return *ownDialogs_;
}

} // namespace varnoth
