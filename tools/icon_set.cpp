// Draws the icon's hand-made marks for small sizes, its pen strokes for large ones, and its SVG.
#include "icon_set.h"

#include "icon_design.h"
#include "icon_picture.h"
#include "indexed_picture.h"
#include "assets/small_prng.h"

#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

using namespace icon_design;

// The letters of the upper row as pen strokes, in each letter's own box (columns from 0, rows
// 0-16 from the top of the row): the same thick capitals as the pixel glyphs of the 48 px icon.
struct UpperLetter {
    std::array<Stroke, 8> strokes;
    int strokeCount;
};

// The pen tables keep a letter to a line or two, as they read.
// clang-format off
constexpr UpperLetter penG{{{{3.5, 0.5, 1.5, 0.5}, {1.5, 0.5, 0.5, 1.5}, {0.5, 1.5, 0.5, 14.5}, {0.5, 14.5, 1.5, 15.5},
                             {1.5, 15.5, 3.5, 15.5}, {3.5, 15.5, 3.5, 8.5}, {3.5, 8.5, 2.5, 8.5}}}, 7};
constexpr UpperLetter penR{{{{0.5, 0.5, 0.5, 15.5}, {0.5, 0.5, 2.5, 0.5}, {2.5, 0.5, 3.5, 1.5}, {3.5, 1.5, 3.5, 7.5},
                             {3.5, 7.5, 2.5, 8.5}, {2.5, 8.5, 0.5, 8.5}, {2.5, 8.5, 3.5, 10.5}, {3.5, 10.5, 3.5, 15.5}}}, 8};
constexpr UpperLetter penA{{{{0.5, 15.5, 0.5, 1.5}, {0.5, 1.5, 1.5, 0.5}, {1.5, 0.5, 2.5, 0.5}, {2.5, 0.5, 3.5, 1.5},
                             {3.5, 1.5, 3.5, 15.5}, {0.5, 8.5, 3.5, 8.5}}}, 6};
constexpr UpperLetter penV{{{{0.5, 0.5, 0.5, 11.0}, {0.5, 11.0, 2.0, 15.5}, {2.0, 15.5, 3.5, 11.0},
                             {3.5, 11.0, 3.5, 0.5}}}, 4};
constexpr UpperLetter penL{{{{0.5, 0.5, 0.5, 15.5}, {0.5, 15.5, 2.5, 15.5}}}, 2};
constexpr UpperLetter penN{{{{0.5, 15.5, 0.5, 0.5}, {0.5, 0.5, 4.5, 15.5}, {4.5, 15.5, 4.5, 0.5}}}, 3};
constexpr std::array<const UpperLetter *, 7> upperWord{&penG, &penR, &penA, &penV, &penL, &penA, &penN};
// clang-format on
constexpr double upperPenRadius = 1.0; // px: the pixel glyphs' strokes are two pixels wide

struct PenStroke {
    Stroke line; // on the 48 px grid
    double radius;
};

// Every stroke of both words on the 48 px grid; each pen stroke a little thicker or thinner
// than the next, from a fixed seed, as the pixel icon's strokes are slightly uneven.
std::vector<PenStroke> designStrokes()
{
    SmallPrng random(0x1c0a7u);
    auto uneven = [&random](double radius) { return radius * (0.92 + 0.16 * random.unit()); };
    std::vector<PenStroke> strokes;
    for (std::size_t letter = 0; letter < upperWord.size(); ++letter) {
        const double left = upperLetterLeftColumns[letter];
        for (int index = 0; index < upperWord[letter]->strokeCount; ++index) {
            const Stroke& stroke = upperWord[letter]->strokes[static_cast<std::size_t>(index)];
            strokes.push_back({{left + stroke.fromColumn, upperTopRow + stroke.fromRow, left + stroke.toColumn,
                                upperTopRow + stroke.toRow},
                               uneven(upperPenRadius)});
        }
    }
    for (const auto& letter : lowerWord) {
        for (int index = 0; index < letter.strokeCount; ++index) {
            const Stroke& stroke = letter.strokes[static_cast<std::size_t>(index)];
            strokes.push_back({{letter.leftColumn + stroke.fromColumn, lowerTopRow + stroke.fromRow,
                                letter.leftColumn + stroke.toColumn, lowerTopRow + stroke.toRow},
                               uneven(lowerPenRadius)});
        }
    }
    return strokes;
}

// A sparkle's plus covers its centre pixel and the four around it.
bool inSparkle(double column, double row)
{
    for (const auto& sparkle : sparkles) {
        const double across = std::fabs(column - sparkle.column);
        const double down = std::fabs(row - sparkle.row);
        if ((across <= 1.5 && down <= 0.5) || (across <= 0.5 && down <= 1.5))
            return true;
    }
    return false;
}

void paint(RgbaPicture& picture, int column, int row, PaletteColour colour, std::uint8_t alpha)
{
    std::uint8_t* pixel = picture.pixel(column, row);
    pixel[0] = colour.red;
    pixel[1] = colour.green;
    pixel[2] = colour.blue;
    pixel[3] = alpha;
}

// 4 x 4 samples per pixel: enough for smooth edges on strokes a few pixels wide.
constexpr int samplesPerSide = 4;

RgbaPicture drawPenStrokes(int size)
{
    const std::vector<PenStroke> strokes = designStrokes();
    RgbaPicture icon{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size * 4), 0)};
    const double designPerPixel = double(designSize) / size;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            int covered = 0;
            int sparkled = 0;
            for (int down = 0; down < samplesPerSide; ++down) {
                for (int across = 0; across < samplesPerSide; ++across) {
                    // From this picture's pixel edges to the 48 px grid's pixel centres.
                    const double x = (column + (across + 0.5) / samplesPerSide) * designPerPixel - 0.5;
                    const double y = (row + (down + 0.5) / samplesPerSide) * designPerPixel - 0.5;
                    if (inSparkle(x, y)) {
                        ++covered;
                        ++sparkled;
                        continue;
                    }
                    for (const auto& stroke : strokes) {
                        if (distanceToStroke(x, y, stroke.line) <= stroke.radius) {
                            ++covered;
                            break;
                        }
                    }
                }
            }
            if (covered == 0)
                continue;
            // The sparkles lie over the letters; a pixel takes the colour that covers most of it.
            const PaletteColour colour = 2 * sparkled >= covered ? red : yellow;
            constexpr int samples = samplesPerSide * samplesPerSide;
            paint(icon, column, row, colour, static_cast<std::uint8_t>((255 * covered + samples / 2) / samples));
        }
    }
    return icon;
}

// A hand-drawn glyph for the small marks, '#' for a lit pixel.
struct PixelGlyph {
    std::array<std::string_view, 13> rows;
    int rowCount;
    int leftColumn;
    int topRow;
};

struct PixelMark {
    int size;
    std::vector<PixelGlyph> glyphs;
    std::vector<Point> sparkles;
};

// The marks keep their glyphs drawn row by row, as they read.
// clang-format off
// 16 px: a bold "Z" between two sparkles.
const PixelMark& mark16()
{
    static const PixelMark mark{16,
        {{{"##########", "##########", "......###.", ".....###..", "....###...", "...###....", "..###.....",
           ".###......", "###.......", "##........", "##########", "##########"}, 12, 3, 2}},
        {{14, 2}, {1, 13}}};
    return mark;
}

// 24 px: "ZARI" in the two-pixel capitals of the 48 px icon's upper row.
const PixelMark& mark24()
{
    static const PixelMark mark{24,
        {{{"#####", "#####", "...##", "...##", "..##.", "..##.", "..##.", ".##..", ".##..", "##...", "##...", "#####",
           "#####"}, 13, 1, 6},
         {{".###.", "#####", "##.##", "##.##", "##.##", "##.##", "#####", "#####", "##.##", "##.##", "##.##", "##.##",
           "##.##"}, 13, 7, 6},
         {{"####.", "#####", "##.##", "##.##", "##.##", "#####", "####.", "##.#.", "##.##", "##.##", "##.##", "##.##",
           "##.##"}, 13, 13, 6},
         {{"####", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", "####"},
          13, 19, 6}},
        {{2, 3}, {21, 20}}};
    return mark;
}

// 32 px: both words, "GRAVLAN" in one-pixel strokes and "ZARI" in two-pixel ones.
const PixelMark& mark32()
{
    static const PixelMark mark{32,
        {{{".##", "#..", "#..", "#..", "#.#", "#.#", "#.#", "#.#", ".##"}, 9, 2, 3},
         {{"##.", "#.#", "#.#", "#.#", "##.", "#.#", "#.#", "#.#", "#.#"}, 9, 6, 3},
         {{".#.", "#.#", "#.#", "#.#", "###", "#.#", "#.#", "#.#", "#.#"}, 9, 10, 3},
         {{"#.#", "#.#", "#.#", "#.#", "#.#", "#.#", "#.#", ".#.", ".#."}, 9, 14, 3},
         {{"#..", "#..", "#..", "#..", "#..", "#..", "#..", "#..", "###"}, 9, 18, 3},
         {{".#.", "#.#", "#.#", "#.#", "###", "#.#", "#.#", "#.#", "#.#"}, 9, 22, 3},
         {{"#..#", "##.#", "##.#", "#.##", "#.##", "#..#", "#..#", "#..#", "#..#"}, 9, 26, 3},
         {{"######", "######", "....##", "...##.", "...##.", "..##..", "..##..", ".##...", ".##...", "##....",
           "##....", "######", "######"}, 13, 2, 16},
         {{".####.", "######", "##..##", "##..##", "##..##", "##..##", "######", "######", "##..##", "##..##",
           "##..##", "##..##", "##..##"}, 13, 10, 16},
         {{"#####.", "######", "##..##", "##..##", "##..##", "######", "#####.", "##.##.", "##..##", "##..##",
           "##..##", "##..##", "##..##"}, 13, 18, 16},
         {{"####", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", "####"},
          13, 26, 16}},
        {{2, 3}, {29, 11}, {2, 16}, {29, 28}}};
    return mark;
}
// clang-format on

RgbaPicture drawPixelMark(const PixelMark& mark)
{
    RgbaPicture icon{mark.size, mark.size,
                     std::vector<std::uint8_t>(static_cast<std::size_t>(mark.size * mark.size * 4), 0)};
    for (const auto& glyph : mark.glyphs) {
        for (int row = 0; row < glyph.rowCount; ++row) {
            const std::string_view pattern = glyph.rows[static_cast<std::size_t>(row)];
            for (std::size_t x = 0; x < pattern.size(); ++x) {
                if (pattern[x] == '#')
                    paint(icon, glyph.leftColumn + static_cast<int>(x), glyph.topRow + row, yellow, 255);
            }
        }
    }
    for (const auto& [column, row] : mark.sparkles) {
        for (const auto& [across, down] : std::array<Point, 5>{{{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}}})
            paint(icon, column + across, row + down, red, 255);
    }
    return icon;
}

// Short decimals, so the file reads as the drawing it is.
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string written = text;
    while (written.back() == '0')
        written.pop_back();
    if (written.back() == '.')
        written.pop_back();
    return written;
}

} // namespace

RgbaPicture drawSizedIcon(int size)
{
    switch (size) {
    case 16: return drawPixelMark(mark16());
    case 24: return drawPixelMark(mark24());
    case 32: return drawPixelMark(mark32());
    default: break;
    }
    if (size < 64)
        throw std::invalid_argument("no icon is drawn for " + std::to_string(size) + " px");
    return drawPenStrokes(size);
}

IndexedPicture drawDoubleIcon()
{
    constexpr int size = 2 * designSize;
    const RgbaPicture smooth = drawPenStrokes(size);
    IndexedPicture icon = blankIcon(size);
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            const std::uint8_t* pixel = smooth.pixel(column, row);
            if (pixel[3] >= 128) // at least half the pixel covered
                icon.at(column, row) = pixel[0] == red.red && pixel[1] == red.green ? iconRedIndex : iconYellowIndex;
        }
    }
    return icon;
}

RgbaPicture iconAsRgba(const IndexedPicture& icon)
{
    RgbaPicture picture{icon.width, icon.height,
                        std::vector<std::uint8_t>(static_cast<std::size_t>(icon.width * icon.height * 4), 0)};
    for (int row = 0; row < icon.height; ++row) {
        for (int column = 0; column < icon.width; ++column) {
            const std::uint8_t index = icon.at(column, row);
            if (index != icon.transparentIndex)
                paint(picture, column, row, icon.palette[index], 255);
        }
    }
    return picture;
}

std::string iconSvg()
{
    auto hex = [](PaletteColour colour) {
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
        return std::string(text);
    };
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">\n"
                      "  <title>Gravlan ZARI</title>\n";
    // The grid's coordinates are pixel centres; half a pixel over, they are the SVG's pixel edges.
    svg += "  <g transform=\"translate(0.5 0.5)\" fill=\"none\" stroke=\"" + hex(yellow)
           + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
    for (const auto& [line, radius] : designStrokes()) {
        svg += "    <path stroke-width=\"" + number(2 * radius) + "\" d=\"M" + number(line.fromColumn) + " "
               + number(line.fromRow) + "L" + number(line.toColumn) + " " + number(line.toRow) + "\"/>\n";
    }
    svg += "  </g>\n  <path fill=\"" + hex(red) + "\" d=\"";
    for (const auto& [column, row] : sparkles) {
        // A plus of five pixels, traced round its twelve corners.
        svg += "M" + number(column - 1) + " " + number(row) + "h1v-1h1v1h1v1h-1v1h-1v-1h-1z";
    }
    svg += "\"/>\n</svg>\n";
    return svg;
}
