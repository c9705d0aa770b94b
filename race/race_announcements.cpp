// The race in Russian words, as a screen reader says it.
#include "race/race_announcements.h"

#include "race/car_steps.h"

#include <array>
#include <string_view>

namespace race {
namespace {

using race_logic::Car;

struct CarWords {
    Car car;
    std::string_view name;        // as a sentence goes on: "красная"
    std::string_view capitalised; // as a sentence starts: "Красная"
};

// The cars are named by their colour, as the players know them; "машина" is feminine.
constexpr std::array<CarWords, 2> carWords{{
    {Car::Red, "красная", "Красная"},
    {Car::Blue, "синяя", "Синяя"},
}};

const CarWords& wordsFor(Car car)
{
    return car == Car::Red ? carWords[0] : carWords[1];
}

Car otherCar(Car car)
{
    return car == Car::Red ? Car::Blue : Car::Red;
}

// The car ahead, if one is: equal steps are no lead.
std::optional<Car> leaderOf(CarLefts cars)
{
    if (cars.red > cars.blue)
        return Car::Red;
    if (cars.blue > cars.red)
        return Car::Blue;
    return std::nullopt;
}

// The one car that a release moved, if any did.
std::optional<Car> movedCar(CarLefts before, CarLefts after)
{
    for (const CarWords& words : carWords)
        if (after.of(words.car) != before.of(words.car))
            return words.car;
    return std::nullopt;
}

} // namespace

std::string raceSummary(CarLefts cars)
{
    std::string text = "Гонка: ";
    for (const CarWords& words : carWords) {
        if (words.car != carWords.front().car)
            text += ", ";
        text += words.name;
        text += ' ';
        text += stepsInWords(stepsGone(cars.of(words.car)));
    }
    return text;
}

std::string RaceNews::afterRelease(CarLefts before, CarLefts after)
{
    const std::optional<Car> moved = movedCar(before, after);
    if (!moved)
        return {};
    const float from = before.of(*moved);
    const float to = after.of(*moved);
    const std::optional<Car> leader = leaderOf(after);
    const bool takesTheLead = leader && leader != m_leader;
    if (leader)
        m_leader = leader;

    std::string text(wordsFor(*moved).capitalised);
    if (!frontIsPastTheFinishLine(from) && frontIsPastTheFinishLine(to)) {
        // The first across leads the race beyond doubt: its lead goes unsaid.
        const bool first = !frontIsPastTheFinishLine(after.of(otherCar(*moved)));
        return text + (first ? " первой пересекла финиш" : " второй пересекла финиш");
    }
    const bool crossesTheStart = !frontIsPastTheStartLine(from) && frontIsPastTheStartLine(to);
    if (crossesTheStart && takesTheLead)
        return text + " пересекла старт и вышла вперёд";
    if (crossesTheStart)
        return text + " пересекла старт";
    if (takesTheLead)
        return text + " вышла вперёд";
    return {};
}

} // namespace race
