// Where a new top-level window's frame goes in its screen's available area.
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

QPoint framePosition(const QRect& available, const QSize& frame)
{
    return {placeAlong(available.x(), available.width(), frame.width()),
            placeAlong(available.y(), available.height(), frame.height())};
}

} // namespace form
