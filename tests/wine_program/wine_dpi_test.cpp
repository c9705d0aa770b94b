// The Windows program under Wine at the DPIs a monitor commonly has, set as Windows keeps it: the
// race window on the screen, found by its lines, is where the form layer's plan puts it at that
// DPI, pixel for pixel where its pixels are certain: the client area, the road, the cars at the
// start and after releases, the lines' strokes, the labels' text and the credit frame.
#include "game_texts.h"
#include "planned_window.h"
#include "wine_prefix.h"
#include "x_session.h"

#include "assets/compiled_pictures.h"
#include "form/window_plan.h"
#include "race/race_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace program_test {
namespace {

using namespace std::chrono_literals;

std::uint32_t rgb(Rgb pixel)
{
    return std::uint32_t(pixel.red) << 16 | std::uint32_t(pixel.green) << 8 | std::uint32_t(pixel.blue);
}

// The game at `dpi`: the system's setting in both places Windows keeps it, on a desktop large
// enough for the window at 2x.
class WineGameAtDpi {
public:
    explicit WineGameAtDpi(int dpi) : m_session(options(dpi))
    {
        m_window = *m_session.viewableWindowTitled(game_texts::raceWindowTitle);
    }
    XSession& session() { return m_session; }
    WindowId window() const { return m_window; }

private:
    XSession::Options options(int dpi)
    {
        const std::string logPixels = std::to_string(dpi);
        m_prefix.setRegistry(R"(HKCU\Control Panel\Desktop)", "LogPixels", "REG_DWORD", logPixels);
        m_prefix.setRegistry(R"(HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts)", "LogPixels",
                             "REG_DWORD", logPixels);
        m_prefix.setRegistry(R"(HKCU\Software\Wine\Explorer\Desktops)", "Default", "REG_SZ", "1600x1000");
        return {
            .screen = {0, 0, 1600, 1000}, .game = WinePrefix::gameCommand(), .gameEnvironment = m_prefix.environment()};
    }

    WinePrefix m_prefix; // made first, gone last: its Wine ends after the game and the server
    XSession m_session;
    WindowId m_window = 0;
};

// A run of pure black columns, each black over at least `rows` pixels from one same row down.
struct Stroke {
    int firstColumn = 0, width = 0, top = 0, height = 0;
};

// The start and the finish line in a picture of the window: the two widest-apart groups of
// columns that are black from one row down over more than half the picture's height.
std::vector<Stroke> blackStrokes(const ScreenImage& image)
{
    std::vector<Stroke> strokes;
    for (int x = 0; x < image.width(); ++x) {
        int best = 0, bestTop = 0;
        for (int y = 0; y < image.height();) {
            if (image.at(x, y) != Rgb{0, 0, 0}) {
                ++y;
                continue;
            }
            const int top = y;
            while (y < image.height() && image.at(x, y) == Rgb{0, 0, 0})
                ++y;
            if (y - top > best) {
                best = y - top;
                bestTop = top;
            }
        }
        if (best < image.height() / 3)
            continue;
        if (!strokes.empty() && strokes.back().firstColumn + strokes.back().width == x && strokes.back().top == bestTop
            && strokes.back().height == best)
            ++strokes.back().width;
        else
            strokes.push_back({x, 1, bestTop, best});
    }
    return strokes;
}

// The picture of the window saved for a person to look at, where GRAVLAN_SCREENSHOT_DIR names a
// folder: a binary PPM.
void saveForALook(const ScreenImage& image, const std::string& name)
{
    const char* folder = std::getenv("GRAVLAN_SCREENSHOT_DIR");
    if (!folder || !*folder)
        return;
    std::ofstream file(std::string(folder) + "/" + name + ".ppm", std::ios::binary);
    file << "P6\n" << image.width() << " " << image.height() << "\n255\n";
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const Rgb pixel = image.at(x, y);
            file.put(char(pixel.red)).put(char(pixel.green)).put(char(pixel.blue));
        }
}

class RaceOnScreen : public ::testing::TestWithParam<int> {};

TEST_P(RaceOnScreen, TheRaceWindowIsWhereThePlanPutsIt)
{
    const int dpi = GetParam();
    const form::WindowPlan plan =
        form::planWindow(race::raceWindowLayout(), assets::compiledPictures(), form::DeviceScale::ofDpi(dpi));
    WineGameAtDpi game(dpi);
    XSession& session = game.session();
    ASSERT_TRUE(session.waitForKeyboardFocus(game.window()));
    ASSERT_TRUE(session.waitUntilDrawn(game.window()));
    const Rect frame = session.geometry(game.window());

    // The client area, found by its lines: black from its top row to its bottom one.
    std::vector<Stroke> strokes;
    ASSERT_TRUE(waitUntil([&] { return (strokes = blackStrokes(session.grab(frame))).size() == 2; }))
        << strokes.size() << " black strokes in the window";
    const form::Rect start = plan.control("Line1").box, finish = plan.control("Line2").box;
    const Rect client{frame.x + strokes[0].firstColumn - start.x, frame.y + strokes[0].top, 0, strokes[0].height};
    EXPECT_EQ(strokes[0].width, start.width) << "the start line's stroke";
    EXPECT_EQ(strokes[1].width, finish.width) << "the finish line's stroke";
    EXPECT_EQ(strokes[1].firstColumn - strokes[0].firstColumn, finish.x - start.x) << "the lines' distance";
    EXPECT_EQ(client.height, plan.client.height) << "the lines end at the client area's bottom edge";

    // The road reaches past the client area's right edge: the client area ends where the road's
    // columns give way to the frame's one colour.
    const int roadRows = plan.control("doroga").box.height;
    const ScreenImage wide = session.grab({client.x, client.y, frame.x + frame.width - client.x, roadRows});
    const auto oneColour = [&](int column) {
        for (int y = 1; y < roadRows; ++y)
            if (wide.at(column, y) != wide.at(column, 0))
                return false;
        return true;
    };
    int width = finish.x + finish.width;
    while (width < wide.width() && !oneColour(width))
        ++width;
    EXPECT_EQ(width, plan.client.width) << "the client area's width";
    const Rect area{client.x, client.y, plan.client.width, plan.client.height};

    // Pixel for pixel where the plan makes them certain: the road, both cars and the lines, at the
    // start and after releases (the red car past the finish line after 133).
    const std::uint32_t background = rgb(session.grab({area.x + 1, area.y + area.height - 1, 1, 1}).at(0, 0));
    struct Stage {
        const char* what;
        int code, taps;
        int red, blue; // releases so far
    };
    const Stage stages[] = {
        {"at the start", 0, 0, 0, 0},
        {"one release of A", keycode::a, 1, 0, 1},
        {"three releases of K", keycode::k, 3, 3, 1},
        {"133 releases of K", keycode::k, 130, 133, 1},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.what);
        for (int tap = 0; tap < stage.taps; ++tap)
            session.tap(stage.code);
        session.sync();
        const planned_window::Lefts lefts{{"Image2", float(240 + 50 * stage.red)},
                                          {"Image1", float(240 + 50 * stage.blue)}};
        const std::vector<std::uint32_t> planned = planned_window::plannedRows(plan, roadRows, lefts, background, 0);
        std::vector<std::string> found;
        waitUntil([&] {
            const ScreenImage band = session.grab({area.x, area.y, area.width, roadRows});
            found = planned_window::differences([&](int x, int y) { return rgb(band.at(x, y)); }, area.width, roadRows,
                                                planned);
            return found.empty();
        });
        EXPECT_EQ(found, std::vector<std::string>{});
        if (dpi == 120 || dpi == 144)
            saveForALook(session.grab(frame), "race-" + std::to_string(dpi) + "dpi-" + std::to_string(stage.red) + "-"
                                                  + std::to_string(stage.blue));
    }

    // The labels' text inside their boxes, at their fonts' sizes; the credit frame on its box.
    const ScreenImage image = session.grab(area);
    const planned_window::Pixels pixels = [&](int x, int y) { return rgb(image.at(x, y)); };
    for (const auto& [name, colour] : {std::pair{"Label1", 0xFF0000u}, std::pair{"Label2", 0x0000FFu}}) {
        SCOPED_TRACE(name);
        const form::ControlPlan& label = plan.control(name);
        const auto ink = planned_window::inkBox(pixels, plan.client, plan, label, colour);
        ASSERT_TRUE(ink) << "no text drawn";
        EXPECT_TRUE(planned_window::inside(ink->x, ink->y, label.box)
                    && planned_window::inside(ink->x + ink->width - 1, ink->y + ink->height - 1, label.box))
            << "ink " << ink->x << "," << ink->y << " " << ink->width << " x " << ink->height << " outside the box "
            << label.box.x << "," << label.box.y << " " << label.box.width << " x " << label.box.height;
        EXPECT_GT(2 * ink->height, label.fontPixels) << "text " << ink->height << " px high";
    }
    const form::Rect credit = plan.control("Frame1").box;
    const int row = credit.y + credit.height * 3 / 4;
    EXPECT_EQ(rgb(image.at(credit.x - 1, row)), background) << "the frame's left edge";
    EXPECT_NE(rgb(image.at(credit.x, row)), background) << "the frame's left edge";
    EXPECT_NE(rgb(image.at(credit.x + credit.width - 1, row)), background) << "the frame's right edge";
    EXPECT_EQ(rgb(image.at(credit.x + credit.width, row)), background) << "the frame's right edge";
}

INSTANTIATE_TEST_SUITE_P(Dpi, RaceOnScreen, ::testing::Values(96, 120, 144, 168, 192),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "at" + std::to_string(info.param) + "dpi";
                         });

} // namespace
} // namespace program_test
