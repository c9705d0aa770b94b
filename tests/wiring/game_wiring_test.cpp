// The game's windows, menus and keys wired as the program wires them, played on the null
// toolkit: what is shown, what is active, where the cars stand, when the program ends.
#include "assets/compiled_pictures.h"
#include "form/null/null_toolkit.h"
#include "menus/main_menu.h"
#include "race/race_window.h"
#include "rules/rules_window.h"
#include "shell/application.h"
#include "shell/window_wiring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using form_null::NullToolkit;
using form_null::NullWindow;
using race_logic::Car;

constexpr std::uint16_t keyA = 0x41, keyK = 0x4B, keySpace = 0x20;

// The program's start on the null toolkit; each test then plays as a player would.
class GameWiring : public testing::Test {
protected:
    void SetUp() override
    {
        m_windows = shell::makeGameWindows(m_toolkit);
        ASSERT_TRUE(shell::startRace(*m_windows, m_toolkit));
    }

    NullWindow& race() { return *m_toolkit.window("Form1"); }
    NullWindow* rules() { return m_toolkit.window("Form2"); }
    float left(Car car) { return race().picture(race::carControl(car)).left(); }
    void release(std::uint16_t key, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            race().releaseKey(key);
    }

    NullToolkit m_toolkit{assets::compiledPictures()};
    std::unique_ptr<shell::WindowRegistry> m_windows;
};

TEST_F(GameWiring, TheStartShowsTheRaceWindowAloneWithItsIconForTheApplication)
{
    EXPECT_TRUE(race().isShown());
    EXPECT_TRUE(race().isActive());
    EXPECT_EQ(rules(), nullptr);
    EXPECT_FALSE(m_windows->hasRulesWindow());
    EXPECT_EQ(m_toolkit.windowsMade(), 1);
    EXPECT_EQ(m_toolkit.iconWindow(), &m_windows->raceWindow());
    EXPECT_EQ(left(Car::Blue), 240.0f);
    EXPECT_EQ(left(Car::Red), 240.0f);
}

struct Releases {
    const char* what;
    std::uint16_t key;
    std::uint16_t modifiers;
    int times;
    float blue, red; // twips after the releases
};

class KeyReleases : public GameWiring, public testing::WithParamInterface<Releases> {};

TEST_P(KeyReleases, MoveTheCarOfTheirKeyAndNoOther)
{
    for (int i = 0; i < GetParam().times; ++i)
        race().releaseKey(GetParam().key, GetParam().modifiers);
    EXPECT_EQ(left(Car::Blue), GetParam().blue);
    EXPECT_EQ(left(Car::Red), GetParam().red);
    EXPECT_TRUE(m_toolkit.errorsReported().empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, KeyReleases, testing::Values(
    Releases{"A_moves_blue", keyA, 0, 1, 290.0f, 240.0f},
    Releases{"K_moves_red", keyK, 0, 1, 240.0f, 290.0f},
    Releases{"three_of_A", keyA, 0, 3, 390.0f, 240.0f},
    Releases{"A_with_Shift_Ctrl_and_Alt", keyA, 7, 1, 290.0f, 240.0f},
    Releases{"K_with_Shift", keyK, 1, 2, 240.0f, 340.0f},
    Releases{"the_Cyrillic_A_key_F", 0x46, 0, 1, 240.0f, 240.0f},
    Releases{"the_Cyrillic_Ka_key_R", 0x52, 0, 1, 240.0f, 240.0f},
    Releases{"a_lower_case_a", 0x61, 0, 1, 240.0f, 240.0f},
    Releases{"the_space_bar", keySpace, 0, 2, 240.0f, 240.0f},
    Releases{"no_key", 0, 0, 1, 240.0f, 240.0f}),
    [](const testing::TestParamInfo<Releases>& info) { return std::string(info.param.what); });
// clang-format on

TEST_F(GameWiring, HelpSwapsInTheRulesWindowAndTheButtonSwapsTheRaceBackWithTheCarsWhereTheyStood)
{
    release(keyA, 3);
    release(keyK, 2);
    race().chooseMenuItem(menus::helpItem);
    ASSERT_NE(rules(), nullptr);
    EXPECT_FALSE(race().isShown());
    EXPECT_TRUE(rules()->isShown());
    EXPECT_TRUE(rules()->isActive());
    EXPECT_EQ(rules()->focus(), rules::returnButton);
    // The rules window handles no keys, and the hidden race window receives none.
    release(keyA);
    EXPECT_EQ(left(Car::Blue), 390.0f);

    rules()->click(rules::returnButton);
    EXPECT_TRUE(race().isShown());
    EXPECT_TRUE(race().isActive());
    EXPECT_FALSE(rules()->isShown());
    EXPECT_EQ(left(Car::Blue), 390.0f);
    EXPECT_EQ(left(Car::Red), 340.0f);
    // The very next release counts, with no click into the race window first.
    release(keyK);
    EXPECT_EQ(left(Car::Red), 390.0f);

    // The same rules window every time: made once, never destroyed.
    NullWindow* first = rules();
    race().chooseMenuItem(menus::helpItem);
    EXPECT_EQ(rules(), first);
    EXPECT_EQ(m_toolkit.windowsMade(), 2);
}

// What the race window has a screen reader say: its news as releases make it, where both cars
// stand on the space bar (each time it is asked), and the same across a visit to the rules.
TEST_F(GameWiring, TheRaceTellsItsNewsAndOnTheSpaceBarWhereTheCarsStand)
{
    using Said = std::vector<std::string>;
    EXPECT_EQ(race().summary(), "Гонка: красная 0 шагов, синяя 0 шагов");
    release(keyK);
    release(keyA, 2);
    release(keySpace, 2);
    EXPECT_EQ(race().announcements(),
              (Said{"Красная пересекла старт и вышла вперёд", "Синяя пересекла старт", "Синяя вышла вперёд",
                    "Гонка: красная 1 шаг, синяя 2 шага", "Гонка: красная 1 шаг, синяя 2 шага"}));
    EXPECT_EQ(race().summary(), "Гонка: красная 1 шаг, синяя 2 шага");
    EXPECT_EQ(left(Car::Blue), 340.0f) << "the space bar moved a car";
    EXPECT_EQ(left(Car::Red), 290.0f) << "the space bar moved a car";

    race().chooseMenuItem(menus::helpItem);
    EXPECT_EQ(rules()->summary(), "") << "the rules window stands for no race";
    rules()->click(rules::returnButton);
    release(keyK, 2); // level, then ahead: the lead changes hands
    EXPECT_EQ(race().announcements().back(), "Красная вышла вперёд");
    EXPECT_EQ(race().announcements().size(), 6u);
    EXPECT_TRUE(rules()->announcements().empty());
}

TEST_F(GameWiring, ClosingTheRulesWindowByItsTitleBarReturnsToTheRace)
{
    release(keyK);
    race().chooseMenuItem(menus::helpItem);
    rules()->closeByTitleBar();
    EXPECT_TRUE(race().isShown());
    EXPECT_TRUE(race().isActive());
    ASSERT_NE(rules(), nullptr);
    EXPECT_FALSE(rules()->isShown());
    EXPECT_EQ(left(Car::Red), 290.0f);
    EXPECT_FALSE(m_toolkit.hasEnded());
}

TEST_F(GameWiring, AboutShowsItsBoxAndNoReleaseCountsUntilItIsClosed)
{
    m_toolkit.whileNextMessageIsOpen([this] { release(keyA, 2); });
    race().chooseMenuItem(menus::aboutItem);
    ASSERT_EQ(m_toolkit.messagesShown().size(), 1u);
    EXPECT_EQ(m_toolkit.messagesShown()[0], "О программе");
    EXPECT_EQ(left(Car::Blue), 240.0f);
    EXPECT_TRUE(race().isActive());
    release(keyA);
    EXPECT_EQ(left(Car::Blue), 290.0f);
}

TEST_F(GameWiring, ExitEndsTheProgramWithEveryWindowGone)
{
    release(keyA);
    race().chooseMenuItem(menus::helpItem);
    rules()->click(rules::returnButton);
    race().chooseMenuItem(menus::exitItem);
    EXPECT_TRUE(m_toolkit.hasEnded());
    EXPECT_FALSE(race().isShown());
    EXPECT_FALSE(rules()->isShown());
    EXPECT_EQ(m_toolkit.runEventLoop(), 0);
}

TEST_F(GameWiring, ClosingTheRaceWindowEndsTheProgram)
{
    race().closeByTitleBar();
    EXPECT_TRUE(m_toolkit.hasEnded());
    EXPECT_FALSE(race().isShown());
    // The instance stays in its slot until the program ends.
    EXPECT_TRUE(m_windows->hasRaceWindow());
}

TEST_F(GameWiring, AStepTheWindowCannotHoldIsReportedAndTheRaceGoesOn)
{
    // One step short of the last place the window can hold the car at: its 78 px end at 2^24 - 1.
    const float edge = float(16777215 - 78) * 15.0f - 30.0f;
    race().picture(race::carControl(Car::Blue)).setLeft(edge);
    release(keyA);
    ASSERT_EQ(m_toolkit.errorsReported().size(), 1u);
    EXPECT_EQ(left(Car::Blue), edge);
    release(keyK);
    EXPECT_EQ(left(Car::Red), 290.0f);
    EXPECT_EQ(m_toolkit.errorsReported().size(), 1u);
}

// A rules window that cannot be built leaves the race on the screen and the race going on.
TEST_F(GameWiring, ARulesWindowThatCannotBeBuiltLeavesTheRaceShown)
{
    m_toolkit.refuseWindow("Form2");
    race().chooseMenuItem(menus::helpItem);
    ASSERT_EQ(m_toolkit.errorsReported().size(), 1u);
    EXPECT_TRUE(race().isShown());
    EXPECT_TRUE(race().isActive());
    EXPECT_FALSE(m_windows->hasRulesWindow());
    release(keyA);
    EXPECT_EQ(left(Car::Blue), 290.0f);
}

TEST(GameStart, ARaceWindowThatCannotBeBuiltStopsTheStartWithNoWindowShown)
{
    NullToolkit toolkit{assets::compiledPictures()};
    toolkit.refuseWindow("Form1");
    const auto windows = shell::makeGameWindows(toolkit);
    EXPECT_FALSE(shell::startRace(*windows, toolkit));
    EXPECT_FALSE(windows->hasRaceWindow());
    EXPECT_EQ(toolkit.windowsMade(), 0);
}

} // namespace
