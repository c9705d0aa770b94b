// The platform's floor: a bare Xlib window of the race window's client size, mapped and
// painted once, then ended.
#include "first_frame_report.h"

#include <X11/Xlib.h>

#include <cstdio>

namespace {

constexpr unsigned clientWidth = 651;  // pixels
constexpr unsigned clientHeight = 237; // pixels

} // namespace

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "platform_floor: no X display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, clientWidth, clientHeight, 0,
                                              BlackPixel(display, screen), WhitePixel(display, screen));
    XSelectInput(display, window, ExposureMask);
    XMapWindow(display, window);
    GC gc = XCreateGC(display, window, 0, nullptr);
    XSetForeground(display, gc, BlackPixel(display, screen));

    XEvent event;
    do
        XNextEvent(display, &event);
    while (event.type != Expose);
    XFillRectangle(display, window, gc, 0, 0, clientWidth / 2, clientHeight / 2);
    XFlush(display); // the frame is on its way to the server, as far as Qt takes its own
    bench::reportFirstFrame();

    XFreeGC(display, gc);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return 0;
}
