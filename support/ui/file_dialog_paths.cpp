// support/ui/file_dialog_paths.cpp: ChosenPaths and ListNamesThatAreNotUtf8, from the GTK file
// chooser below the dialog.
#include "support/ui/file_dialog_paths.h"

#include <wx/filedlg.h>

#ifdef __WXGTK__
#include <algorithm>
#include <fnmatch.h>
#include <gtk/gtk.h>
#include <utility>
#endif

namespace varnoth {

#ifdef __WXGTK__
namespace {

using Patterns = std::vector<std::string>;

/// The name patterns of filter, as it was given them.
Patterns PatternsOf(GtkFileFilter* filter) {
    Patterns patterns;
    GVariant* rules = gtk_file_filter_to_gvariant(filter); // (sa(us)): name, then (kind, text)
    GVariant* list = g_variant_get_child_value(rules, 1);
    GVariantIter iter;
    g_variant_iter_init(&iter, list);
    guint32 kind = 0;
    const gchar* text = nullptr;
    while (g_variant_iter_next(&iter, "(u&s)", &kind, &text))
        if (kind == 0) // a name pattern; 1 is a type
            patterns.emplace_back(text);
    g_variant_unref(list);
    g_variant_unref(rules);
    return patterns;
}

/// Whether the file's name is not UTF-8 and its bytes match one of the patterns; a UTF-8 name
/// is left to the filter's own rules, which match the name shown.
gboolean MatchesNameBytes(const GtkFileFilterInfo* info, gpointer data) {
    if (info->filename == nullptr)
        return FALSE;
    gchar* name = g_path_get_basename(info->filename);
    const Patterns& patterns = *static_cast<const Patterns*>(data);
    const bool match = !g_utf8_validate(name, -1, nullptr) &&
                       std::any_of(patterns.begin(), patterns.end(), [name](const std::string& p) {
                           return fnmatch(p.c_str(), name, 0) == 0;
                       });
    g_free(name);
    return match ? TRUE : FALSE;
}

} // namespace
#endif

void ListNamesThatAreNotUtf8([[maybe_unused]] wxFileDialog& dialog) {
#ifdef __WXGTK__
    GtkWidget* widget = dialog.GetHandle();
    if (widget == nullptr || !GTK_IS_FILE_CHOOSER(widget))
        return;
    GSList* filters = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(widget));
    for (GSList* f = filters; f != nullptr; f = f->next) {
        GtkFileFilter* filter = GTK_FILE_FILTER(f->data);
        Patterns patterns = PatternsOf(filter);
        if (patterns.empty())
            continue;
        gtk_file_filter_add_custom(filter, GTK_FILE_FILTER_FILENAME, MatchesNameBytes,
                                   new Patterns(std::move(patterns)),
                                   [](gpointer data) { delete static_cast<Patterns*>(data); });
    }
    g_slist_free(filters);
#endif
}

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
