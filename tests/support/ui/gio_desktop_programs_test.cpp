// tests/support/ui/gio_desktop_programs_test.cpp: the desktop's programs through GIO and GTK: the
// content types files and addresses are looked up by, the "open with" chooser (shown on the
// display and ended from code), and starting a program that is there, one whose path is quoted
// and one that is not.
#include "support/ui/gio_desktop_programs.h"
#include "tests/support/scratch_folder.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <iterator>
#include <string>
#include <thread>

namespace varnoth {
namespace {

TEST(GioDesktopPrograms, FilesAreLookedUpByTheirContentTypeAndAddressesByScheme) {
    testing::ScratchFolder folder;
    struct Case {
        const char* name;
        const char* text;
        const char* type;
    };
    const Case cases[] = {
        {"games.pgn", "[Event \"Club\"]\r\n\r\n1. e4 *\r\n", "application/vnd.chess-pgn"},
        {"help.html", "<!DOCTYPE html><html></html>", "text/html"},
        {"games.rtf", "{\\rtf1\\ansi }", "application/rtf"},
        {"errors.txt", "Line 1: no move\r\n", "text/plain"},
    };
    for (const Case& c : cases) {
        std::ofstream(folder / c.name, std::ios::binary) << c.text;
        EXPECT_EQ(GioDesktopPrograms::ContentType((folder / c.name).string()), c.type) << c.name;
    }
    EXPECT_EQ(GioDesktopPrograms::ContentType("https://example.org/x"), "x-scheme-handler/https");
    EXPECT_EQ(GioDesktopPrograms::ContentType("http://example.org/x"), "x-scheme-handler/http");
}

/// What the code that ends the chooser saw of it.
struct ChooserSeen {
    int ticks = 0;
    int shownAt = -1;
    std::string contentType;
    std::string screenshot; // where to save a picture of it; empty for none
};

/// Runs inside the chooser's own loop: finds the chooser, lets it draw, pictures it when asked,
/// and cancels it.
gboolean EndChooser(gpointer data) {
    auto& seen = *static_cast<ChooserSeen*>(data);
    ++seen.ticks;
    GtkWidget* chooser = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w != nullptr; w = w->next) {
        if (GTK_IS_APP_CHOOSER_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data))) {
            chooser = GTK_WIDGET(w->data);
        }
    }
    g_list_free(windows);
    if (chooser == nullptr) {
        return G_SOURCE_CONTINUE;
    }
    if (seen.shownAt < 0) {
        seen.shownAt = seen.ticks;
        gchar* type = gtk_app_chooser_get_content_type(GTK_APP_CHOOSER(chooser));
        seen.contentType = type != nullptr ? type : "";
        g_free(type);
    }
    if (seen.ticks - seen.shownAt < 20) {
        return G_SOURCE_CONTINUE; // a moment to lay out and draw
    }
    if (!seen.screenshot.empty()) {
        GdkWindow* window = gtk_widget_get_window(chooser);
        GdkPixbuf* picture = gdk_pixbuf_get_from_window(window, 0, 0, gdk_window_get_width(window),
                                                        gdk_window_get_height(window));
        if (picture != nullptr) {
            gdk_pixbuf_save(picture, seen.screenshot.c_str(), "png", nullptr, nullptr);
            g_object_unref(picture);
        }
    }
    gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
    return G_SOURCE_REMOVE;
}

TEST(GioDesktopPrograms, TheChooserOffersProgramsForTheFilesTypeAndCancelPicksNone) {
    testing::ScratchFolder folder;
    const std::string file = (folder / "games.pgn").string();
    std::ofstream(file) << "[Event \"Club\"]\r\n\r\n1. e4 *\r\n";
    ChooserSeen seen;
    // With VARNOTH_SCREENSHOTS set to a folder, the chooser is saved there as app-chooser.png.
    if (const char* shots = std::getenv("VARNOTH_SCREENSHOTS")) {
        seen.screenshot = std::string(shots) + "/app-chooser.png";
    }
    g_timeout_add(25, EndChooser, &seen);
    GioDesktopPrograms programs;
    EXPECT_FALSE(programs.Choose(file).has_value());
    EXPECT_GE(seen.shownAt, 0);
    EXPECT_EQ(seen.contentType, GioDesktopPrograms::ContentType(file));
}

TEST(GioDesktopPrograms, StartingSaysWhyAProgramDidNotStart) {
    testing::ScratchFolder folder;
    const std::string file = (folder / "errors.txt").string();
    std::ofstream(file) << "x";
    const auto program = [](const char* commandLine, const char* name) {
        GAppInfo* info =
            g_app_info_create_from_commandline(commandLine, name, G_APP_INFO_CREATE_NONE, nullptr);
        return DesktopProgram{name, std::shared_ptr<void>(info, g_object_unref)};
    };
    GioDesktopPrograms programs;
    EXPECT_EQ(programs.Start(program("true", "Anything"), file), "");
    // A program file that is not there, and a command line the desktop cannot read.
    EXPECT_EQ(programs.Start(program("/nonexistent/varnoth-viewer", "Missing viewer"), file),
              "The program '/nonexistent/varnoth-viewer' was not found.");
    const std::string failure = programs.Start(program("true \"unclosed", "Broken viewer"), file);
    EXPECT_NE(failure.find("unclosed"), std::string::npos) << failure;
}

TEST(GioDesktopPrograms, AProgramWhosePathIsQuotedIsStarted) {
    testing::ScratchFolder folder;
    const std::string file = (folder / "errors.txt").string();
    std::ofstream(file) << "x";
    // A viewer in a folder whose name holds a blank, which a desktop entry quotes.
    const std::filesystem::path viewer = folder / "my viewer" / "view";
    std::filesystem::create_directories(viewer.parent_path());
    const std::filesystem::path seen = folder / "seen.txt";
    std::ofstream(viewer) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << seen.string()
                          << ".part' && mv '" << seen.string() << ".part' '" << seen.string()
                          << "'\n";
    std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
    const std::string commandLine = "\"" + viewer.string() + "\" %f";
    GAppInfo* info = g_app_info_create_from_commandline(commandLine.c_str(), "Quoted viewer",
                                                        G_APP_INFO_CREATE_NONE, nullptr);
    ASSERT_NE(info, nullptr);
    GioDesktopPrograms programs;
    EXPECT_EQ(
        programs.Start(DesktopProgram{"Quoted viewer", std::shared_ptr<void>(info, g_object_unref)},
                       file),
        "");
    // The launch runs the viewer later: it is waited for.
    for (int i = 0; i < 200 && !std::filesystem::exists(seen); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(seen);
    std::string argument((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(argument, file);
}

} // namespace
} // namespace varnoth
