// Twips and logical pixels as device pixels at a monitor's DPI.
#pragma once

namespace form_win32 {

inline constexpr int defaultDpi = 96; // 15 twips to the pixel
inline constexpr int twipsPerInch = 1440;

// A whole layout value (position, size) at `dpi`, to the nearest pixel: 9765 twips are 651 px
// at 96 dpi, 1302 at 192.
int devicePixelsFromTwips(int twips, int dpi);

// A logical pixel count (a picture's size, a line's width) at `dpi`.
int devicePixelsFromLogical(int logicalPixels, int dpi);

// The device column of a picture whose left coordinate is `twips`: the nearest pixel, halves
// up, as at 96 dpi (form::pixelColumnFromTwips). Not finite for a value that is not.
double devicePixelColumn(float twips, int dpi);

// Pictures come from their double-resolution twins from a scale of 1.5 on (144 dpi).
constexpr bool usesTwinAt(int dpi)
{
    return 2 * dpi >= 3 * defaultDpi;
}

} // namespace form_win32
