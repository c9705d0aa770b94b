// The work area of a monitor from the system, the position from the shared rule.
#include "form/win32/work_area_placement.h"

#include "form/frame_position.h"

namespace form_win32 {

POINT placeInWorkArea(HMONITOR monitor, SIZE frame)
{
    MONITORINFO information{};
    information.cbSize = sizeof(information);
    if (!GetMonitorInfoW(monitor, &information))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &information.rcWork, 0); // the primary monitor's
    const RECT& area = information.rcWork;
    const form::Point corner =
        form::framePosition({int(area.left), int(area.top), int(area.right - area.left), int(area.bottom - area.top)},
                            {int(frame.cx), int(frame.cy)});
    return {corner.x, corner.y};
}

} // namespace form_win32
