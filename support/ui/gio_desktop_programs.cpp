// support/ui/gio_desktop_programs.cpp: GIO's default programs, GTK's application chooser, and
// starting a program with a file or address.
#include "support/ui/gio_desktop_programs.h"

#include <array>
#include <fstream>
#include <gio/gio.h>
#include <gtk/gtk.h>
#include <wx/window.h>

namespace varnoth {

namespace {

// The bytes GIO looks at, beside the name, to tell a file's type.
constexpr std::size_t kSniffBytes = 4096;

std::optional<DesktopProgram> Wrap(GAppInfo* info) {
    if (info == nullptr) {
        return std::nullopt;
    }
    DesktopProgram program;
    const char* name = g_app_info_get_display_name(info);
    program.name = name != nullptr ? name : g_app_info_get_name(info);
    program.handle = std::shared_ptr<void>(info, [](void* p) { g_object_unref(p); });
    return program;
}

std::string TakeError(GError* error) {
    std::string text =
        error != nullptr && error->message != nullptr ? error->message : "unknown failure";
    if (error != nullptr) {
        g_error_free(error);
    }
    return text;
}

} // namespace

std::string GioDesktopPrograms::ContentType(const std::string& target) {
    if (IsWebAddress(target)) {
        return "x-scheme-handler/" + target.substr(0, target.find(':'));
    }
    std::array<char, kSniffBytes> bytes{};
    std::ifstream in(target, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const auto size = static_cast<gsize>(in.gcount());
    gchar* type = g_content_type_guess(
        target.c_str(), reinterpret_cast<const guchar*>(bytes.data()), size, nullptr);
    std::string result = type != nullptr ? type : "application/octet-stream";
    g_free(type);
    return result;
}

std::optional<DesktopProgram> GioDesktopPrograms::DefaultFor(const std::string& target) {
    if (IsWebAddress(target)) {
        const std::string scheme = target.substr(0, target.find(':'));
        return Wrap(g_app_info_get_default_for_uri_scheme(scheme.c_str()));
    }
    return Wrap(g_app_info_get_default_for_type(ContentType(target).c_str(), FALSE));
}

std::optional<DesktopProgram> GioDesktopPrograms::Choose(const std::string& target) {
    GtkWindow* parent = nullptr;
    if (wxWindow* window = parent_ ? parent_() : nullptr) {
        GtkWidget* top = gtk_widget_get_toplevel(window->GetHandle());
        if (GTK_IS_WINDOW(top)) {
            parent = GTK_WINDOW(top);
        }
    }
    GtkWidget* dialog = nullptr;
    if (IsWebAddress(target)) {
        dialog = gtk_app_chooser_dialog_new_for_content_type(parent, GTK_DIALOG_MODAL,
                                                             ContentType(target).c_str());
    } else {
        GFile* file = g_file_new_for_path(target.c_str());
        dialog = gtk_app_chooser_dialog_new(parent, GTK_DIALOG_MODAL, file);
        g_object_unref(file);
    }
    std::optional<DesktopProgram> chosen;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK) {
        chosen = Wrap(gtk_app_chooser_get_app_info(GTK_APP_CHOOSER(dialog)));
    }
    gtk_widget_destroy(dialog);
    return chosen;
}

std::string GioDesktopPrograms::Start(const DesktopProgram& program, const std::string& target) {
    auto* info = static_cast<GAppInfo*>(program.handle.get());
    if (info == nullptr) {
        return "no program";
    }
    // GIO starts a desktop program through a helper that runs it later, so that a program file
    // that is not there would go unnoticed: it is looked for first. The program is the first
    // word of the command line as the launch reads it, quotes removed: GIO's own name for it
    // keeps the quotes of a quoted path and ends at its first blank. A command line that cannot
    // be read is left to the launch, which says why.
    if (const char* commandLine = g_app_info_get_commandline(info); commandLine != nullptr) {
        gchar** words = nullptr;
        if (g_shell_parse_argv(commandLine, nullptr, &words, nullptr)) {
            const std::string program = words[0];
            g_strfreev(words);
            gchar* found = g_find_program_in_path(program.c_str());
            if (found == nullptr) {
                return "The program '" + program + "' was not found.";
            }
            g_free(found);
        }
    }
    GdkAppLaunchContext* context = nullptr;
    if (GdkDisplay* display = gdk_display_get_default()) {
        context = gdk_display_get_app_launch_context(display);
    }
    GError* error = nullptr;
    gboolean started = FALSE;
    if (IsWebAddress(target)) {
        GList uris{};
        uris.data = const_cast<char*>(target.c_str());
        started = g_app_info_launch_uris(info, &uris, G_APP_LAUNCH_CONTEXT(context), &error);
    } else {
        GFile* file = g_file_new_for_path(target.c_str());
        GList files{};
        files.data = file;
        started = g_app_info_launch(info, &files, G_APP_LAUNCH_CONTEXT(context), &error);
        g_object_unref(file);
    }
    if (context != nullptr) {
        g_object_unref(context);
    }
    return started ? std::string() : TakeError(error);
}

} // namespace varnoth
