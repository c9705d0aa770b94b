// A car's steps and its place against the lines, in Russian words.
#include "race/car_position_value.h"

#include "race/car_steps.h"

#include <limits>
#include <string_view>

namespace race {
namespace {

std::string_view placeAgainstTheLines(float leftTwips)
{
    if (!frontIsPastTheStartLine(leftTwips))
        return "перед линией старта";
    if (!frontIsPastTheFinishLine(leftTwips))
        return "между линиями старта и финиша";
    return "за линией финиша";
}

} // namespace

form::AccessibleValue carPositionValue(float leftTwips)
{
    const double steps = stepsGone(leftTwips);
    std::string text = stepsInWords(steps);
    text += ", ";
    text += placeAgainstTheLines(leftTwips);
    // No upper bound: a car goes on for as long as its key is released.
    return {.current = steps, .minimum = 0, .maximum = std::numeric_limits<double>::max(), .text = std::move(text)};
}

} // namespace race
