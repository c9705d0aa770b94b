// The race window as a player sees it: its client area under the menu bar, the cars on
// the road, and the places to click on its menus.
#pragma once

#include "race_window_geometry.h"
#include "x_session.h"

#include <optional>
#include <string>
#include <vector>

namespace program_test {

using race_geometry::clientHeight;
using race_geometry::clientWidth;

// The column where a car picture's left edge is drawn after `steps` releases of its key:
// Left = 240 + 50 * steps twips, 15 twips to the pixel, halves rounded up.
constexpr int carPictureColumn(int steps)
{
    return (2 * (240 + 50 * steps) + 15) / 30;
}
// Worked by hand, so that the rule above cannot drift with the game's own: 290 twips are
// 19.33 px, 6840 are 456, 9740 are 649.33 and 9790 are 652.67 px.
static_assert(carPictureColumn(0) == 16 && carPictureColumn(1) == 19 && carPictureColumn(132) == 456
              && carPictureColumn(133) == 459 && carPictureColumn(190) == 649 && carPictureColumn(191) == 653);
// The car's body starts two columns into its picture and ends at column 72 of it.
inline constexpr int bodyFirstColumn = 2;
inline constexpr int bodyLastColumn = 72;

enum class Car { Red, Blue };

// Where a car's paint shows in its lane, in client pixels; nothing when it is out of sight.
// `scale` is device pixels to a pixel at 96 dpi (2 at 192 dpi).
std::optional<Rect> carOnScreen(const ScreenImage& client, Car car, int scale = 1);

// A horizontal or vertical run of text: where dark pixels cluster, split at gaps.
struct Span {
    int first = 0;
    int last = 0;
    int middle() const { return (first + last) / 2; }
    int length() const { return last - first + 1; }
};
// Columns (or rows, with `alongRows`) holding text pixels, grouped into runs split by `gap` px.
std::vector<Span> textRuns(const ScreenImage& image, bool alongRows, int gap);

// Where a car's paint shows after `steps` releases, worked out from the race window's places:
// picture columns 2..72 and rows 4..36, less what the start or the finish line covers at either
// end, cut off at the client area's right edge; nothing when it is out of sight.
std::optional<Rect> expectedPlace(Car car, int steps);
// A car's place as a test's message shows it: "(x, y, width x height)" or "out of sight".
std::string describe(const std::optional<Rect>& place);

// Where the race window's client area shows in a picture of the screen, found by its start
// and finish lines: where no X window tells (a Wayland client inside its compositor, a Wine
// window whose frame has the client area's colour). At `scale` the client area, the lines'
// centres and their widths are that many times as large.
std::optional<Rect> raceClientIn(const ScreenImage& image, int scale = 1);
// The first pixel column of a line's stroke, `lineWidth` px at 96 dpi centred on its column.
constexpr int lineFirstColumn(int firstColumnAt96Dpi, int scale)
{
    return (firstColumnAt96Dpi + race_geometry::lineWidth / 2) * scale - race_geometry::lineWidth * scale / 2;
}
static_assert(lineFirstColumn(race_geometry::startLineColumn, 1) == 95
              && lineFirstColumn(race_geometry::startLineColumn, 2) == 189);

// Whether two pictures of the screen are the same, pixel for pixel.
bool sameImage(const ScreenImage& one, const ScreenImage& other);

// Weston's panel, with its clock, along the top of its window.
inline constexpr int westonPanelHeight = 40;
// Whether the screen, less Weston's panel, changed from `before`: the game drew something new,
// a drop-down, a box, another window.
bool differsBelowWestonsPanel(const ScreenImage& now, const ScreenImage& before);
// The race window's client area wherever Weston shows it, once it stays there: under XWayland
// the game's own centring moves the window after Weston has shown it. Nothing if it never shows.
std::optional<Rect> waitForRaceUnderWeston(XSession& session);

class RaceScreen {
public:
    explicit RaceScreen(XSession& session, WindowId raceWindow) : m_session(session), m_window(raceWindow) {}
    // The client area seen at `client` inside `outerWindow`, which is raised before reading.
    RaceScreen(XSession& session, WindowId outerWindow, Rect client)
        : m_session(session), m_window(outerWindow), m_client(client)
    {
    }

    WindowId window() const { return m_window; }
    // The client area on the screen: the bottom 651 x 237 px of the window, under its menu bar.
    Rect clientArea() const;
    Rect menuBar() const;
    // Raised first: a covered window reads back black.
    ScreenImage client();
    ScreenImage grabMenuBar();

private:
    XSession& m_session;
    WindowId m_window;
    std::optional<Rect> m_client;
};

} // namespace program_test
