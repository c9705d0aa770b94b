// Draws the saloon: its outline, its panels and windows, shading, and the palette of each paint.
#include "car_pictures.h"

#include "assets/small_prng.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <stdexcept>
#include <string>

namespace {

// Everything below is laid out in pixels of scale 1; a picture of scale 2 maps each of its
// pixels back onto that grid.
constexpr int pictureWidth = 78;  // px
constexpr int pictureHeight = 42; // px

constexpr int firstColumn = 2; // the boot's rear edge
constexpr int lastColumn = 72; // the tip of the nose
constexpr int firstRow = 4;    // the car's upper side
constexpr int lastRow = 36;    // the car's lower side
constexpr double middleRow = (firstRow + lastRow) / 2.0;

// How many pixels the outline stands in from the top and from the bottom, column by column from
// column 2: rounded rear corners, a slight waist along the cabin, a tapering nose.
constexpr std::array<int, lastColumn - firstColumn + 1> outlineInset{
    6, 4, 2, 2, 1, 1, 1,                      // columns 2-8: rear corners
    0, 0, 0, 0, 0, 0, 0, 0, 0,                // columns 9-17: boot
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // columns 18-31: cabin waist
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // columns 32-45
    1, 1, 1,                                  // columns 46-48
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,       // columns 49-60: bonnet
    1, 1, 1, 2, 2, 3, 3, 4, 5, 6, 7, 9,       // columns 61-72: nose
};

constexpr int carWidth = lastColumn - firstColumn + 1;
constexpr int carHeight = lastRow - firstRow + 1;
constexpr int opaquePixelCount = 2159;
static_assert(carWidth * carHeight - 2 * std::accumulate(outlineInset.begin(), outlineInset.end(), 0)
                  == opaquePixelCount,
              "the outline must hold exactly 2159 opaque pixels");

struct ColumnRange {
    int first;
    int last;
    constexpr bool holds(int column) const { return column >= first && column <= last; }
};

// The car from the rear to the nose.
constexpr ColumnRange boot{2, 15};
constexpr ColumnRange rearWindow{16, 21};
constexpr ColumnRange roof{22, 43};
constexpr std::array<ColumnRange, 2> sideWindows{{{23, 32}, {35, 42}}};
constexpr ColumnRange windscreen{44, 50};
constexpr ColumnRange bonnet{51, 72};

enum class Surface { None, Body, Window };

// Where the centre of a pixel of the given scale lies on the grid of scale 1.
double onScaleOne(int pixel, int scale)
{
    return (pixel + 0.5) / scale - 0.5;
}

// The outline's inset at any point along the car: at scale 1 the table itself, at a higher scale
// a line between the table's steps, so the corners and the nose come out rounder.
double insetAt(double column)
{
    const double along = std::clamp(column, double(firstColumn), double(lastColumn)) - firstColumn;
    const auto before = static_cast<std::size_t>(along);
    const auto after = std::min(before + 1, outlineInset.size() - 1);
    const double share = along - static_cast<double>(before);
    return outlineInset[before] * (1.0 - share) + outlineInset[after] * share;
}

int outlineInsetOf(int column, int scale)
{
    return static_cast<int>(std::lround(insetAt(onScaleOne(column, scale)) * scale));
}

Surface surfaceAt(int fineColumn, int fineRow, int scale)
{
    const int inset = outlineInsetOf(fineColumn, scale);
    if (fineColumn < firstColumn * scale || fineColumn >= (lastColumn + 1) * scale || fineRow < firstRow * scale + inset
        || fineRow >= (lastRow + 1) * scale - inset)
        return Surface::None;
    // Panels and windows keep the places they have at scale 1.
    const int column = fineColumn / scale;
    const int row = fineRow / scale;
    if (rearWindow.holds(column) && row >= firstRow + 4 && row <= lastRow - 4)
        return Surface::Window;
    if (windscreen.holds(column) && row >= firstRow + 3 && row <= lastRow - 3)
        return Surface::Window;
    const bool alongSide = (row >= firstRow + 2 && row <= firstRow + 4) || (row >= lastRow - 4 && row <= lastRow - 2);
    if (alongSide && std::any_of(sideWindows.begin(), sideWindows.end(), [column](const ColumnRange& window) {
            return window.holds(column);
        }))
        return Surface::Window;
    return Surface::Body;
}

// Light falls from below: -1 on the upper side, +1 on the lower side, flat over the middle of the car.
double sideShading(double row)
{
    const double across = (row - middleRow) / (middleRow - firstRow);
    return 0.3 * across + 0.55 * across * across * across;
}

// The lighter patch on the bonnet: a soft oval of reflected light.
double bonnetHighlight(double column, double row)
{
    const double across = (column - 61.0) / 7.0;
    const double down = (row - 21.0) / 7.0;
    const double distance = across * across + down * down;
    return distance < 1.0 ? 0.45 * (1.0 - distance) : 0.0;
}

// Relative tone of a pixel: 0 is the paint itself, negative darker, positive lighter.
// Shading follows the pixel's centre; the grain is fresh at every pixel of every scale.
double toneAt(Surface surface, int fineColumn, int fineRow, int scale, SmallPrng& random)
{
    const double column = onScaleOne(fineColumn, scale);
    const double row = onScaleOne(fineRow, scale);
    const int wholeColumn = fineColumn / scale;
    const double grain = (random.unit() - 0.5) * 0.16;
    if (surface == Surface::Window)
        return 0.8 * sideShading(row) + grain;
    double tone = sideShading(row) + grain;
    if (bonnet.holds(wholeColumn))
        tone += bonnetHighlight(column, row);
    if (roof.holds(wholeColumn))
        tone += 0.08; // the roof catches a little more light than the panels
    // The shut lines of the boot lid and the bonnet: one pixel wide at any scale, on the panel edges.
    if (fineColumn == (boot.last + 1) * scale - 1 || fineColumn == bonnet.first * scale)
        tone -= 0.18;
    if (wholeColumn <= firstColumn + 1 || wholeColumn >= lastColumn - 1)
        tone -= 0.2; // the bumpers
    return tone;
}

// A paint: where its tones lie on a shade scale, and how a shade number becomes a colour.
struct PaintScale {
    int baseShade;    // shade number of the paint itself
    double toneRange; // shade numbers per unit of tone
    int lowestShade;
    int highestShade;
    int shadesInUse;
};

struct Paint {
    PaintScale body;
    PaintScale window;
    int paletteSize;
    int transparentIndex;
    PaletteColour (*bodyColour)(int shade);
    PaletteColour (*windowColour)(int shade);
};

std::uint8_t channel(int value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// Blue paint (25, 69, 201) at shade 201: darker keeps the hue, lighter runs towards a pale sky blue.
PaletteColour blueBody(int shade)
{
    if (shade <= 201)
        return {channel((25 * shade + 100) / 201), channel((69 * shade + 100) / 201), channel(shade)};
    const int lift = shade - 201;
    return {channel(25 + lift), channel(69 + lift), channel(201 + lift)};
}

// Blue glass (0, 0, 106) at shade 106.
PaletteColour blueWindow(int shade)
{
    return {0, 0, channel(shade)};
}

// Red paint (196, 0, 0) at shade 196 and red glass (69, 0, 0) at shade 69; above 255 it turns pink.
PaletteColour redShade(int shade)
{
    if (shade <= 255)
        return {channel(shade), 0, 0};
    return {255, channel(shade - 255), channel(shade - 255)};
}

constexpr int bluePaletteSize = 128;
constexpr int redPaletteSize = 256;

const Paint& paintFor(CarPaint paint)
{
    static const Paint blue{
        {201, 95.0, 105, 300, 80}, {106, 30.0, 60, 150, 21}, bluePaletteSize, 103, blueBody, blueWindow};
    static const Paint red{
        {196, 120.0, 108, 360, 180}, {69, 48.0, 30, 100, 41}, redPaletteSize, 223, redShade, redShade};
    return paint == CarPaint::Blue ? blue : red;
}

// Merges the least used shades into their nearest neighbours until exactly `wanted` remain.
void keepShades(std::map<int, int>& pixelsPerShade, std::vector<int>& shades, int wanted)
{
    if (static_cast<int>(pixelsPerShade.size()) < wanted)
        throw std::logic_error("too few distinct shades drawn: " + std::to_string(pixelsPerShade.size()));
    while (static_cast<int>(pixelsPerShade.size()) > wanted) {
        auto rarest = std::min_element(pixelsPerShade.begin(), pixelsPerShade.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
        auto target = pixelsPerShade.end();
        if (rarest != pixelsPerShade.begin())
            target = std::prev(rarest);
        const auto after = std::next(rarest);
        if (after != pixelsPerShade.end()
            && (target == pixelsPerShade.end() || after->first - rarest->first < rarest->first - target->first))
            target = after;
        const int from = rarest->first;
        const int to = target->first;
        target->second += rarest->second;
        pixelsPerShade.erase(rarest);
        std::replace(shades.begin(), shades.end(), from, to);
    }
}

} // namespace

IndexedPicture drawCar(CarPaint carPaint, int scale)
{
    if (scale < 1)
        throw std::invalid_argument("a car's scale must be 1 or more");
    const Paint& paint = paintFor(carPaint);
    const int width = pictureWidth * scale;
    const int height = pictureHeight * scale;

    // Tones and surfaces come from one seed, so both cars share every detail but the paint.
    SmallPrng random(0x5a10c0deu);
    std::vector<Surface> surfaces(static_cast<std::size_t>(width * height), Surface::None);
    std::vector<int> shades(surfaces.size(), 0);
    std::map<int, int> bodyShades;
    std::map<int, int> windowShades;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const auto pixel = static_cast<std::size_t>(row * width + column);
            const Surface surface = surfaceAt(column, row, scale);
            surfaces[pixel] = surface;
            if (surface == Surface::None)
                continue;
            const PaintScale& shadeScale = surface == Surface::Body ? paint.body : paint.window;
            const double tone = toneAt(surface, column, row, scale, random);
            const int shade =
                std::clamp(static_cast<int>(std::lround(shadeScale.baseShade + tone * shadeScale.toneRange)),
                           shadeScale.lowestShade, shadeScale.highestShade);
            shades[pixel] = shade;
            ++(surface == Surface::Body ? bodyShades : windowShades)[shade];
        }
    }

    // Body and glass shades are kept apart so one shade number never means two colours.
    std::vector<int> bodyOnly(shades.size(), -1);
    std::vector<int> windowOnly(shades.size(), -1);
    for (std::size_t pixel = 0; pixel < shades.size(); ++pixel) {
        if (surfaces[pixel] == Surface::Body)
            bodyOnly[pixel] = shades[pixel];
        else if (surfaces[pixel] == Surface::Window)
            windowOnly[pixel] = shades[pixel];
    }
    keepShades(bodyShades, bodyOnly, paint.body.shadesInUse);
    keepShades(windowShades, windowOnly, paint.window.shadesInUse);

    // Palette: glass from dark to light, then paint from dark to light, skipping the transparent entry.
    IndexedPicture car{width, height, std::vector<std::uint8_t>(shades.size(), 0),
                       std::vector<PaletteColour>(static_cast<std::size_t>(paint.paletteSize)), paint.transparentIndex};
    car.palette[static_cast<std::size_t>(paint.transparentIndex)] = {255, 255, 255};
    std::map<int, int> windowIndex;
    std::map<int, int> bodyIndex;
    int nextIndex = 0;
    auto takeIndex = [&]() {
        if (nextIndex == paint.transparentIndex)
            ++nextIndex;
        if (nextIndex >= paint.paletteSize)
            throw std::logic_error("palette overflow");
        return nextIndex++;
    };
    for (const auto& [shade, count] : windowShades) {
        windowIndex[shade] = takeIndex();
        car.palette[static_cast<std::size_t>(windowIndex[shade])] = paint.windowColour(shade);
    }
    for (const auto& [shade, count] : bodyShades) {
        bodyIndex[shade] = takeIndex();
        car.palette[static_cast<std::size_t>(bodyIndex[shade])] = paint.bodyColour(shade);
    }
    for (std::size_t pixel = 0; pixel < shades.size(); ++pixel) {
        int index = paint.transparentIndex;
        if (surfaces[pixel] == Surface::Body)
            index = bodyIndex[bodyOnly[pixel]];
        else if (surfaces[pixel] == Surface::Window)
            index = windowIndex[windowOnly[pixel]];
        car.pixels[pixel] = static_cast<std::uint8_t>(index);
    }

    // One colour per used entry: two entries of the same colour would count as one shade on screen.
    std::vector<PaletteColour> used;
    for (int index = 0; index < nextIndex; ++index) {
        if (index != paint.transparentIndex)
            used.push_back(car.palette[static_cast<std::size_t>(index)]);
    }
    for (std::size_t a = 0; a < used.size(); ++a) {
        for (std::size_t b = a + 1; b < used.size(); ++b) {
            if (used[a] == used[b])
                throw std::logic_error("two palette entries share one colour");
        }
    }
    return car;
}
