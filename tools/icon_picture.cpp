// Draws the icon's lettering (glyph tables above, pen strokes below) and writes the icon file byte by byte.
#include "icon_picture.h"

#include "icon_design.h"
#include "assets/small_prng.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

using namespace icon_design;

// Draws a 48 x 48 lettered icon as palette indices and stores such a picture as a Windows icon
// file. drawIcon starts from blankIcon's background and passes one shared canvas through the upper
// word, the lower word and the sparkles, each pass overwriting what lies beneath. The upper word
// is stretched from character patterns; the lower one is found by measuring each pixel's distance
// to the pen strokes. writeIcon then serialises size, palette and pixels into memory, derives the
// transparency mask from the transparent index, and writes the file in one go.
constexpr int iconSize = designSize; // px, square

constexpr std::uint8_t backgroundIndex = 0;
constexpr std::uint8_t yellowIndex = iconYellowIndex;
constexpr std::uint8_t redIndex = iconRedIndex;

// A glyph row by row, '#' for a lit pixel.
struct Glyph {
    // The nine-row glyphs below leave the tenth entry an empty view, so loops stop at rowCount. A
    // row's length is the glyph's width, which differs between letters.
    std::array<std::string_view, 10> rows;
    int rowCount;
};

// The upper row, "GRAVLAN": nine glyph rows stretched to 17 pixel rows.
constexpr Glyph upperG{{".####", "##...", "##...", "##...", "##.##", "##.##", "##.##", "##.##", ".####"}, 9};
constexpr Glyph upperR{{"####.", "##.##", "##.##", "##.##", "####.", "##.#.", "##.##", "##.##", "##.##"}, 9};
constexpr Glyph upperA{{".###.", "##.##", "##.##", "##.##", "#####", "##.##", "##.##", "##.##", "##.##"}, 9};
constexpr Glyph upperV{{"##.##", "##.##", "##.##", "##.##", "##.##", "##.##", "##.##", ".###.", "..#.."}, 9};
constexpr Glyph upperL{{"##..", "##..", "##..", "##..", "##..", "##..", "##..", "##..", "####"}, 9};
constexpr Glyph upperN{{"##..##", "###.##", "###.##", "##.###", "##.###", "##..##", "##..##", "##..##", "##..##"}, 9};
// Pixel rows per glyph row: 17 in all, the uneven one in the lower half.
constexpr std::array<int, 9> upperRowHeights{2, 2, 2, 2, 2, 1, 2, 2, 2};

constexpr double penRadius = lowerPenRadius;
constexpr double penWobble = 0.9; // px: the odd pixel where the pen pressed harder
constexpr int wobbleOneIn = 12;

struct PlacedGlyph {
    const Glyph* glyph;
    int leftColumn;
};

// The left columns leave one clear column between letters: the four-pixel L fills columns 29 to 32
// and the next A starts at 34.
constexpr std::array<PlacedGlyph, 7> upperWord{{
    {&upperG, upperLetterLeftColumns[0]},
    {&upperR, upperLetterLeftColumns[1]},
    {&upperA, upperLetterLeftColumns[2]},
    {&upperV, upperLetterLeftColumns[3]},
    {&upperL, upperLetterLeftColumns[4]},
    {&upperA, upperLetterLeftColumns[5]},
    {&upperN, upperLetterLeftColumns[6]},
}};

using Canvas = std::vector<std::uint8_t>;

// There is no range check: column and row must both lie in 0 to 47, as column 48 would land on
// column 0 of the next row. The row stride is iconSize, so the canvas must be that wide.
void light(Canvas& canvas, int column, int row, std::uint8_t index)
{
    canvas[static_cast<std::size_t>(row * iconSize + column)] = index;
}

void drawUpperWord(Canvas& canvas)
{
    for (const auto& [glyph, leftColumn] : upperWord) {
        int row = upperTopRow;
        for (int glyphRow = 0; glyphRow < glyph->rowCount; ++glyphRow) {
            // The pixel row runs on across glyph rows instead of restarting: glyph rows 0 to 4
            // fill pixel rows 4 to 13, glyph row 5 only row 14, and the last three rows 15 to 20.
            for (int repeat = 0; repeat < upperRowHeights[static_cast<std::size_t>(glyphRow)]; ++repeat, ++row) {
                const auto pattern = glyph->rows[static_cast<std::size_t>(glyphRow)];
                for (std::size_t x = 0; x < pattern.size(); ++x) {
                    if (pattern[x] == '#')
                        light(canvas, leftColumn + static_cast<int>(x), row, yellowIndex);
                }
            }
        }
    }
}

// Each letter stays inside its box, so the gaps between letters stay clear.
void drawLowerWord(Canvas& canvas)
{
    // The fixed seed makes the uneven pen edge come out the same on every run.
    SmallPrng random(0x1c0a7u);
    for (const auto& letter : lowerWord) {
        for (int row = 0; row < lowerRowHeight; ++row) {
            for (int column = 0; column < letter.width; ++column) {
                // Drawn once per box pixel, before any stroke is tested, so altering a stroke
                // leaves the wobble pattern alone, while altering a box's size or the letter order
                // shifts it. For an upright stroke at column 1, a reach of 1.2 lights columns 0 to
                // 2; with the wobble it is 2.1 and column 3 is lit too.
                const double reach = penRadius + (random.between(1, wobbleOneIn) == 1 ? penWobble : 0.0);
                for (int stroke = 0; stroke < letter.strokeCount; ++stroke) {
                    if (distanceToStroke(column, row, letter.strokes[static_cast<std::size_t>(stroke)]) <= reach) {
                        light(canvas, letter.leftColumn + column, lowerTopRow + row, yellowIndex);
                        break;
                    }
                }
            }
        }
    }
}

// Each centre needs at least one pixel of canvas on every side, because the arms are drawn
// unchecked.
void drawSparkles(Canvas& canvas)
{
    for (const auto& [column, row] : sparkles) {
        light(canvas, column, row, redIndex);
        light(canvas, column - 1, row, redIndex);
        light(canvas, column + 1, row, redIndex);
        light(canvas, column, row - 1, redIndex);
        light(canvas, column, row + 1, redIndex);
    }
}

void putLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, int byteCount)
{
    for (int byte = 0; byte < byteCount; ++byte)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * byte)));
}

} // namespace

// The palette has 256 entries whatever the number of colours used, matching the 8-bit pixels and
// the zero palette count that writeIcon puts in the header.
IndexedPicture blankIcon(int size)
{
    IndexedPicture icon{size, size, Canvas(static_cast<std::size_t>(size * size), backgroundIndex),
                        std::vector<PaletteColour>(256), backgroundIndex};
    icon.palette[yellowIndex] = yellow;
    icon.palette[redIndex] = red;
    return icon;
}

IndexedPicture drawIcon()
{
    IndexedPicture icon = blankIcon(iconSize);
    drawUpperWord(icon.pixels);
    drawLowerWord(icon.pixels);
    // Sparkles come last because they overlap the letters and must replace their yellow.
    drawSparkles(icon.pixels);
    return icon;
}

// Expects a full 256-entry palette, since the header leaves the count at 0, and throws if the file
// can't be written.
void writeIcon(const IndexedPicture& icon, const std::string& path)
{
    const auto width = static_cast<std::uint32_t>(icon.width);
    const auto height = static_cast<std::uint32_t>(icon.height);
    const auto paletteSize = static_cast<std::uint32_t>(icon.palette.size());
    // Integer division rounds up to whole groups of four: a width of 30 gives 32 bytes. At 48 x 48
    // a colour row takes 48 bytes and a mask row 8, so the bitmap is 56 * 48 = 2688 bytes and the
    // image 40 + 1024 + 2688 = 3752.
    const std::uint32_t pixelRowBytes = (width + 3) / 4 * 4;  // rows padded to 4 bytes
    const std::uint32_t maskRowBytes = (width + 31) / 32 * 4; // 1 bit per pixel, padded to 4 bytes
    const std::uint32_t bitmapBytes = (pixelRowBytes + maskRowBytes) * height;
    const std::uint32_t imageBytes = 40 + 4 * paletteSize + bitmapBytes;
    constexpr std::uint32_t directoryBytes = 6 + 16;

    std::vector<std::uint8_t> bytes;
    // Icon directory: reserved, type 1 (icon), one image.
    putLittleEndian(bytes, 0, 2);
    putLittleEndian(bytes, 1, 2);
    putLittleEndian(bytes, 1, 2);
    // Directory entry: width, height, palette size (0 means 256), reserved, planes, bits per pixel.
    bytes.push_back(static_cast<std::uint8_t>(width));
    // Only the low byte is kept, so a size of 256 becomes 0, which the icon format reads as 256.
    bytes.push_back(static_cast<std::uint8_t>(height));
    bytes.push_back(static_cast<std::uint8_t>(paletteSize >= 256 ? 0 : paletteSize));
    bytes.push_back(0);
    putLittleEndian(bytes, 1, 2);
    putLittleEndian(bytes, 8, 2);
    putLittleEndian(bytes, imageBytes, 4);
    // The image's offset: it starts at byte 22, directly after the single directory entry.
    putLittleEndian(bytes, directoryBytes, 4);

    // BITMAPINFOHEADER; the height counts the colour rows and the mask rows.
    putLittleEndian(bytes, 40, 4);
    putLittleEndian(bytes, width, 4);
    putLittleEndian(bytes, 2 * height, 4);
    putLittleEndian(bytes, 1, 2);
    putLittleEndian(bytes, 8, 2);
    putLittleEndian(bytes, 0, 4); // no compression
    putLittleEndian(bytes, bitmapBytes, 4);
    putLittleEndian(bytes, 0, 4);
    putLittleEndian(bytes, 0, 4);
    putLittleEndian(bytes, 0, 4); // palette entries: 0 means all 256
    putLittleEndian(bytes, 0, 4);
    for (const auto& colour : icon.palette) {
        // Palette entries are stored blue first, with a fourth reserved byte.
        bytes.push_back(colour.blue);
        bytes.push_back(colour.green);
        bytes.push_back(colour.red);
        bytes.push_back(0);
    }
    // Colour rows bottom-up, then the AND mask bottom-up: a set bit leaves the pixel transparent.
    for (int row = icon.height - 1; row >= 0; --row) {
        for (int column = 0; column < icon.width; ++column)
            bytes.push_back(icon.at(column, row));
        bytes.insert(bytes.end(), pixelRowBytes - width, 0);
    }
    for (int row = icon.height - 1; row >= 0; --row) {
        std::vector<std::uint8_t> maskRow(maskRowBytes, 0);
        for (int column = 0; column < icon.width; ++column) {
            // The leftmost pixel takes the highest bit: column 10 sets 0x20 in byte 1.
            if (icon.at(column, row) == icon.transparentIndex)
                maskRow[static_cast<std::size_t>(column / 8)] |= static_cast<std::uint8_t>(0x80 >> (column % 8));
        }
        bytes.insert(bytes.end(), maskRow.begin(), maskRow.end());
    }

    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream in a failed state, so this one check after flushing
    // covers all three steps.
    if (!file.flush())
        throw std::runtime_error("cannot write " + path);
}
