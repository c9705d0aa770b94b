// A car's steps and its place against the lines, in Russian words.
#include "race/car_position_value.h"

#include "race/race_geometry.h"
#include "race_logic/race_logic.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

namespace race {
namespace {

// The word for "step" after a count: 1, 21 шаг; 2, 3, 4, 22 шага; 0, 5, 11, 12 шагов.
std::string_view stepsWord(double count)
{
    const double lastTwo = std::fmod(std::fabs(count), 100);
    const double last = std::fmod(lastTwo, 10);
    if (lastTwo >= 11 && lastTwo <= 14)
        return "шагов";
    if (last == 1)
        return "шаг";
    if (last >= 2 && last <= 4)
        return "шага";
    return "шагов";
}

std::string_view placeAgainstTheLines(double frontEdge)
{
    if (frontEdge <= geometry::startLineX)
        return "перед линией старта";
    if (frontEdge <= geometry::finishLineX)
        return "между линиями старта и финиша";
    return "за линией финиша";
}

} // namespace

form::AccessibleValue carPositionValue(float leftTwips)
{
    // In double: a car far beyond the window still counts its steps without overflow.
    const double steps = std::round((double(leftTwips) - geometry::carStartLeft) / race_logic::carStep);
    char count[32];
    std::snprintf(count, sizeof count, "%.0f", steps);
    std::string text = count;
    text += ' ';
    text += stepsWord(steps);
    text += ", ";
    text += placeAgainstTheLines(double(leftTwips) + geometry::carWidth);
    // No upper bound: a car goes on for as long as its key is released.
    return {.current = steps, .minimum = 0, .maximum = std::numeric_limits<double>::max(), .text = std::move(text)};
}

} // namespace race
