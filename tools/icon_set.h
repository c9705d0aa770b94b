// The icon at the sizes desktops ask for, each drawn for its size, and as a scalable drawing.
#pragma once

#include "indexed_picture.h"
#include "png_writer.h"

#include <array>
#include <string>

// Drawn by hand for the pixel grid: a bold "Z" at 16, "ZARI" at 24, both words at 32.
constexpr std::array<int, 3> iconMarkSizes{16, 24, 32};

// 16, 24 and 32 px give the hand-drawn marks in the icon's two colours with a clear or solid
// alpha; 64 px and above draw the pen strokes with smooth edges. The colours stay the icon's
// two: only the alpha of an edge pixel shades off.
RgbaPicture drawSizedIcon(int size);

// The window icon for screens of device pixel ratio 2: 96 x 96 px, the pen strokes cut to whole
// pixels in the 48 px icon's palette, with its transparent background.
IndexedPicture drawDoubleIcon();

// The 48 px icon's palette picture with its transparency, for comparing it with the other sizes.
RgbaPicture iconAsRgba(const IndexedPicture& icon);

// The pen-drawn design as SVG, on the 48 px icon's own grid.
std::string iconSvg();
