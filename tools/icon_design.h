// The icon's design shared by every size: colours, the pen strokes of "ZARI", where the letters and sparkles stand.
#pragma once

#include "indexed_picture.h"

#include <algorithm>
#include <array>
#include <cmath>

// Coordinates are pixel centres of the 48 x 48 icon: (0, 0) is the centre of its top-left pixel.
namespace icon_design {

constexpr int designSize = 48; // px: the size every coordinate below is given at

constexpr PaletteColour yellow{255, 255, 72};
constexpr PaletteColour red{255, 37, 37};

struct Stroke {
    double fromColumn, fromRow, toColumn, toRow;
};

// The lower row, "ZARI": drawn with a round pen about 3 px wide along these strokes, in each
// letter's own box (box columns from 0, rows 0-19 from the top of the row).
struct PenLetter {
    std::array<Stroke, 8> strokes;
    int strokeCount;
    int leftColumn;
    int width;
};

// clang-format off
constexpr std::array<PenLetter, 4> lowerWord{{
    {{{{1, 1, 8, 1}, {8, 2, 1, 17}, {1, 18, 8, 18}}}, 3, 5, 10},                              // Z
    {{{{1, 19, 1, 3}, {1, 3, 3, 1}, {3, 1, 6, 1}, {6, 1, 8, 3}, {8, 3, 8, 19}, {1, 10, 8, 10}}}, 6, 17, 10}, // A
    {{{{1, 1, 1, 19}, {1, 1, 6, 1}, {6, 1, 8, 3}, {8, 3, 8, 7}, {8, 7, 6, 9}, {6, 9, 1, 9}, {4, 10, 8, 19}}},
     7, 29, 10},                                                                                 // R
    {{{{0, 1, 4, 1}, {2, 1, 2, 18}, {0, 18, 4, 18}}}, 3, 41, 5},                              // I
}};
// clang-format on
constexpr double lowerPenRadius = 1.2; // px: strokes three pixels wide

// The upper row, "GRAVLAN": the left column of each letter; both rows span columns 5 to 45.
constexpr std::array<int, 7> upperLetterLeftColumns{5, 11, 17, 23, 29, 34, 40};
constexpr int upperTopRow = 4;
constexpr int upperRowHeight = 17; // px
constexpr int lowerTopRow = 24;
constexpr int lowerRowHeight = 20; // px

struct Point {
    int column;
    int row;
};

// Sparkle centres at the letters' corners and stroke ends; each is a plus of five pixels.
// clang-format off
constexpr std::array<Point, 8> sparkles{{
    {6, 5}, {19, 5}, {32, 19}, {44, 19}, {6, 25}, {13, 42}, {38, 42}, {44, 25},
}};
// clang-format on

// How far a point lies from a stroke's centre line.
inline double distanceToStroke(double column, double row, const Stroke& stroke)
{
    const double alongColumn = stroke.toColumn - stroke.fromColumn;
    const double alongRow = stroke.toRow - stroke.fromRow;
    const double lengthSquared = alongColumn * alongColumn + alongRow * alongRow;
    double share = 0;
    if (lengthSquared > 0)
        share = std::clamp(
            ((column - stroke.fromColumn) * alongColumn + (row - stroke.fromRow) * alongRow) / lengthSquared, 0.0, 1.0);
    const double nearestColumn = stroke.fromColumn + share * alongColumn - column;
    const double nearestRow = stroke.fromRow + share * alongRow - row;
    return std::sqrt(nearestColumn * nearestColumn + nearestRow * nearestRow);
}

} // namespace icon_design
