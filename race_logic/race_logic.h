// How the race is run: which key moves which car, and by how much. Plain C++, no Qt.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>

namespace race_logic {

enum class Car { Blue, Red };

// One step of a car per release of its key.
inline constexpr float carStep = 50.0f; // twips; 3 1/3 px at 15 twips per pixel

// Windows virtual key codes of the two keys in play: they name the physical key.
inline constexpr std::uint16_t virtualKeyA = 0x41;
inline constexpr std::uint16_t virtualKeyK = 0x4B;

struct KeyBinding {
    std::uint16_t keyCode = 0; // Windows virtual key code
    Car car = Car::Blue;
};

// A moves the blue car in the lower lane, K the red car in the upper lane.
inline constexpr std::array<KeyBinding, 2> keyBindings{{
    {virtualKeyA, Car::Blue},
    {virtualKeyK, Car::Red},
}};

// Raised when the single-precision addition of a step overflows or is invalid.
class FloatingPointFault : public std::runtime_error {
public:
    FloatingPointFault() : std::runtime_error("переполнение при сложении с плавающей точкой") {}
};

// Where a car stands after one step from `left`, rounded to single precision.
// Throws FloatingPointFault when the sum is not a finite number.
float steppedLeft(float left);

// Where the cars stand: their left coordinates, read and written in twips where the window
// that shows them keeps them. The race keeps no copy of a position.
class CarPositions {
public:
    virtual ~CarPositions() = default;
    virtual float left(Car car) = 0;
    virtual void setLeft(Car car, float left) = 0;
};

// A key release in the race window: a release of A or K moves its car one step.
// `modifiers` (Shift 1, Ctrl 2, Alt 4) is part of the event but never changes what a key does.
void keyUp(CarPositions& cars, std::uint16_t keyCode, std::uint16_t modifiers);

} // namespace race_logic
