// The platform's floor: a bare Xlib window of the race window's client size, painted once
// and then a step further right on each key release, until the outside probe ends it.
#include <X11/Xlib.h>

#include <cstdio>

namespace {

constexpr unsigned clientWidth = 651;  // pixels
constexpr unsigned clientHeight = 237; // pixels
constexpr int step = 3;                // pixels a release, as the game's 50 twips at 96 dpi

} // namespace

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "platform_floor: no X display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    // No background, as Qt's windows have none: the server paints nothing when the window maps,
    // so the first pixels on the screen are the program's own.
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;
    attributes.event_mask = ExposureMask | KeyReleaseMask;
    const Window window =
        XCreateWindow(display, RootWindow(display, screen), 0, 0, clientWidth, clientHeight, 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWBackPixmap | CWEventMask, &attributes);
    XMapWindow(display, window);
    GC gc = XCreateGC(display, window, 0, nullptr);

    int left = 0; // pixels, the rectangle's left edge
    auto paint = [&] {
        XSetForeground(display, gc, WhitePixel(display, screen));
        XFillRectangle(display, window, gc, 0, 0, clientWidth, clientHeight);
        XSetForeground(display, gc, BlackPixel(display, screen));
        XFillRectangle(display, window, gc, left, 0, clientWidth / 2, clientHeight / 2);
    };
    XEvent event;
    do
        XNextEvent(display, &event);
    while (event.type != Expose);
    paint();
    XFlush(display);
    for (;;) {
        XNextEvent(display, &event);
        if (event.type == KeyRelease) {
            left = (left + step) % int(clientWidth);
            paint();
            XFlush(display);
        }
    }
}
