// What assistive technology hears of a control that stands for a quantity: the number and a
// short sentence saying what it means, worked out from the control's left coordinate.
#pragma once

#include <string>

namespace form {

struct AccessibleValue {
    double current = 0;
    double minimum = 0;
    double maximum = 0;
    std::string text; // the number as a player would say it, in the game's language
};

// Called by the toolkit only when assistive technology asks, never on the key path otherwise.
using AccessibleValueOf = AccessibleValue (*)(float leftTwips);

} // namespace form
