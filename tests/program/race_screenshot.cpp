// Takes the README's screenshot: the race window, title bar and all, in the middle of a race.
#include "race_screen.h"

#include <QImage>

#include <cstdio>

using namespace program_test;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    XSession session({.desktop = Desktop::Openbox});
    RaceScreen race(session, *session.viewableWindowTitled("Form1"));

    // The red car has just passed the start line; the blue one is a few lengths behind.
    constexpr int redSteps = 61;
    constexpr int blueSteps = 44;
    for (int step = 0; step < redSteps; ++step)
        session.tap(keycode::k);
    for (int step = 0; step < blueSteps; ++step)
        session.tap(keycode::a);
    session.sync();
    const bool arrived = waitUntil([&] {
        const ScreenImage client = race.client();
        const auto red = carOnScreen(client, Car::Red);
        const auto blue = carOnScreen(client, Car::Blue);
        return red && blue && red->x == carPictureColumn(redSteps) + bodyFirstColumn &&
               blue->x == carPictureColumn(blueSteps) + bodyFirstColumn;
    });
    if (!arrived) {
        std::fprintf(stderr, "the cars never reached their places\n");
        return 1;
    }

    const Rect frame = session.frameGeometry(race.window());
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
