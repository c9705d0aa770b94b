// The race window Form1: the road, the two cars, the start and finish lines and their labels.
#pragma once

#include "form/layout.h"

namespace race {

// The race window as data, with its menu bar and its key-up handler.
const form::WindowLayout& raceWindowLayout();

} // namespace race
