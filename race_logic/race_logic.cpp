// The step of a car, and the key release that takes it.
#include "race_logic/race_logic.h"

#include <cmath>

namespace race_logic {

float steppedLeft(float left)
{
    // volatile keeps the sum in single precision even where the compiler would widen it.
    volatile float sum = left + carStep;
    if (!std::isfinite(sum))
        throw FloatingPointFault();
    return sum;
}

void keyUp(CarPositions& cars, std::uint16_t keyCode, std::uint16_t /*modifiers*/)
{
    // Every binding is tried, so a release moves the car of each binding whose key it is.
    for (const KeyBinding& binding : keyBindings) {
        if (keyCode == binding.keyCode)
            cars.setLeft(binding.car, steppedLeft(cars.left(binding.car)));
    }
}

} // namespace race_logic
