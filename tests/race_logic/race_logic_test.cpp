// The race logic against a null window: which release moves which car, and where it ends up.
#include "race_logic/race_logic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

// The two car pictures with their positions, and a log of every read and write.
using race_logic::Car;

std::string nameOf(Car car)
{
    return car == Car::Blue ? "blue" : "red";
}

class FakeCars : public race_logic::CarPositions {
public:
    std::map<Car, float> lefts{{Car::Blue, 240.0f}, {Car::Red, 240.0f}};
    std::vector<std::string> log;

    float left(Car car) override
    {
        log.push_back("read " + nameOf(car));
        return lefts.at(car);
    }
    void setLeft(Car car, float left) override
    {
        log.push_back("write " + nameOf(car));
        lefts.at(car) = left;
    }
};

struct KeyCase {
    const char* what;
    std::uint16_t keyCode;
    std::uint16_t modifiers;
    float blueLeft; // after the release
    float redLeft;
};

class KeyUpTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyUpTest, MovesOnlyTheBoundCarOneStep)
{
    FakeCars cars;
    race_logic::keyUp(cars, GetParam().keyCode, GetParam().modifiers);
    EXPECT_EQ(cars.lefts[Car::Blue], GetParam().blueLeft);
    EXPECT_EQ(cars.lefts[Car::Red], GetParam().redLeft);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, KeyUpTest, testing::Values(
    KeyCase{"A_moves_blue", 0x41, 0, 290, 240},
    KeyCase{"K_moves_red", 0x4B, 0, 240, 290},
    KeyCase{"A_with_Shift", 0x41, 1, 290, 240},
    KeyCase{"A_with_Ctrl", 0x41, 2, 290, 240},
    KeyCase{"K_with_Alt", 0x4B, 4, 240, 290},
    KeyCase{"K_with_all_modifiers", 0x4B, 7, 240, 290},
    KeyCase{"F_key_bearing_Cyrillic_A", 0x46, 0, 240, 240},
    KeyCase{"R_key_bearing_Cyrillic_K", 0x52, 0, 240, 240},
    KeyCase{"lower_case_a_is_no_key_code", 0x61, 0, 240, 240},
    KeyCase{"high_byte_set_above_A", 0x0141, 0, 240, 240},
    KeyCase{"Space", 0x20, 0, 240, 240},
    KeyCase{"Enter", 0x0D, 0, 240, 240},
    KeyCase{"Left_arrow", 0x25, 0, 240, 240},
    KeyCase{"unknown_key", 0, 0, 240, 240}),
    [](const auto& info) { return std::string(info.param.what); });
// clang-format on

TEST(KeyUp, ReadsBackTheControlAndKeepsNoCopy)
{
    FakeCars cars;
    race_logic::keyUp(cars, 0x41, 0);
    cars.lefts[Car::Blue] = 1000.0f; // someone else moved the picture
    race_logic::keyUp(cars, 0x41, 0);
    EXPECT_EQ(cars.lefts[Car::Blue], 1050.0f);
    // One write of the blue car a release, and the red car never touched.
    EXPECT_EQ(std::count(cars.log.begin(), cars.log.end(), "write blue"), 2);
    EXPECT_EQ(std::count_if(cars.log.begin(), cars.log.end(),
                            [](const std::string& entry) { return entry.ends_with("red"); }),
              0);
}

// Worked positions of one car after n releases: the front edge is Left + 1170.
class WorkedPositions : public testing::TestWithParam<std::pair<int, float>> {};

TEST_P(WorkedPositions, AfterNReleases)
{
    FakeCars cars;
    const auto [releases, expectedLeft] = GetParam();
    for (int i = 0; i < releases; ++i)
        race_logic::keyUp(cars, 0x4B, 0);
    EXPECT_EQ(cars.lefts[Car::Red], expectedLeft);
    EXPECT_EQ(cars.lefts[Car::Blue], 240.0f);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Race, WorkedPositions, testing::Values(
    std::pair{0, 240.0f}, std::pair{1, 290.0f}, std::pair{24, 1440.0f}, std::pair{132, 6840.0f},
    std::pair{133, 6890.0f}, std::pair{156, 8040.0f}, std::pair{167, 8590.0f}, std::pair{168, 8640.0f},
    std::pair{190, 9740.0f}, std::pair{191, 9790.0f}, std::pair{10000, 500240.0f}));
// clang-format on

TEST(KeyUp, InterleavedReleasesAddUpPerCar)
{
    FakeCars cars;
    for (int i = 0; i < 150; ++i) {
        race_logic::keyUp(cars, 0x41, 0);
        race_logic::keyUp(cars, 0x4B, 0);
    }
    race_logic::keyUp(cars, 0x41, 0);
    EXPECT_EQ(cars.lefts[Car::Blue], 240.0f + 50.0f * 151);
    EXPECT_EQ(cars.lefts[Car::Red], 240.0f + 50.0f * 150);
}

TEST(SteppedLeft, RoundsToSinglePrecision)
{
    // From 2^24 on, neighbouring floats lie 2 apart and more; 50 is still added as IEEE rounds it.
    const float big = 16777216.0f; // 2^24
    EXPECT_EQ(race_logic::steppedLeft(big), big + 50.0f);
    const float bigger = 1.0e9f; // floats lie 64 apart here: 1e9 + 50 rounds to 1e9 + 64
    EXPECT_EQ(race_logic::steppedLeft(bigger), 1.0e9f + 64.0f);
    const float huge = 1.0e30f; // 50 is far below half a step: the car stands still
    EXPECT_EQ(race_logic::steppedLeft(huge), huge);
}

TEST(SteppedLeft, FaultsInsteadOfWritingANonFiniteSum)
{
    const float largest = std::numeric_limits<float>::max();
    EXPECT_EQ(race_logic::steppedLeft(largest), largest); // rounds back, no overflow
    EXPECT_THROW(race_logic::steppedLeft(std::numeric_limits<float>::infinity()), race_logic::FloatingPointFault);
    EXPECT_THROW(race_logic::steppedLeft(std::numeric_limits<float>::quiet_NaN()), race_logic::FloatingPointFault);
}

// One step from `start`, beyond any place a window can show: it rounds on or stands, but never faults.
struct FarStepCase {
    const char* what;
    float start;
    float after; // Left after one step
};

// The same step worked out independently of the race logic: the double sum of two floats is
// exact here, and converting it rounds to nearest, ties to even.
float ieeeStep(float left)
{
    return float(double(left) + 50.0);
}

class FarSteps : public testing::TestWithParam<FarStepCase> {};

TEST_P(FarSteps, RoundOrStandButNeverFault)
{
    const float stepped = race_logic::steppedLeft(GetParam().start);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(stepped), std::bit_cast<std::uint32_t>(GetParam().after));
    EXPECT_EQ(stepped, ieeeStep(GetParam().start));
    // A thousand more steps from there never fault: they round on or stand still.
    float left = stepped;
    EXPECT_NO_THROW(for (int step = 0; step < 1000; ++step) left = race_logic::steppedLeft(left));
    EXPECT_TRUE(std::isfinite(left));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(SteppedLeft, FarSteps, testing::Values(
    FarStepCase{"two_to_the_28_50_rounds_up_to_64", 268435456.0f, 268435520.0f},
    FarStepCase{"two_to_the_29_50_rounds_up_to_64", 536870912.0f, 536870976.0f},
    FarStepCase{"two_to_the_30_50_is_under_half_of_128_stands", 1073741824.0f, 1073741824.0f},
    FarStepCase{"most_negative_float_stands", -std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()},
    FarStepCase{"smallest_denormal", std::numeric_limits<float>::denorm_min(), 50.0f},
    FarStepCase{"negative_zero", -0.0f, 50.0f},
    FarStepCase{"minus_50_lands_on_plus_0", -50.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.what); });
// clang-format on

TEST(KeyUp, AFaultLeavesTheCarWhereItStood)
{
    FakeCars cars;
    cars.lefts[Car::Blue] = std::numeric_limits<float>::infinity();
    EXPECT_THROW(race_logic::keyUp(cars, 0x41, 0), race_logic::FloatingPointFault);
    EXPECT_TRUE(std::isinf(cars.lefts[Car::Blue]));
    EXPECT_EQ(cars.log, std::vector<std::string>{"read blue"});
}

} // namespace
