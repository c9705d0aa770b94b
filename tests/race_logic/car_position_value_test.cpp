// A car's position as a screen reader hears it, after so many steps taken as the game takes
// them: the count, its Russian word, and where the front edge stands against the lines.
#include "race/car_position_value.h"
#include "race_logic/race_logic.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    int steps;
    const char* text;
};

// The front edge is 1170 twips right of the left edge, which starts at 240: it passes the
// start line (1440) on the first step and the finish line (8040) on the 133rd.
constexpr Case cases[] = {
    {0, "0 шагов, перед линией старта"},
    {1, "1 шаг, между линиями старта и финиша"},
    {2, "2 шага, между линиями старта и финиша"},
    {4, "4 шага, между линиями старта и финиша"},
    {5, "5 шагов, между линиями старта и финиша"},
    {11, "11 шагов, между линиями старта и финиша"},
    {12, "12 шагов, между линиями старта и финиша"},
    {14, "14 шагов, между линиями старта и финиша"},
    {21, "21 шаг, между линиями старта и финиша"},
    {22, "22 шага, между линиями старта и финиша"},
    {111, "111 шагов, между линиями старта и финиша"},
    {112, "112 шагов, между линиями старта и финиша"},
    {132, "132 шага, между линиями старта и финиша"},
    {133, "133 шага, за линией финиша"},
    {1001, "1001 шаг, за линией финиша"},
    {100'000, "100000 шагов, за линией финиша"},
};

TEST(CarPositionValue, CountsTheStepsAndPlacesTheFrontEdgeAgainstTheLines)
{
    float left = 240.0f; // twips, where both cars start
    int steps = 0;
    for (const Case& expected : cases) {
        for (; steps < expected.steps; ++steps)
            left = race_logic::steppedLeft(left);
        SCOPED_TRACE(expected.steps);
        const form::AccessibleValue value = race::carPositionValue(left);
        EXPECT_EQ(value.current, expected.steps);
        EXPECT_EQ(value.text, expected.text);
        EXPECT_EQ(value.minimum, 0);
        EXPECT_GE(value.maximum, value.current);
    }
}

} // namespace
