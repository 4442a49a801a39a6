// app/ui/menu_key_text.cpp: key texts beside menu entries, on the toolkit's GTK menu items: the
// entry's own label and a second, dimmed label on the right share the item.
#include "app/ui/menu_key_text.h"

#include <wx/menuitem.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace varnoth {

#ifdef __WXGTK__
namespace {

// The widget name of the key label, by which it is found again.
constexpr const char* kKeyLabelName = "varnoth-menu-keys";

GtkWidget* KeyLabelOf(const wxMenuItem& item) {
    GtkWidget* widget = item.GetMenuItem();
    if (widget == nullptr || !GTK_IS_BIN(widget))
        return nullptr;
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget));
    if (child == nullptr || !GTK_IS_BOX(child))
        return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(child));
    GtkWidget* found = nullptr;
    for (GList* c = children; c != nullptr; c = c->next)
        if (g_strcmp0(gtk_widget_get_name(GTK_WIDGET(c->data)), kKeyLabelName) == 0)
            found = GTK_WIDGET(c->data);
    g_list_free(children);
    return found;
}

} // namespace

void ShowMenuKeyText(wxMenuItem& item, const std::string& keys) {
    GtkWidget* widget = item.GetMenuItem();
    if (widget == nullptr || !GTK_IS_BIN(widget))
        return;
    if (GtkWidget* shown = KeyLabelOf(item)) {
        gtk_label_set_text(GTK_LABEL(shown), keys.c_str());
        return;
    }
    // The entry's own label (with its mnemonic) moves into a row, the keys after it, pushed to
    // the right edge where the toolkit draws shortcut keys, dimmed as it draws them.
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(widget));
    if (label == nullptr || !GTK_IS_LABEL(label))
        return;
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    g_object_ref(label);
    gtk_container_remove(GTK_CONTAINER(widget), label);
    gtk_box_pack_start(GTK_BOX(row), label, TRUE, TRUE, 0);
    g_object_unref(label);
    GtkWidget* keyLabel = gtk_label_new(keys.c_str());
    gtk_widget_set_name(keyLabel, kKeyLabelName);
    gtk_widget_set_margin_start(keyLabel, 16);
    gtk_label_set_xalign(GTK_LABEL(keyLabel), 1.0f);
    gtk_widget_set_opacity(keyLabel, 0.55);
    gtk_box_pack_end(GTK_BOX(row), keyLabel, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(widget), row);
    gtk_widget_show_all(row);
}

std::string ShownMenuKeyText(const wxMenuItem& item) {
    GtkWidget* label = KeyLabelOf(item);
    return label != nullptr ? gtk_label_get_text(GTK_LABEL(label)) : "";
}
#else
void ShowMenuKeyText(wxMenuItem&, const std::string&) {}

std::string ShownMenuKeyText(const wxMenuItem&) {
    return {};
}
#endif

} // namespace varnoth
