// Twips, the unit of every window layout (1/1440 inch, 15 to the logical pixel), and points.
#pragma once

#include <cmath>

namespace form {

inline constexpr int twipsPerPixel = 15;

// Layout values are whole pixels; integer division is exact for them.
constexpr int pixelsFromTwips(int twips)
{
    return twips / twipsPerPixel;
}

// A font size the layouts give in hundredths of a point as pixels at `dpi`: 1/72 inch a point,
// so 20.25 pt is 27 px at 96 dpi.
inline int pixelsFromHundredthsOfPoint(int hundredthsOfPoint, int dpi = 96)
{
    return int(std::lround(hundredthsOfPoint * double(dpi) / 7200.0));
}

} // namespace form
