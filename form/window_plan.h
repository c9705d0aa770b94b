// Where a window's controls lie on a screen of a given device scale, and what each picture is
// drawn from: worked out once here, so that every toolkit draws the same pixels.
#pragma once

#include "form/geometry.h"
#include "form/layout.h"
#include "form/picture_data.h"

#include <optional>
#include <string_view>
#include <vector>

namespace form {

// Device pixels to one logical pixel, a pixel at 96 dpi: 1 at 96 dpi, 1.25 at 120, 2 at 192.
struct DeviceScale {
    double factor = 1;

    static constexpr DeviceScale ofDpi(int dpi) { return {double(dpi) / 96}; }
    friend constexpr bool operator==(const DeviceScale&, const DeviceScale&) = default;
};

// A length or coordinate of logical pixels in device pixels: the nearest, halves up, as a
// raster painter rounds an edge (97 px at 1.5 are 146).
int devicePixels(double logicalPixels, DeviceScale scale);

// The device column of a picture's left edge, in its parent, for a left coordinate in twips:
// the nearest pixel, halves up, from the exact twips (290 twips at 1.5 are 29, not 19 * 1.5).
// Not finite for a coordinate that is not.
double pictureColumn(float leftTwips, DeviceScale scale);

// A font size in device pixels: 20.25 pt is 27 px at 1, 41 at 1.5.
int fontPixels(int hundredthsOfPoint, DeviceScale scale);

// What a picture is drawn from at a scale: at 1 its own pixels; above 1 its twin, so that a
// picture is shrunk to its size on the screen, smoothly, and never stretched up (up to scale 2,
// the twin's own).
struct PicturePlan {
    const PictureData* source = nullptr; // the picture's own pixels or its twin's
    bool fromTwin = false;
    Size logical; // the picture's own size, pixels at 96 dpi
    Size device;  // the size it is drawn at, device pixels

    // Whether the source is drawn at a size other than its own (see scaledPicture).
    bool rescaled() const { return source->width != device.width || source->height != device.height; }
};

PicturePlan planPicture(const CompiledPicture& picture, DeviceScale scale);

// One control of a window at a scale, in device pixels with the client area's top-left corner
// as origin, through every frame it lies in.
struct ControlPlan {
    const ControlLayout* layout = nullptr;
    // Where it is drawn: a picture's box is its picture at the control's place in the layout,
    // whatever box the layout gives; a line's is the pixels its stroke covers; the window's
    // client area cuts them all.
    Rect box;
    Point parentOrigin; // the top-left corner of the client area or of the frame it lies in
    int fontPixels = 0; // its text's size: its own font, or the window's
    std::optional<PicturePlan> picture;

    // A frame's border line: it runs through the middle of the caption's line, which is taken
    // as a quarter more than its font's size, so no font need be opened to place it.
    int frameBorderTop() const { return fontPixels * 5 / 8; }
    // Its box relative to its parent, for toolkits whose controls lie inside their frames.
    Rect boxInParent() const { return {box.x - parentOrigin.x, box.y - parentOrigin.y, box.width, box.height}; }
    // Where a picture stands with its left coordinate at `leftTwips`: its box, moved sideways.
    Rect pictureBox(float leftTwips, DeviceScale scale) const;
};

struct WindowPlan {
    DeviceScale scale;
    Size client;                       // device pixels; a menu bar lies above it
    int windowFontPixels = 0;          // the font of controls that name none
    std::vector<ControlPlan> controls; // in the layout's order, back to front

    // The control of that name; throws ToolkitError naming it if the layout has none.
    const ControlPlan& control(std::string_view name) const;
};

// Throws ToolkitError naming the picture if the layout names one that `pictures` lacks, or
// naming the control if it lies in a frame the layout does not hold before it.
WindowPlan planWindow(const WindowLayout& layout, PictureTable pictures, DeviceScale scale);

} // namespace form
