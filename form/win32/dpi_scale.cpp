// Twips to device pixels: 1440 twips to the inch, `dpi` pixels to the inch.
#include "form/win32/dpi_scale.h"

#include <cmath>

namespace form_win32 {

int devicePixelsFromTwips(int twips, int dpi)
{
    return int(std::lround(double(twips) * dpi / twipsPerInch));
}

int devicePixelsFromLogical(int logicalPixels, int dpi)
{
    return int(std::lround(double(logicalPixels) * dpi / defaultDpi));
}

double devicePixelColumn(float twips, int dpi)
{
    return std::floor(double(twips) * dpi / twipsPerInch + 0.5);
}

} // namespace form_win32
