// The menu bar under the keyboard on every desktop: however the bar was last left, by Escape,
// by an item chosen, by the About box closed with OK or by the rules window and back, F10 and a
// tap of Alt enter it at once with "Файл" highlighted, and Down, Right and Enter then work.
#include "game_texts.h"
#include "race_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace program_test {
namespace {

using namespace std::chrono_literals;

// The race window on one desktop, and what the player sees of its menus.
class Desk {
public:
    explicit Desk(Desktop desktop) : m_session(XSession::Options{.desktop = desktop}) { findTheRace(); }

    XSession& session() { return m_session; }

    void tapKeys(std::initializer_list<int> codes) { m_session.tapAtATypistsPace(codes); }

    // The two titles of the menu bar as they show now: the strip of the bar above the client
    // area's first 160 px, where "Файл" and "Справка" stand.
    ScreenImage titles()
    {
        const Rect client = clientArea();
        if (!underCompositor(m_session.desktop()))
            m_session.raise(*m_race);
        return m_session.grab({client.x, client.y - 20, 160, 20});
    }
    const ScreenImage& plainTitles() const { return *m_plainTitles; }

    bool waitUntilTitlesAre(const std::function<bool(const ScreenImage&)>& wanted)
    {
        return waitUntil([&] { return wanted(titles()); });
    }

    // Whether a drop-down shows: a popup window on X, a change over the client area's top-left
    // corner under Weston.
    bool dropDownShows()
    {
        if (!underCompositor(m_session.desktop()))
            return !m_session.viewablePopups().empty();
        const Rect client = clientArea();
        return !sameImage(m_session.grab({client.x, client.y, 120, 40}), *m_plainCorner);
    }

    bool raceShows()
    {
        if (!underCompositor(m_session.desktop()))
            return m_session.viewableWindowTitled(game_texts::raceWindowTitle).has_value();
        return raceClientIn(m_session.grab(m_session.screen())).has_value();
    }

    // Back from another window: the race shows, drawn, with the keyboard.
    bool waitForTheRaceBack()
    {
        if (!waitUntil([&] { return raceShows(); }))
            return false;
        if (underCompositor(m_session.desktop())) {
            std::this_thread::sleep_for(300ms); // settled where Weston shows it
            return findTheRace();
        }
        const std::optional<WindowId> race = m_session.waitForViewable(game_texts::raceWindowTitle);
        return race && m_session.waitUntilDrawn(*race) && m_session.waitForKeyboardFocus(*race);
    }

    // Under Weston: the screen as it is before a box opens over it.
    void noteTheScreen() { m_screenBefore = m_session.grab(m_session.screen()); }

    // The About box, open over the race: a window of its own on X, a change of the screen
    // under Weston since noteTheScreen. And closed again, with the keyboard back at the race.
    bool waitForAboutBox(bool open)
    {
        if (underCompositor(m_session.desktop())) {
            const bool changed = waitUntil([&] {
                const bool differs = differsBelowWestonsPanel(m_session.grab(m_session.screen()), *m_screenBefore);
                return open ? differs && !dropDownShows() : !differs;
            });
            if (open && changed) {
                // Under load the box may still be on its way: once the screen holds still, the
                // compositor has shown it and hands it the keyboard.
                ScreenImage before = m_session.grab(m_session.screen());
                waitUntil([&] {
                    std::this_thread::sleep_for(150ms);
                    ScreenImage now = m_session.grab(m_session.screen());
                    const bool still = !differsBelowWestonsPanel(now, before);
                    before = std::move(now);
                    return still;
                });
            }
            std::this_thread::sleep_for(open ? 300ms : 1s); // it takes the keyboard; gives it back
            return changed;
        }
        if (open) {
            const std::optional<WindowId> box = m_session.waitForViewable(game_texts::aboutBoxTitle);
            return box && m_session.waitUntilDrawn(*box) && m_session.waitForKeyboardFocus(*box);
        }
        return waitUntil([&] { return !m_session.viewableWindowTitled(game_texts::aboutBoxTitle); })
               && m_session.waitForKeyboardFocus(*m_race);
    }

private:
    Rect clientArea() const
    {
        if (m_client)
            return *m_client;
        const Rect window = m_session.geometry(*m_race);
        return {window.x, window.y + window.height - clientHeight, clientWidth, clientHeight};
    }

    bool findTheRace()
    {
        if (underCompositor(m_session.desktop())) {
            m_client = waitForRaceUnderWeston(m_session);
            if (!m_client)
                return false;
        } else {
            m_race = m_session.waitForViewable(game_texts::raceWindowTitle);
            if (!m_race)
                return false;
        }
        const Rect client = clientArea();
        if (!m_plainTitles) {
            m_plainTitles = titles();
            m_plainCorner = m_session.grab({client.x, client.y, 120, 40});
        }
        return true;
    }

    XSession m_session;
    std::optional<WindowId> m_race;                          // on X
    std::optional<Rect> m_client;                            // under a compositor: where its window shows the race
    std::optional<ScreenImage> m_plainTitles, m_plainCorner; // as the game starts
    std::optional<ScreenImage> m_screenBefore;
};

enum class Leaving { Escape, AnItemChosen, TheAboutBoxClosedWithOk, TheRulesWindowAndBack };

std::string nameOf(Leaving leaving)
{
    switch (leaving) {
    case Leaving::Escape: return "Escape";
    case Leaving::AnItemChosen: return "AnItemChosen";
    case Leaving::TheAboutBoxClosedWithOk: return "TheAboutBoxClosedWithOk";
    case Leaving::TheRulesWindowAndBack: return "TheRulesWindowAndBack";
    }
    return "unknown";
}

// Enters the bar by keyboard and leaves it that way; the keys are the race's again after.
void leave(Desk& desk, Leaving leaving)
{
    switch (leaving) {
    case Leaving::Escape:
        desk.tapKeys({keycode::alt});
        ASSERT_TRUE(desk.waitUntilTitlesAre([&](const ScreenImage& now) {
            return !sameImage(now, desk.plainTitles());
        })) << "a tap of Alt highlighted nothing";
        desk.tapKeys({keycode::escape});
        break;
    case Leaving::AnItemChosen:
    case Leaving::TheAboutBoxClosedWithOk:
        // "Файл" opened, "О программе" chosen; the box closed by Escape, or by Enter on its OK.
        desk.noteTheScreen();
        desk.tapKeys({keycode::alt, keycode::down});
        ASSERT_TRUE(waitUntil([&] { return desk.dropDownShows(); })) << "Alt, Down opened no drop-down";
        desk.tapKeys({keycode::enter});
        ASSERT_TRUE(desk.waitForAboutBox(true)) << "no About box";
        desk.tapKeys({leaving == Leaving::AnItemChosen ? keycode::escape : keycode::enter});
        ASSERT_TRUE(desk.waitForAboutBox(false)) << "the About box stays";
        break;
    case Leaving::TheRulesWindowAndBack:
        desk.tapKeys({keycode::alt, keycode::right, keycode::enter});
        ASSERT_TRUE(waitUntil([&] { return !desk.raceShows(); })) << "Alt, Right, Enter showed no rules window";
        desk.tapKeys({keycode::space});
        ASSERT_TRUE(desk.waitForTheRaceBack()) << "the race did not come back";
        break;
    }
    EXPECT_TRUE(desk.waitUntilTitlesAre([&](const ScreenImage& now) { return sameImage(now, desk.plainTitles()); }))
        << "the bar still shows a title after it was left";
}

using Case = std::tuple<Desktop, Leaving>;

class AfterTheBarWasLeft : public ::testing::TestWithParam<Case> {};

TEST_P(AfterTheBarWasLeft, F10AndAltEnterItAtOnce)
{
    const auto [desktop, leaving] = GetParam();
    std::unique_ptr<Desk> started;
    try {
        started = std::make_unique<Desk>(desktop);
    } catch (const DesktopUnavailable& unavailable) {
        GTEST_SKIP() << unavailable.what();
    }
    Desk& desk = *started;
    for (const auto& [how, entry] : {std::pair{"F10", keycode::f10}, {"a tap of Alt", keycode::alt}}) {
        SCOPED_TRACE(how);
        leave(desk, leaving);
        if (::testing::Test::HasFatalFailure())
            return;
        // In: "Файл" highlighted. Down opens it, Escape closes it again with "Файл" still
        // highlighted, Right highlights "Справка", Enter shows the rules.
        desk.tapKeys({entry});
        ScreenImage fileHighlighted = desk.plainTitles();
        ASSERT_TRUE(desk.waitUntilTitlesAre([&](const ScreenImage& now) {
            fileHighlighted = now;
            return !sameImage(now, desk.plainTitles());
        })) << "the first "
            << how << " highlighted nothing";
        desk.tapKeys({keycode::down});
        EXPECT_TRUE(waitUntil([&] { return desk.dropDownShows(); })) << "Down opened no drop-down";
        desk.tapKeys({keycode::escape});
        EXPECT_TRUE(waitUntil([&] { return !desk.dropDownShows(); })) << "Escape left the drop-down open";
        desk.tapKeys({keycode::right});
        EXPECT_TRUE(desk.waitUntilTitlesAre([&](const ScreenImage& now) {
            return !sameImage(now, desk.plainTitles()) && !sameImage(now, fileHighlighted);
        })) << "Right highlighted no other title";
        desk.tapKeys({keycode::enter});
        ASSERT_TRUE(waitUntil([&] { return !desk.raceShows(); })) << "Enter showed no rules window";
        desk.tapKeys({keycode::space});
        ASSERT_TRUE(desk.waitForTheRaceBack()) << "the race did not come back";
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryWay, AfterTheBarWasLeft,
    ::testing::Combine(::testing::Values(Desktop::Bare, Desktop::Openbox, Desktop::Weston),
                       ::testing::Values(Leaving::Escape, Leaving::AnItemChosen, Leaving::TheAboutBoxClosedWithOk,
                                         Leaving::TheRulesWindowAndBack)),
    [](const auto& info) { return nameOf(std::get<0>(info.param)) + "_" + nameOf(std::get<1>(info.param)); });
// clang-format on

} // namespace
} // namespace program_test
