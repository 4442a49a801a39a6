// app/core/close_questions.cpp: the questions asked on closing the main window.
#include "app/core/close_questions.h"

#include "game/loaded_collection.h"
#include "support/folders.h"
#include "support/str_format.h"
#include "support/ui_services.h"

namespace varnoth {

namespace {
constexpr const char* kCaption = "OnClose()";
}

bool HasUnsavedChanges(bool modified, bool arrowsChanged, int format) {
    // Changed arrows count only in the ECH format. Example: modified false and arrowsChanged true
    // in another format give false.
    return modified || (format == kFormatEch && arrowsChanged);
}

bool MayClose(UiServices& ui, const ClosingCollection& collection) {
    if (!collection.unsavedChanges()) {
        return true;
    }
    // An unnamed collection cannot be saved here, so the only choice is exit and lose the changes,
    // or stay.
    if (collection.path.empty()) {
        return ui.MessageBox("Unsaved changes will be lost.\r\nDo you wish to exit?", kCaption,
                             MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
    // For a read-only file or folder, saving is not offered, and the message says which of the two
    // blocks it.
    if (const WriteProtection protection = GetWriteProtection(collection.path);
        protection != WriteProtection::None) {
        const std::string file = "'" + collection.path.string() + "'";
        const std::string what = protection == WriteProtection::File
                                     ? "File " + file + " is marked as read-only"
                                     : "The folder of file " + file + " is read-only";
        return ui.MessageBox(what + " and there are unsaved changes.\n\nDo you wish to exit?",
                             kCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
    // Yes saves and then tests again, No exits without saving, and Cancel or any other result
    // keeps the window open.
    switch (ui.MessageBox("Save " + collection.path.string() + "?", kCaption,
                          MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        collection.save();
        // A save that failed or was abandoned leaves the changes: the window stays open.
        return !collection.unsavedChanges();
    case IDNO:
        return true;
    default:
        return false;
    }
}

} // namespace varnoth
