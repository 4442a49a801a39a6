// tests/program/configure_requests.cpp: counts what a program asks of the window manager about
// the place and size of one of its windows, for the program tests: the ConfigureWindow requests
// on that window that the client owning it sends to the display server (which hands them to the
// window manager) over a number of seconds, read with the display server's RECORD extension.
// Usage: configure_requests WINDOW SECONDS; prints the count. Exits 2 on a wrong use, 3 when the
// display server has no RECORD extension.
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
    long requests = 0;
};

// Takes each request recorded: a ConfigureWindow request names its window after its first four
// bytes, in the byte order of the client, which is this machine's.
void OnRecorded(XPointer data, XRecordInterceptData* recorded) {
    auto& count = *reinterpret_cast<Count*>(data);
    if (recorded->category == XRecordFromClient &&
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
    if (argc != 3) {
        std::fprintf(stderr, "usage: configure_requests WINDOW SECONDS\n");
        return 2;
    }
    char* end = nullptr;
    const unsigned long window = std::strtoul(argv[1], &end, 0);
    const double seconds = std::strtod(argv[2], nullptr);
    if (*end != '\0' || window == 0 || seconds <= 0) {
        std::fprintf(stderr, "configure_requests: not a window and a number of seconds: %s %s\n",
                     argv[1], argv[2]);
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
    range->core_requests.first = X_ConfigureWindow;
    range->core_requests.last = X_ConfigureWindow;
    // A resource names the client that made it.
    XRecordClientSpec client = window;
    XRecordContext context = XRecordCreateContext(control, 0, &client, 1, &range, 1);
    XFree(range);
    if (context == 0) {
        std::fprintf(stderr, "configure_requests: no recording of window 0x%lx\n", window);
        return 2;
    }
    XSync(control, False);
    Count count{window};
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
