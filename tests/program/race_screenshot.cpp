// Takes the README's screenshots: the race window, title bar and all, in the middle of a race, at scale 1 or 2.
#include "race_screen.h"

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace program_test;

namespace {

// The client area at one screen pixel per logical pixel, for finding the cars: at scale 2 the
// top-left pixel of each 2 x 2 block.
ScreenImage logicalClient(XSession& session, WindowId window, int scale)
{
    session.raise(window);
    const Rect geometry = session.geometry(window);
    const ScreenImage pixels = session.grab(
        {geometry.x, geometry.y + geometry.height - clientHeight * scale, clientWidth * scale, clientHeight * scale});
    ScreenImage logical(clientWidth, clientHeight);
    for (int y = 0; y < clientHeight; ++y)
        for (int x = 0; x < clientWidth; ++x)
            logical.set(x, y, pixels.at(x * scale, y * scale));
    return logical;
}

} // namespace

int main(int argc, char** argv)
{
    const int scale = argc == 3 ? std::atoi(argv[2]) : 1;
    if ((argc != 2 && argc != 3) || (scale != 1 && scale != 2)) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [SCALE: 1 or 2]\n", argv[0]);
        return 2;
    }
    const Rect screen{0, 0, 1024 * scale, 768 * scale};
    XSession session({.desktop = Desktop::Openbox,
                      .screen = screen,
                      .scaleFactor = scale == 1 ? std::string() : std::to_string(scale)});
    const WindowId window = *session.viewableWindowTitled("Form1");

    // The red car has just passed the start line; the blue one is a few lengths behind.
    constexpr int redSteps = 61;
    constexpr int blueSteps = 44;
    for (int step = 0; step < redSteps; ++step)
        session.tap(keycode::k);
    for (int step = 0; step < blueSteps; ++step)
        session.tap(keycode::a);
    session.sync();
    const bool arrived = waitUntil([&] {
        const ScreenImage client = logicalClient(session, window, scale);
        const auto red = carOnScreen(client, Car::Red);
        const auto blue = carOnScreen(client, Car::Blue);
        return red && blue && red->x == carPictureColumn(redSteps) + bodyFirstColumn
               && blue->x == carPictureColumn(blueSteps) + bodyFirstColumn;
    });
    if (!arrived) {
        std::fprintf(stderr, "the cars never reached their places\n");
        return 1;
    }

    const Rect frame = session.frameGeometry(window);
    const ScreenImage pixels = session.grab(frame);
    QImage picture(pixels.width(), pixels.height(), QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            const Rgb colour = pixels.at(x, y);
            picture.setPixel(x, y, qRgb(colour.red, colour.green, colour.blue));
        }
    if (!picture.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
