// Finding the cars and the menu entries in pixels read back from the screen.
#include "race_screen.h"

#include <algorithm>
#include <sstream>

namespace program_test {
namespace {

// Turns grabbed pixels into rectangles and spans by testing each pixel's colour, and works out
// from the step count where a car should show, so that a test can compare the two. Cars are found
// as the bounding box of paint inside a fixed lane, text as runs of dark lines, and the client
// area by its two black lines. The functions keep no state between calls. RaceScreen holds a
// window and raises it before each grab, and its client grab supplies the kind of image that the
// car search expects.
struct Lane {
    int firstRow; // client px
    int lastRow;
};
// The car pictures' rows: the red car's at y 24, the blue car's at y 128, 42 px high.
constexpr Lane redLane{24, 65};
constexpr Lane blueLane{128, 169};

// Car paint is one channel well above the two others: the road is grey, the lines black.
bool isPaint(Rgb pixel, Car car)
{
    // Taking the larger of the other two channels makes any grey score 0, however bright; red 200,
    // green 150, blue 160 scores 40 and counts.
    return car == Car::Red ? pixel.red - std::max(pixel.green, pixel.blue) >= 25
                           : pixel.blue - std::max(pixel.red, pixel.green) >= 25;
}

bool isText(Rgb pixel)
{
    // The channels' average must be below 110: a grey of 109 is text, 110 is not.
    return pixel.red + pixel.green + pixel.blue < 3 * 110;
}

// The start and the finish line: three pure black columns each, over the client's whole height.
using race_geometry::finishLineColumn;
using race_geometry::lineWidth;
using race_geometry::startLineColumn;

// Pixel columns that the start and the finish line cover, over the cars.
constexpr Span lineColumns[] = {
    {race_geometry::startLineColumn, race_geometry::startLineColumn + race_geometry::lineWidth - 1},
    {race_geometry::finishLineColumn, race_geometry::finishLineColumn + race_geometry::lineWidth - 1}};

} // namespace

std::optional<Rect> expectedPlace(Car car, int steps)
{
    const int pictureLeft = carPictureColumn(steps);
    int first = pictureLeft + bodyFirstColumn;
    int last = std::min(pictureLeft + bodyLastColumn, clientWidth - 1);
    // Only an end that falls under a line is moved; a line wholly inside the body leaves the span
    // alone, as it would a bounding box of paint. After 2 steps the picture starts at 23 and the
    // body covers 25 to 95; the start line covers 95 to 97, so the span becomes 25 to 94.
    for (const Span& line : lineColumns) {
        if (first >= line.first && first <= line.last)
            first = line.last + 1;
        if (last >= line.first && last <= line.last)
            last = line.first - 1;
    }
    // Past the right edge nothing is left: after 190 steps the body would start at 651, while the
    // last client column is 650.
    if (first > last)
        return std::nullopt;
    const int pictureTop = car == Car::Red ? race_geometry::redCarTop : race_geometry::blueCarTop;
    return Rect{first, pictureTop + 4, last - first + 1, 33};
}

std::string describe(const std::optional<Rect>& place)
{
    if (!place)
        return "out of sight";
    std::ostringstream text;
    text << "(" << place->x << ", " << place->y << ", " << place->width << " x " << place->height << ")";
    return text.str();
}

std::optional<Rect> carOnScreen(const ScreenImage& client, Car car, int scale)
{
    const Lane lane = car == Car::Red ? redLane : blueLane;
    int left = client.width();
    int right = -1;
    int top = client.height();
    int bottom = -1;
    // The last row is inclusive, so 1 is added before scaling: at scale 2 the red lane is rows 48
    // to 131.
    for (int y = lane.firstRow * scale; y < (lane.lastRow + 1) * scale; ++y)
        for (int x = 0; x < client.width(); ++x)
            if (isPaint(client.at(x, y), car)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return std::nullopt;
    return Rect{left, top, right - left + 1, bottom - top + 1};
}

std::vector<Span> textRuns(const ScreenImage& image, bool alongRows, int gap)
{
    const int length = alongRows ? image.height() : image.width();
    const int across = alongRows ? image.width() : image.height();
    std::vector<Span> runs;
    for (int i = 0; i < length; ++i) {
        bool text = false;
        for (int j = 0; j < across && !text; ++j)
            text = isText(alongRows ? image.at(j, i) : image.at(i, j));
        if (!text)
            continue;
        // With a gap of 3, text at 10 and 13 joins one run, while text at 10 and 14 makes two.
        if (!runs.empty() && i - runs.back().last <= gap)
            runs.back().last = i;
        else
            runs.push_back({i, i});
    }
    return runs;
}

std::optional<Rect> raceClientIn(const ScreenImage& image, int scale)
{
    const int width = clientWidth * scale;
    const int height = clientHeight * scale;
    const int strokeWidth = lineWidth * scale;
    const int startLine = lineFirstColumn(startLineColumn, scale);
    const int finishLine = lineFirstColumn(finishLineColumn, scale);
    // For each column, the top of a black run exactly as high as the client area, if any.
    std::vector<int> runTop(std::size_t(image.width()), -1);
    for (int x = 0; x < image.width(); ++x) {
        int run = 0;
        // One step past the last row closes a run that reaches the image's bottom edge; the bounds
        // test must come before the pixel is read.
        for (int y = 0; y <= image.height(); ++y) {
            if (y < image.height() && image.at(x, y) == Rgb{0, 0, 0}) {
                ++run;
                continue;
            }
            if (run == height)
                runTop[std::size_t(x)] = y - run;
            run = 0;
        }
    }
    const auto lineAt = [&](int x, int top) {
        for (int i = 0; i < strokeWidth; ++i)
            if (x + i >= image.width() || runTop[std::size_t(x + i)] != top)
                return false;
        return true;
    };
    // Starting at the line's own offset keeps x - 1 and the returned left edge inside the image;
    // the bound makes the whole client width fit.
    for (int x = startLine; x + width - startLine <= image.width(); ++x) {
        const int top = runTop[std::size_t(x)];
        // The column to the left must not match, so x is the stroke's first column.
        if (top >= 0 && runTop[std::size_t(x - 1)] != top && lineAt(x, top) && lineAt(x + finishLine - startLine, top))
            return Rect{x - startLine, top, width, height};
    }
    return std::nullopt;
}

bool sameImage(const ScreenImage& one, const ScreenImage& other)
{
    // Sizes come first, so that the loops never read outside the smaller image.
    if (one.width() != other.width() || one.height() != other.height())
        return false;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x)
            if (one.at(x, y) != other.at(x, y))
                return false;
    return true;
}

bool differsBelowWestonsPanel(const ScreenImage& now, const ScreenImage& before)
{
    for (int y = westonPanelHeight; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x)
            if (now.at(x, y) != before.at(x, y))
                return true;
    return false;
}

std::optional<Rect> waitForRaceUnderWeston(XSession& session)
{
    std::optional<Rect> client;
    std::optional<Rect> before;
    waitUntil([&] {
        before = client;
        client = raceClientIn(session.grab(session.screen()));
        if (!client || client != before)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // Two empty results are equal too, so a found client is required as well as two matching
        // grabs in a row.
        return client && client == before;
    });
    return client;
}

Rect RaceScreen::clientArea() const
{
    if (m_client)
        return *m_client;
    const Rect window = m_session.geometry(m_window);
    // Measured up from the window's bottom, so the menu bar's height need not be known: a window
    // at y 100 and 257 px high puts the client at y 120.
    return {window.x, window.y + window.height - clientHeight, clientWidth, clientHeight};
}

Rect RaceScreen::menuBar() const
{
    const Rect window = m_session.geometry(m_window);
    return {window.x, window.y, window.width, window.height - clientHeight};
}

ScreenImage RaceScreen::client()
{
    m_session.raise(m_window);
    return m_session.grab(clientArea());
}

ScreenImage RaceScreen::grabMenuBar()
{
    m_session.raise(m_window);
    return m_session.grab(menuBar());
}

} // namespace program_test
