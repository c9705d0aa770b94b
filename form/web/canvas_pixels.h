// A picture's pixels as a canvas takes them: straight RGBA bytes at the size the plan draws it.
#pragma once

#include "form/window_plan.h"

#include <cstdint>
#include <vector>

namespace form_web {

// The plan's source at the plan's device size, shrunk smoothly where the two differ, as
// ImageData bytes: red, green, blue, alpha, with the colour not multiplied by alpha (a half
// transparent edge pixel keeps its colour, to the nearest step).
std::vector<std::uint8_t> canvasPixels(const form::PicturePlan& plan);

} // namespace form_web
