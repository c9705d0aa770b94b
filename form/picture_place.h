// Where a picture may stand: one bound for every toolkit and every screen scale, so a car that
// cannot be moved fails alike everywhere.
#pragma once

#include "form/window_plan.h"

#include <cmath>
#include <string_view>

namespace form {

// Logical pixels: the farthest a picture's far edge may lie from the window's left edge, Qt's
// bound on widget geometry (2^24 - 1), well inside what GDI's arithmetic holds too.
inline constexpr double largestPixelColumn = 16777215;

// Whether a picture `widthPixels` wide can stand at pixel `column`: a finite number whose far
// edge lies within the bound.
inline bool picturePlaceFits(double column, int widthPixels)
{
    return std::isfinite(column) && std::fabs(column) + widthPixels <= largestPixelColumn;
}

// Throws ToolkitError naming the picture and the left coordinate, in twips, it cannot take.
[[noreturn]] void refusePicturePlace(std::string_view picture, float twips);

// Refuses a left coordinate of twips that a picture `logicalWidth` pixels wide cannot stand at,
// counted in logical pixels whatever the screen's scale. Inline: every release asks it.
inline void requirePicturePlace(std::string_view picture, float twips, int logicalWidth)
{
    if (!picturePlaceFits(pictureColumn(twips, {}), logicalWidth))
        refusePicturePlace(picture, twips);
}

} // namespace form
