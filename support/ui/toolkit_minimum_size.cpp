// support/ui/toolkit_minimum_size.cpp: a widget's minimum size asked of GTK.
#include "support/ui/toolkit_minimum_size.h"

#include <wx/window.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace varnoth {

#ifdef __WXGTK__

wxSize ToolkitMinimumSize(const wxWindow& window) {
    auto* widget = static_cast<GtkWidget*>(window.GetHandle());
    if (widget == nullptr)
        return {0, 0};
    // The toolkit's wrapper asks for the size it last gave the widget; the widget's own minimum
    // is measured without that request, which is then put back.
    int width = -1;
    int height = -1;
    gtk_widget_get_size_request(widget, &width, &height);
    gtk_widget_set_size_request(widget, -1, -1);
    GtkRequisition minimum{0, 0};
    gtk_widget_get_preferred_size(widget, &minimum, nullptr);
    gtk_widget_set_size_request(widget, width, height);
    return {minimum.width, minimum.height};
}

#else

wxSize ToolkitMinimumSize(const wxWindow&) {
    return {0, 0};
}

#endif

} // namespace varnoth
