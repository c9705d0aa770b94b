// A window's layout turned into device pixels at one scale, control by control.
#include "form/window_plan.h"

#include "form/layout_queries.h"
#include "form/toolkit_error.h"
#include "form/twips.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace form {
namespace {

// The font of every control that names none: 9 pt, 12 px at 96 dpi.
constexpr int windowFontHundredthsOfPoint = 900;

Point devicePoint(int leftTwips, int topTwips, DeviceScale scale)
{
    return {devicePixels(pixelsFromTwips(leftTwips), scale), devicePixels(pixelsFromTwips(topTwips), scale)};
}

// The pixels an upright or level line's stroke covers (checkLayout refuses any other): an odd
// width is centred on the line (3 px at x cover x-1 to x+1); the far end is not drawn, as in
// any raster line.
Rect strokeBox(const ControlLayout& line, DeviceScale scale)
{
    const Point first = devicePoint(line.x1, line.y1, scale);
    const Point second = devicePoint(line.x2, line.y2, scale);
    const int width = std::max(1, devicePixels(line.lineWidth, scale));
    const int before = width / 2; // the part of the stroke left of, or above, the line
    if (first.x == second.x)
        return {first.x - before, std::min(first.y, second.y), width, std::abs(second.y - first.y)};
    return {std::min(first.x, second.x), first.y - before, std::abs(second.x - first.x), width};
}

// The twips offset of the frame a control lies in, through every frame around that one.
Point parentTwips(const WindowLayout& layout, const ControlLayout& control)
{
    Point offset;
    for (std::string_view parent = control.parent; !parent.empty();) {
        const ControlLayout& frame = requireControl(layout, parent, ControlKind::Frame);
        offset.x += frame.left;
        offset.y += frame.top;
        parent = frame.parent;
    }
    return offset;
}

} // namespace

int devicePixels(double logicalPixels, DeviceScale scale)
{
    return int(std::floor(logicalPixels * scale.factor + 0.5));
}

double pictureColumn(float leftTwips, DeviceScale scale)
{
    return std::floor(double(leftTwips) * scale.factor / twipsPerPixel + 0.5);
}

int fontPixels(int hundredthsOfPoint, DeviceScale scale)
{
    // 7200 hundredths of a point to the inch, 96 logical pixels to the inch.
    return devicePixels(hundredthsOfPoint * 96.0 / 7200.0, scale);
}

PicturePlan planPicture(const CompiledPicture& picture, DeviceScale scale)
{
    const bool fromTwin = scale.factor > 1 && picture.twin;
    return {.source = fromTwin ? picture.twin : &picture.picture,
            .fromTwin = fromTwin,
            .logical = {picture.picture.width, picture.picture.height},
            .device = {devicePixels(picture.picture.width, scale), devicePixels(picture.picture.height, scale)}};
}

Rect ControlPlan::pictureBox(float leftTwips, DeviceScale scale) const
{
    const int column = int(pictureColumn(leftTwips, scale));
    return {parentOrigin.x + column, box.y, box.width, box.height};
}

const ControlPlan& WindowPlan::control(std::string_view name) const
{
    for (const ControlPlan& control : controls)
        if (control.layout->name == name)
            return control;
    throw ToolkitError("нет элемента " + std::string(name));
}

WindowPlan planWindow(const WindowLayout& layout, PictureTable pictures, DeviceScale scale)
{
    WindowPlan plan{.scale = scale,
                    .client = {devicePixels(pixelsFromTwips(layout.clientWidth), scale),
                               devicePixels(pixelsFromTwips(layout.clientHeight), scale)},
                    .windowFontPixels = fontPixels(windowFontHundredthsOfPoint, scale),
                    .controls = {}};
    plan.controls.reserve(layout.controls.size());
    for (const ControlLayout& control : layout.controls) {
        const Point parent = parentTwips(layout, control);
        ControlPlan placed;
        placed.layout = &control;
        placed.parentOrigin = devicePoint(parent.x, parent.y, scale);
        placed.fontPixels = control.font ? fontPixels(control.font->hundredthsOfPoint, scale) : plan.windowFontPixels;
        // Each place from the control's whole offset in the client area, so that a control in a
        // frame lands where the frame's own rounding would not put it off by a pixel.
        const Point corner = devicePoint(parent.x + control.left, parent.y + control.top, scale);
        switch (control.kind) {
        case ControlKind::Picture: {
            const CompiledPicture* compiled = findPicture(pictures, control.picture);
            if (!compiled)
                throw ToolkitError("картинка не читается: " + std::string(control.picture));
            placed.picture = planPicture(*compiled, scale);
            placed.box = {corner.x, corner.y, placed.picture->device.width, placed.picture->device.height};
            placed.box = placed.pictureBox(float(control.left), scale); // counted as a moved picture's
            break;
        }
        case ControlKind::Line: {
            const Rect stroke = strokeBox(control, scale);
            placed.box = {placed.parentOrigin.x + stroke.x, placed.parentOrigin.y + stroke.y, stroke.width,
                          stroke.height};
            break;
        }
        case ControlKind::Label:
        case ControlKind::Frame:
        case ControlKind::PushButton:
            placed.box = {corner.x, corner.y, devicePixels(pixelsFromTwips(control.width), scale),
                          devicePixels(pixelsFromTwips(control.height), scale)};
            break;
        }
        plan.controls.push_back(placed);
    }
    return plan;
}

} // namespace form
