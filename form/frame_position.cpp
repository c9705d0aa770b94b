// Centring a frame in an area, or keeping it against the area's start where it is larger.
#include "form/frame_position.h"

namespace form {
namespace {

int placeAlong(int areaStart, int areaLength, int frameLength)
{
    if (frameLength > areaLength)
        return areaStart;
    return areaStart + (areaLength - frameLength) / 2;
}

} // namespace

Point framePosition(const Rect& available, const Size& frame)
{
    return {placeAlong(available.x, available.width, frame.width),
            placeAlong(available.y, available.height, frame.height)};
}

} // namespace form
