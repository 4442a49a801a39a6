// tests/program/configure_requests.cpp: counts what a program asks of the display server about
// one of its windows, for the program tests, over a number of seconds, read with the display
// server's RECORD extension: the ConfigureWindow requests on that window that the client owning
// it sends (which the display server hands to the window manager: asked again and again, a
// window manager that refuses refuses again and again), or with --all every request that client
// sends (a window that paints itself again and again sends them without end).
// Usage: configure_requests [--all] WINDOW SECONDS; prints the count. Exits 2 on a wrong use, 3
// when the display server has no RECORD extension.
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

struct Count {
    ::Window window;
    bool all = false;
    long requests = 0;
};

// Takes each request recorded: a ConfigureWindow request names its window after its first four
// bytes, in the byte order of the client, which is this machine's.
void OnRecorded(XPointer data, XRecordInterceptData* recorded) {
    auto& count = *reinterpret_cast<Count*>(data);
    if (recorded->category == XRecordFromClient && count.all) {
        ++count.requests;
    } else if (recorded->category == XRecordFromClient &&
               recorded->data_len * 4 >= sz_xConfigureWindowReq &&
               recorded->data[0] == X_ConfigureWindow) {
        std::uint32_t window = 0;
        std::memcpy(&window, recorded->data + 4, sizeof window);
        if (window == count.window)
            ++count.requests;
    }
    XRecordFreeData(recorded);
}

} // namespace

int main(int argc, char** argv) {
    const bool all = argc == 4 && std::strcmp(argv[1], "--all") == 0;
    if (argc != 3 && !all) {
        std::fprintf(stderr, "usage: configure_requests [--all] WINDOW SECONDS\n");
        return 2;
    }
    char* const* const args = argv + (all ? 2 : 1);
    char* end = nullptr;
    const unsigned long window = std::strtoul(args[0], &end, 0);
    const double seconds = std::strtod(args[1], nullptr);
    if (*end != '\0' || window == 0 || seconds <= 0) {
        std::fprintf(stderr, "configure_requests: not a window and a number of seconds: %s %s\n",
                     args[0], args[1]);
        return 2;
    }
    // One connection sets the recording up, the other receives it.
    Display* control = XOpenDisplay(nullptr);
    Display* data = XOpenDisplay(nullptr);
    if (control == nullptr || data == nullptr) {
        std::fprintf(stderr, "configure_requests: no display\n");
        return 2;
    }
    int major = 0;
    int minor = 0;
    if (!XRecordQueryVersion(control, &major, &minor)) {
        std::fprintf(stderr, "configure_requests: the display server cannot record requests\n");
        return 3;
    }
    XRecordRange* range = XRecordAllocRange();
    if (all) {
        // The core requests, and those of every extension (drawing goes through RENDER).
        range->core_requests.first = 1;
        range->core_requests.last = 127;
        range->ext_requests.ext_major.first = 128;
        range->ext_requests.ext_major.last = 255;
        range->ext_requests.ext_minor.first = 0;
        range->ext_requests.ext_minor.last = 0xffff;
    } else {
        range->core_requests.first = X_ConfigureWindow;
        range->core_requests.last = X_ConfigureWindow;
    }
    // A resource names the client that made it.
    XRecordClientSpec client = window;
    XRecordContext context = XRecordCreateContext(control, 0, &client, 1, &range, 1);
    XFree(range);
    if (context == 0) {
        std::fprintf(stderr, "configure_requests: no recording of window 0x%lx\n", window);
        return 2;
    }
    XSync(control, False);
    Count count{window, all};
    if (!XRecordEnableContextAsync(data, context, OnRecorded, reinterpret_cast<XPointer>(&count))) {
        std::fprintf(stderr, "configure_requests: the recording did not start\n");
        return 2;
    }
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(seconds));
    while (std::chrono::steady_clock::now() < until) {
        XRecordProcessReplies(data);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    XRecordDisableContext(control, context);
    XSync(control, False);
    XRecordProcessReplies(data);
    XRecordFreeContext(control, context);
    std::printf("%ld\n", count.requests);
    XCloseDisplay(data);
    XCloseDisplay(control);
    return 0;
}
