// The main of every window test program: starts the toolkit on the display, sends its log to
// stderr and turns its assertions into test failures, so that no test ever waits on a box.
#include <cstdio>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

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

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Test discovery lists the tests at build time, where there may be no display.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    wxSetAssertHandler(FailOnToolkitAssert);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "the toolkit could not start: is there a display (xvfb-run -a)?\n");
        return 2;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr);
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
