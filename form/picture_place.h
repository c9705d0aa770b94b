// Where a picture may stand: one bound for every toolkit, so a car that cannot be moved fails alike everywhere.
#pragma once

#include <cmath>
#include <string_view>

namespace form {

// Pixels: the farthest a picture's far edge may lie from the window's left edge, Qt's bound on
// widget geometry (2^24 - 1), well inside what GDI's arithmetic holds too.
inline constexpr double largestPixelColumn = 16777215;

// Whether a picture `widthPixels` wide can stand at pixel `column`: a finite number whose far
// edge lies within the bound. Inline: every key release that moves a car asks it.
inline bool picturePlaceFits(double column, int widthPixels)
{
    return std::isfinite(column) && std::fabs(column) + widthPixels <= largestPixelColumn;
}

// Throws ToolkitError naming the picture and the left coordinate, in twips, it cannot take.
[[noreturn]] void refusePicturePlace(std::string_view picture, float twips);

} // namespace form
