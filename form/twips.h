// Twips, the unit of every window layout: 1/1440 inch, 15 to the logical pixel.
#pragma once

#include <cmath>

namespace form {

inline constexpr int twipsPerPixel = 15;

// Layout values are whole pixels; integer division is exact for them.
constexpr int pixelsFromTwips(int twips)
{
    return twips / twipsPerPixel;
}

// The pixel column of a picture whose left coordinate is a float number of twips:
// the nearest whole pixel, halves up (290 twips = 19.33 px -> 19, 7.5 px -> 8).
inline double pixelColumnFromTwips(float twips)
{
    return std::floor(double(twips) / twipsPerPixel + 0.5);
}

} // namespace form
