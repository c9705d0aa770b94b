// What a screen reader says of the race: where both cars stand, whenever a player asks or the
// race window takes the keyboard, and the news that a release makes.
#pragma once

#include "race_logic/race_logic.h"

#include <cstdint>
#include <optional>
#include <string>

namespace race {

// The key whose release has both cars' places said: the space bar, which either player finds
// by touch with a thumb while the fingers stay on A and K, which bears no letter and so is the
// same key under every layout, and which no screen reader takes for itself. Windows virtual key code.
inline constexpr std::uint16_t placesKey = 0x20;

// Where both cars stand: their left coordinates, twips.
struct CarLefts {
    float red = 0;
    float blue = 0;
    float of(race_logic::Car car) const { return car == race_logic::Car::Red ? red : blue; }
};

// Both cars' steps, red first as it lies above: "Гонка: красная 0 шагов, синяя 0 шагов".
std::string raceSummary(CarLefts cars);

// The news of the race, release by release: a car taking the lead, a car crossing the start
// line, a car crossing the finish line, the first across named as such. Nothing else: most
// releases change none of these and say nothing, so fast tapping is not drowned in speech.
class RaceNews {
public:
    // What to say of a release that took the cars from `before` to `after`; empty for nothing.
    std::string afterRelease(CarLefts before, CarLefts after);

private:
    // The car last said to lead. A car that draws level and falls back again has not lost the
    // lead, so alternate taps say it once; only an overtaking says it again.
    std::optional<race_logic::Car> m_leader;
};

} // namespace race
