// app/ui/tool_bar_style.cpp: PackToolBarTightly, a style sheet for the widgets of the tool bars
// that are named for it. The desktop theme pads a tool button by about six pixels on each side of
// its picture, which puts the last buttons of a bar of forty behind the overflow arrow at 1280
// pixels.
#include "app/ui/tool_bar_style.h"

#include <wx/toolbar.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace varnoth {

#ifdef __WXGTK__
namespace {

constexpr const char* kBarName = "varnoth-tool-bar";

constexpr const char* kStyle =
    "#varnoth-tool-bar, #varnoth-tool-bar toolbar { padding: 1px 2px; }\n"
    "#varnoth-tool-bar button { padding: 2px; min-width: 0; "
    "min-height: 0; }\n"
    "#varnoth-tool-bar separator { margin: 0 3px; }\n";

// The style sheet, for the whole screen once: a sheet given to one widget alone would not reach
// the buttons inside it.
void AddStyleOnce(GdkScreen* screen) {
    static GdkScreen* styled = nullptr;
    if (screen == nullptr || screen == styled)
        return;
    GtkCssProvider* provider = gtk_css_provider_new();
    if (gtk_css_provider_load_from_data(provider, kStyle, -1, nullptr))
        gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
    styled = screen;
}

} // namespace

void PackToolBarTightly(wxToolBar& bar) {
    GtkWidget* widget = bar.GetHandle();
    if (widget == nullptr)
        return;
    gtk_widget_set_name(widget, kBarName);
    AddStyleOnce(gtk_widget_get_screen(widget));
}

#else

void PackToolBarTightly(wxToolBar&) {}

#endif

} // namespace varnoth
