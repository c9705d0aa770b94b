// The step of a car and the key-up handler of the race.
#include "race/race_rules.h"

#include <cmath>

namespace race {

float steppedLeft(float left)
{
    // volatile keeps the sum in single precision even where the compiler would widen it.
    volatile float sum = left + carStep;
    if (!std::isfinite(sum))
        throw FloatingPointFault();
    return sum;
}

void keyUp(CarPictures& cars, std::uint16_t keyCode, std::uint16_t /*shift*/)
{
    // Each binding is tested on its own: no else, one release moves at most its own car.
    for (const KeyBinding& binding : keyBindings) {
        if (keyCode == binding.keyCode)
            cars.setLeft(binding.picture, steppedLeft(cars.left(binding.picture)));
    }
}

} // namespace race
