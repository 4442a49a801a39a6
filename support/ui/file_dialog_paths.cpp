// support/ui/file_dialog_paths.cpp: ChosenPaths, from the GTK file chooser below the dialog.
#include "support/ui/file_dialog_paths.h"

#include <wx/filedlg.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace varnoth {

std::vector<std::string> ChosenPaths(wxFileDialog& dialog) {
    std::vector<std::string> paths;
#ifdef __WXGTK__
    // The toolkit asks the chooser as here, but reads the names as UTF-8, making an empty text
    // of any other; the chooser itself gives the file system's bytes.
    if (GtkWidget* widget = dialog.GetHandle(); widget != nullptr && GTK_IS_FILE_CHOOSER(widget)) {
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(widget);
        if (dialog.HasFlag(wxFD_MULTIPLE)) {
            GSList* names = gtk_file_chooser_get_filenames(chooser);
            for (GSList* name = names; name != nullptr; name = name->next)
                paths.emplace_back(static_cast<const char*>(name->data));
            g_slist_free_full(names, g_free);
        } else if (gchar* name = gtk_file_chooser_get_filename(chooser)) {
            paths.emplace_back(name);
            g_free(name);
        }
        return paths;
    }
#endif
    wxArrayString chosen;
    if (dialog.HasFlag(wxFD_MULTIPLE))
        dialog.GetPaths(chosen);
    else
        chosen.push_back(dialog.GetPath());
    for (const wxString& path : chosen)
        paths.emplace_back(path.fn_str());
    return paths;
}

} // namespace varnoth
