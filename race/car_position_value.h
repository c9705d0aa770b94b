// A car's position as assistive technology hears it: how many steps it has gone, and where its
// front edge stands against the start and finish lines.
#pragma once

#include "form/accessible_value.h"

namespace race {

// From the car picture's left coordinate in twips: the steps gone since the start (0 up, no
// upper bound) and a sentence such as "12 шагов, между линиями старта и финиша". The front
// edge, the car's right side, tells the place: before the start line until it is past it,
// past the finish line once it is past that one.
form::AccessibleValue carPositionValue(float leftTwips);

} // namespace race
