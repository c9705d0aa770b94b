// What a window planned by form::planWindow shows where its pixels are certain, and where a
// label's ink must lie: shared by the Win32 toolkit's own tests and the whole program's under Wine.
#pragma once

#include "form/window_plan.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace planned_window {

// A pixel of a picture of the client area as 0xRRGGBB.
using Pixels = std::function<std::uint32_t(int x, int y)>;

// Where the pictures stand: each one's left coordinate in twips, by control name; a picture not
// named stands where its layout puts it.
using Lefts = std::map<std::string, float>;

// The client area's top `rows` as the plan has them drawn: `background`, each picture's planned
// source at its device size (shrunk by area where the two differ) blended over it back to front,
// then the lines over them in `lineColour`.
std::vector<std::uint32_t> plannedRows(const form::WindowPlan& plan, int rows, const Lefts& lefts,
                                       std::uint32_t background, std::uint32_t lineColour);

// Where `seen` differs from `planned` by more than a blend's rounding (1 in a channel): up to five
// places, then "and more"; none where the two agree.
std::vector<std::string> differences(const Pixels& seen, int width, int rows,
                                     const std::vector<std::uint32_t>& planned);

// The box of a label's ink in a picture `size` large: pixels near `textColour` in and around the
// label's box, less what a line or another control draws there; nothing where none is found.
std::optional<form::Rect> inkBox(const Pixels& seen, form::Size size, const form::WindowPlan& plan,
                                 const form::ControlPlan& label, std::uint32_t textColour);

bool inside(int x, int y, const form::Rect& box);

} // namespace planned_window
