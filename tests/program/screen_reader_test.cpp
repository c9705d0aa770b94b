// The race as a player who cannot see the road hears it from Orca, the real screen reader, with
// speech-dispatcher writing every utterance to a file: what is said when the race window takes
// the keyboard, when a car takes the lead, crosses the start or the finish, on the space bar,
// and how little fast tapping says; the menus and the rules window reached by keyboard.
#include "at_spi_bus.h"
#include "game_texts.h"
#include "screen_reader.h"
#include "x_session.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace program_test {
namespace {

using Said = std::vector<std::string>;

constexpr int spaceBar = keycode::space; // has a screen reader tell where both cars stand
constexpr char orcaCaughtUp[] = "F12";   // what Orca says of F12

// What Orca says as the race window takes the keyboard: the window, what it is, and the race.
Said raceWindowTakesTheKeyboard(const std::string& race)
{
    return {game_texts::raceWindowTitle + std::string(" рамка"), "Гонка", race};
}

class SpokenRace : public ::testing::Test {
protected:
    void SetUp() override
    {
        try {
            m_bus = std::make_unique<AtSpiBus>();
        } catch (const AtSpiUnavailable& reason) {
            GTEST_SKIP() << "AT-SPI cannot run here: " << reason.what();
        }
        // Orca runs before the game, as on a desktop whose screen reader is on.
        std::string unavailable;
        m_session = std::make_unique<XSession>(XSession::Options{
            .gameEnvironment = {m_bus->sessionBusVariable()},
            .unsetGameEnvironment = {"AT_SPI_BUS_ADDRESS", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY"},
            .beforeTheGame = [&](const std::string& display) {
                try {
                    m_reader = std::make_unique<ScreenReader>(*m_bus, display);
                } catch (const ScreenReaderUnavailable& reason) {
                    unavailable = reason.what();
                }
            }});
        if (!m_reader)
            GTEST_SKIP() << "Orca cannot run here: " << unavailable;
        m_start = 1; // Orca's own word that it runs
    }

    void TearDown() override
    {
        m_reader.reset(); // Orca and its speech go before the game and the buses they are on
        m_session.reset();
        m_bus.reset();
    }

    // Orca hears each key before the game does, and stops speaking at each key pressed. A key
    // held a moment, as a finger holds it, is pressed for Orca before its release makes news.
    void tapHeld(int code)
    {
        m_session->key(code, true);
        m_session->sync();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        m_session->key(code, false);
        m_session->sync();
    }

    // Where many keys went fast, Orca may still be working through them, each stopping what it
    // says. F12, which moves nothing, Orca alone names: once it has, every key before it is done.
    void orcaCatchesUp()
    {
        tap(keycode::f12);
        expectSaid(orcaCaughtUp);
    }

    // Releases a few milliseconds apart, a long run of them.
    void tapAtASteadyPace(int code, int times)
    {
        for (int i = 0; i < times; ++i) {
            m_session->key(code, true, 4);
            m_session->key(code, false, 4);
        }
        m_session->sync();
    }

    void tap(int code, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            m_session->tap(code);
        m_session->sync();
    }

    // Waits until `text` has been said since the last mark, then marks the end of what it said.
    void expectSaid(const std::string& text)
    {
        EXPECT_TRUE(m_reader->waitUntilSaid(text, m_mark)) << "never said \"" << text << "\"; said since:\n"
                                                           << transcript(since(m_mark));
        m_mark = m_reader->said().size();
    }

    // What was said from the `from`th utterance on, less Orca's naming of F12.
    Said since(std::size_t from) const
    {
        const Said all = m_reader->said();
        Said said;
        for (std::size_t i = from; i < all.size(); ++i)
            if (all[i] != orcaCaughtUp)
                said.push_back(all[i]);
        return said;
    }

    std::unique_ptr<AtSpiBus> m_bus;
    std::unique_ptr<ScreenReader> m_reader;
    std::unique_ptr<XSession> m_session;
    std::size_t m_start = 0; // what was said before the game came
    std::size_t m_mark = 0;
};

TEST_F(SpokenRace, AWholeRaceIsToldFromStartToFinish)
{
    const Said expected = [] {
        Said said = raceWindowTakesTheKeyboard("Гонка: красная 0 шагов, синяя 0 шагов");
        said.insert(said.end(), {
                                    "Красная пересекла старт и вышла вперёд",  // K
                                    "Синяя пересекла старт",                   // A: level
                                    "Синяя вышла вперёд",                      // A
                                    "Гонка: красная 1 шаг, синяя 2 шага",      // the space bar
                                    "Красная вышла вперёд",                    // K, K: level, then ahead
                                    "Гонка: красная 132 шага, синяя 2 шага",   // K up to 132 steps, the space bar
                                    "Красная первой пересекла финиш",          // K: 133 steps
                                    "Гонка: красная 133 шага, синяя 132 шага", // A up to 132 steps, the space bar
                                    "Синяя второй пересекла финиш",            // A: 133 steps
                                    "Гонка: красная 133 шага, синяя 133 шага", // the space bar
                                });
        return said;
    }();
    m_mark = m_start;
    expectSaid(expected[2]);
    tapHeld(keycode::k);
    expectSaid(expected[3]);
    tapHeld(keycode::a);
    expectSaid(expected[4]);
    tapHeld(keycode::a);
    expectSaid(expected[5]);
    tapHeld(spaceBar);
    expectSaid(expected[6]);
    tapHeld(keycode::k);
    tapHeld(keycode::k);
    expectSaid(expected[7]);
    tapAtASteadyPace(keycode::k, 129);
    orcaCatchesUp();
    tapHeld(spaceBar);
    expectSaid(expected[8]);
    tapHeld(keycode::k);
    expectSaid(expected[9]);
    tapAtASteadyPace(keycode::a, 130);
    orcaCatchesUp();
    tapHeld(spaceBar);
    expectSaid(expected[10]);
    tapHeld(keycode::a);
    expectSaid(expected[11]);
    tapHeld(spaceBar);
    expectSaid(expected[12]);

    const Said race = since(m_start);
    std::cout << "What Orca said of the whole race:\n" << transcript(race);
    EXPECT_EQ(race, expected) << transcript(race);
}

// Thirty taps, at a player's pace or as fast as the X server takes them: only what changed in
// the race is said, and no release is lost on the way through the screen reader. Orca cuts
// short what it says at each key pressed, so news said while fast taps go on may be cut, never
// added to.
TEST_F(SpokenRace, ThirtyTapsSayOnlyWhatChanged)
{
    struct Case {
        const char* how;
        std::vector<int> keys; // tapped in turn, thirty taps in all, the first key first
        unsigned gapMs;        // between one key event and the next; 0 as fast as the server takes them
        Said news;             // all that may be said, in this order
        const char* places;    // said on the space bar after them
    };
    // At five taps a second the news is said before the next key cuts it short.
    const Case cases[] = {
        {"both players in turn at a player's pace",
         {keycode::k, keycode::a},
         100,
         {"Красная пересекла старт и вышла вперёд", "Синяя пересекла старт"},
         "Гонка: красная 15 шагов, синяя 15 шагов"},
        {"one player at a player's pace",
         {keycode::a},
         100,
         {"Синяя вышла вперёд"},
         "Гонка: красная 15 шагов, синяя 45 шагов"},
        {"one player catching up, as fast as the server takes keys",
         {keycode::k},
         0,
         {},
         "Гонка: красная 45 шагов, синяя 45 шагов"},
        {"both players in turn, as fast as the server takes keys",
         {keycode::k, keycode::a},
         0,
         {"Красная вышла вперёд"},
         "Гонка: красная 60 шагов, синяя 60 шагов"},
    };
    m_mark = m_start;
    expectSaid(raceWindowTakesTheKeyboard("Гонка: красная 0 шагов, синяя 0 шагов").back());
    for (const Case& taps : cases) {
        SCOPED_TRACE(taps.how);
        const std::size_t before = m_mark;
        for (std::size_t i = 0; i < 30; ++i) {
            const int key = taps.keys[i % taps.keys.size()];
            if (taps.gapMs == 0) {
                m_session->tap(key);
            } else {
                m_session->key(key, true, taps.gapMs);
                m_session->key(key, false, taps.gapMs);
            }
        }
        m_session->sync();
        orcaCatchesUp();
        const Said said = since(before);
        tapHeld(spaceBar);
        expectSaid(taps.places);
        std::cout << taps.how << ": 30 taps, " << said.size() << " utterances:\n" << transcript(said);
        EXPECT_LE(said.size(), taps.news.size()) << transcript(said);
        if (taps.gapMs > 0) {
            // Said before the next key: on a machine that keeps up, all of it (as here, idle).
            EXPECT_FALSE(said.empty()) << "at a player's pace no news was said";
        }
        std::size_t next = 0; // each utterance is the next piece of news or a later one
        for (const std::string& line : said) {
            while (next < taps.news.size() && taps.news[next] != line)
                ++next;
            EXPECT_LT(next, taps.news.size()) << "said \"" << line << "\"";
        }
    }
}

// The keys of the menu bar while Orca runs, the first keys of the run: Alt, Right and Enter
// open the rules window, the space bar brings the race back, and each window says what it is.
TEST_F(SpokenRace, TheRulesWindowOpensByKeyboardTheFirstTimeAndBothWindowsSayWhatTheyAre)
{
    m_mark = m_start;
    expectSaid(raceWindowTakesTheKeyboard("Гонка: красная 0 шагов, синяя 0 шагов").back());
    tapHeld(keycode::k);
    expectSaid("Красная пересекла старт и вышла вперёд");
    const std::size_t menus = m_mark;
    // Each key once Orca has said what the one before led to: a key pressed sooner would stop it.
    m_session->tapAtATypistsPace({keycode::alt});
    expectSaid(game_texts::fileMenu);
    m_session->tapAtATypistsPace({keycode::right});
    expectSaid(game_texts::helpItem);
    m_session->tapAtATypistsPace({keycode::enter});
    EXPECT_TRUE(m_session->waitForViewable(game_texts::rulesWindowTitle)) << "no rules window";
    expectSaid(std::string(game_texts::returnButton) + " нажимаемая кнопка");
    tapHeld(spaceBar); // presses the focused button
    expectSaid("Гонка: красная 1 шаг, синяя 0 шагов");
    Said expected{game_texts::fileMenu, game_texts::helpItem, game_texts::rulesWindowTitle + std::string(" рамка"),
                  "Правила", std::string(game_texts::returnButton) + " нажимаемая кнопка"};
    const Said back = raceWindowTakesTheKeyboard("Гонка: красная 1 шаг, синяя 0 шагов");
    expected.insert(expected.end(), back.begin(), back.end());
    const Said said = since(menus);
    std::cout << "What Orca said through the menus:\n" << transcript(said);
    EXPECT_EQ(said, expected) << transcript(said);
}

} // namespace
} // namespace program_test
