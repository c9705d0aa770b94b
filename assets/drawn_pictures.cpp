// The road drawn pixel by pixel from a fixed-seed generator, the same on every machine.
#include "assets/drawn_pictures.h"

#include "assets/picture_correction.h"
#include "assets/small_prng.h"

#include <array>
#include <stdexcept>

namespace assets {
namespace {

// At scale 1; a picture drawn at scale 2 has twice as many pixels each way.
constexpr int roadWidth = 652;  // px
constexpr int roadHeight = 198; // px

constexpr int upperVergeLastRow = 7;
constexpr int lowerVergeFirstRow = 188;
constexpr int centreLineFirstRow = 90;
constexpr int centreLineLastRow = 99;

constexpr int vergeGrey = 110;
constexpr int surfaceGrey = 141;
constexpr int dashGrey = 213;

struct ColumnRange {
    int first;
    int last;
};

// The centre line is ten dashes, 48 to 55 px long, the first from the left edge, the last to the right edge.
constexpr std::array<ColumnRange, 10> centreLineDashes{{
    {0, 49},
    {68, 116},
    {134, 186},
    {203, 255},
    {272, 319},
    {335, 382},
    {400, 454},
    {466, 516},
    {533, 582},
    {597, 651},
}};

// `column` and the dashes are counted in pixels of scale 1.
bool isInDash(int column)
{
    for (const auto& dash : centreLineDashes) {
        if (column >= dash.first && column <= dash.last)
            return true;
    }
    return false;
}

// A triangular speckle centred on zero, from -2 * spread to 2 * spread.
int speckle(SmallPrng& random, int spread)
{
    return random.between(-spread, spread) + random.between(-spread, spread);
}

// A twin's id names the same drawing at twice the pixels each way.
constexpr std::string_view twinSuffix = "@2x";
constexpr int twinScale = 2;

} // namespace

GreyPicture drawRoad(int scale)
{
    if (scale < 1)
        throw std::invalid_argument("the road's scale must be 1 or more");
    // Every strip, lane and dash keeps its place; the grain is drawn afresh at each pixel, so
    // a picture of scale 2 has finer grain rather than doubled pixels.
    const int width = roadWidth * scale;
    const int height = roadHeight * scale;
    GreyPicture road{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height))};
    SmallPrng random(0x0d0a06au);
    for (int row = 0; row < height; ++row) {
        const int roadRow = row / scale;
        for (int column = 0; column < width; ++column) {
            int level = 0;
            if (roadRow <= upperVergeLastRow)
                level = vergeGrey; // flat: the upper verge has no grain
            else if (roadRow >= lowerVergeFirstRow)
                level = vergeGrey + speckle(random, 1);
            else if (roadRow >= centreLineFirstRow && roadRow <= centreLineLastRow && isInDash(column / scale))
                level = dashGrey + speckle(random, 4);
            else
                level = surfaceGrey + speckle(random, 6); // stays within 129..153 before compression
            road.levels[static_cast<std::size_t>(row * width + column)] = static_cast<std::uint8_t>(level);
        }
    }
    return road;
}

std::optional<GreyPicture> drawPicture(std::string_view id)
{
    int scale = 1;
    if (id.ends_with(twinSuffix)) {
        id.remove_suffix(twinSuffix.size());
        scale = twinScale;
    }
    if (id == "doroga")
        return drawRoad(scale);
    return std::nullopt;
}

std::optional<GreyPicture> drawCorrected(std::string_view id, std::span<const std::uint8_t> correction)
{
    std::optional<GreyPicture> drawn = drawPicture(id);
    if (drawn && !applyCorrection(*drawn, correction))
        return std::nullopt;
    return drawn;
}

} // namespace assets
