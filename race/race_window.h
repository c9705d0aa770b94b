// The race window Form1: the road, the two cars, the start and finish lines and their labels.
#pragma once

#include "form/layout.h"
#include "race_logic/race_logic.h"

#include <string_view>

namespace race {

// The race window as data; its menu bar and handlers are wired by the program.
const form::WindowLayout& raceWindowLayout();

// The picture control that shows a car: Image1 the blue one, Image2 the red one.
std::string_view carControl(race_logic::Car car);

} // namespace race
