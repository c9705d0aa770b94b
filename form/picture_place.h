// Where a picture may stand: one bound for every toolkit, so a car that cannot be moved fails alike everywhere.
#pragma once

#include <string_view>

namespace form {

// Pixels: the farthest a picture's far edge may lie from the window's left edge, Qt's bound on
// widget geometry (2^24 - 1), well inside what GDI's arithmetic holds too.
inline constexpr double largestPixelColumn = 16777215;

// Throws ToolkitError naming the picture and the value when a picture `widthPixels` wide cannot
// stand at pixel `column`, the place its left coordinate `twips` gives: a column that is not a
// finite number, or one whose far edge lies beyond the bound.
void checkPicturePlace(std::string_view picture, float twips, double column, int widthPixels);

} // namespace form
