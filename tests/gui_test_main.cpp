// The main of every window test program: starts the toolkit on the display, sends its log to
// stderr and turns its assertions into test failures, so that no test ever waits on a box.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

// Last: its macros (None, Bool, Status) would clash with names in the headers above.
#include <X11/Xlib.h>

// The toolkit's own libraries (GTK, fontconfig, Pango, X) keep caches to the end of the process;
// the leak checker reports only what our code and the toolkit's wrapper lose.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libgtk-3.so\n"
           "leak:libgdk-3.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgio-2.0.so\n"
           "leak:libfontconfig.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libpangocairo-1.0.so\n"
           "leak:libcairo.so\n"
           "leak:libX11.so\n"
           "leak:libdbus-1.so\n"
           "leak:libatk-bridge-2.0.so\n";
}

namespace {

void FailOnToolkitAssert(const wxString& file, int line, const wxString& function,
                         const wxString& condition, const wxString& message) {
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "toolkit assertion \"" << condition.utf8_str().data() << "\" failed in "
        << function.utf8_str().data() << ": " << message.utf8_str().data();
}

// A connection to the display, tried a few times a second apart; null when none was taken. Now
// and then, with many test programs starting at once on a busy machine, the toolkit could not
// start on the display; the toolkit cannot start again in a process where it failed once, so the
// display is tried on its own first, and a display that is not there is told from a busy one.
// The connection stays open until the toolkit has its own: an X server resets when its last
// client leaves, and refuses connections while it does.
Display* ConnectToDisplay() {
    constexpr int kTries = 5;
    const char* name = std::getenv("DISPLAY");
    for (int attempt = 1; name != nullptr; ++attempt) {
        if (Display* display = XOpenDisplay(nullptr); display != nullptr)
            return display;
        std::fprintf(stderr, "display %s took no connection (try %d of %d)\n", name, attempt,
                     kTries);
        if (attempt == kTries)
            break;
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Test discovery lists the tests at build time, where there may be no display.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    wxSetAssertHandler(FailOnToolkitAssert);
    Display* held = ConnectToDisplay();
    if (held == nullptr) {
        std::fprintf(stderr, "no display took a connection: is there one (xvfb-run -a)?\n");
        return 2;
    }
    // The log goes to stderr from the start, so that what keeps the toolkit from starting is told.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxApp::SetInstance(new wxApp);
    const bool started = wxEntryStart(argc, argv);
    XCloseDisplay(held);
    if (!started) {
        std::fprintf(stderr, "the toolkit could not start on the display\n");
        return 2;
    }
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
