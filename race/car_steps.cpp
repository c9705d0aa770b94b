// A car's steps and its front edge against the lines, from its left coordinate.
#include "race/car_steps.h"

#include "race/race_geometry.h"
#include "race_logic/race_logic.h"

#include <cmath>
#include <cstdio>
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

double frontEdge(float leftTwips)
{
    return double(leftTwips) + geometry::carWidth;
}

} // namespace

double stepsGone(float leftTwips)
{
    return std::round((double(leftTwips) - geometry::carStartLeft) / race_logic::carStep);
}

std::string stepsInWords(double steps)
{
    char count[32];
    std::snprintf(count, sizeof count, "%.0f", steps);
    std::string text = count;
    text += ' ';
    text += stepsWord(steps);
    return text;
}

bool frontIsPastTheStartLine(float leftTwips)
{
    return frontEdge(leftTwips) > geometry::startLineX;
}

bool frontIsPastTheFinishLine(float leftTwips)
{
    return frontEdge(leftTwips) > geometry::finishLineX;
}

} // namespace race
