// The race window's key-up handler, over the car pictures of the window in the registry.
#pragma once

#include <cstdint>

namespace race {

// A release of A moves the blue car Image1, a release of K the red car Image2.
void raceWindowKeyUp(std::uint16_t keyCode, std::uint16_t shift);

} // namespace race
