// The race rules meet the race window: positions are read from and written to its pictures.
#include "race/race_controls.h"

#include "race/race_rules.h"
#include "shell/window_registry.h"

#include <string>

namespace race {
namespace {

// The cars as the race window shows them; every access goes through the registry.
class RaceWindowCars : public CarPictures {
public:
    float left(std::string_view picture) override { return shell::Form1().picture(picture).left(); }
    void setLeft(std::string_view picture, float left) override { shell::Form1().picture(picture).setLeft(left); }
};

} // namespace

void raceWindowKeyUp(std::uint16_t keyCode, std::uint16_t shift)
{
    RaceWindowCars cars;
    keyUp(cars, keyCode, shift);
}

} // namespace race
