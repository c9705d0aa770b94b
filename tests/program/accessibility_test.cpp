// The real game as a screen reader meets it over AT-SPI: every control named, with its role;
// each car's steps and place as a value, announced as it moves; the focus where keys act.
#include "at_spi_bus.h"
#include "game_texts.h"
#include "x_session.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace program_test {
namespace {

using namespace std::chrono_literals;

// What the screen reader calls the race window's controls that have no text of their own.
constexpr char roadName[] = "Дорога";
constexpr char blueCarName[] = "Синяя машина";
constexpr char redCarName[] = "Красная машина";
constexpr char startLineName[] = "Линия старта";
constexpr char finishLineName[] = "Линия финиша";
constexpr char raceFrameName[] = "Рамка";

// One object of the tree as the probe prints it.
struct Accessible {
    int depth = 0;
    std::string role, name, description, value, states;
    bool focused() const { return states.find("focused") != std::string::npos; }
    bool focusable() const { return states.find("focusable") != std::string::npos; }
};

std::vector<Accessible> parseTree(const std::vector<std::string>& lines)
{
    std::vector<Accessible> tree;
    for (const std::string& line : lines) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');)
            fields.push_back(field);
        fields.resize(6);
        tree.push_back({std::stoi(fields[0]), fields[1], fields[2], fields[3], fields[4], fields[5]});
    }
    return tree;
}

// The objects below the top-level window called `window`: each with its depth under it.
std::vector<Accessible> windowTree(const std::vector<Accessible>& tree, std::string_view window)
{
    std::vector<Accessible> below;
    for (std::size_t i = 0; i < tree.size(); ++i) {
        if (tree[i].depth != 1 || tree[i].name != window)
            continue;
        below.push_back(tree[i]);
        for (std::size_t j = i + 1; j < tree.size() && tree[j].depth > 1; ++j)
            below.push_back(tree[j]);
        break;
    }
    return below;
}

// The role, name and depth of each object, as a block of lines that a failure shows whole.
std::string outline(const std::vector<Accessible>& objects)
{
    std::string text;
    for (const Accessible& object : objects)
        text += std::string(2 * object.depth, ' ') + object.role + " \"" + object.name + "\"\n";
    return text;
}

const Accessible* named(const std::vector<Accessible>& objects, std::string_view name)
{
    for (const Accessible& object : objects)
        if (object.name == name)
            return &object;
    return nullptr;
}

class Accessibility : public ::testing::Test {
protected:
    void SetUp() override
    {
        try {
            m_bus = std::make_unique<AtSpiBus>();
        } catch (const AtSpiUnavailable& reason) {
            GTEST_SKIP() << "AT-SPI cannot run here: " << reason.what();
        }
        // The game finds accessibility switched on through the session bus, as on a desktop
        // whose screen reader runs; nothing in its own environment asks for it.
        m_session = std::make_unique<XSession>(XSession::Options{
            .gameEnvironment = {m_bus->sessionBusVariable()},
            .unsetGameEnvironment = {"AT_SPI_BUS_ADDRESS", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY"}});
    }

    void TearDown() override
    {
        m_session.reset(); // the game goes before the buses it is on
        m_bus.reset();
    }

    std::vector<Accessible> treeOfWindow(std::string_view window)
    {
        return windowTree(parseTree(m_bus->probe({"tree", std::string(window)})), window);
    }

    void tapKeys(std::initializer_list<int> codes)
    {
        for (int code : codes)
            m_session->tap(code);
        m_session->sync();
    }

    std::unique_ptr<AtSpiBus> m_bus;
    std::unique_ptr<XSession> m_session;
};

// How the race window's controls read, back to front, below its client area.
struct Expected {
    const char* role;
    const char* name;
};

TEST_F(Accessibility, TheRaceWindowNamesEveryControlAndTellsWhereTheCarsStand)
{
    const std::vector<Accessible> race = treeOfWindow(game_texts::raceWindowTitle);
    ASSERT_FALSE(race.empty()) << "no race window over AT-SPI";
    EXPECT_EQ(race.front().role, "frame");
    EXPECT_EQ(race.front().description, "Гонка");
    // The client area stands for the race: it has the focus and reads where the cars stand.
    ASSERT_GE(race.size(), 2u);
    EXPECT_EQ(race[1].role, "animation") << outline(race);
    EXPECT_EQ(race[1].name, "Гонка: красная 0 шагов, синяя 0 шагов");
    EXPECT_TRUE(race[1].focused() && race[1].focusable()) << race[1].states;
    std::vector<Accessible> controls; // the client area's children, then the menu bar's entries
    for (const Accessible& object : race)
        if (object.depth == 3)
            controls.push_back(object);
    const Expected expected[] = {
        {"image", roadName},
        {"image", redCarName},
        {"image", blueCarName},
        {"label", game_texts::startLabel},
        {"separator", startLineName},
        {"separator", finishLineName},
        {"label", game_texts::finishLabel},
        {"panel", raceFrameName},
    };
    std::string expectedOutline;
    for (const Expected& control : expected)
        expectedOutline += std::string(6, ' ') + control.role + " \"" + control.name + "\"\n";
    std::vector<Accessible> clientControls(controls.begin(),
                                           controls.begin() + std::min(controls.size(), std::size(expected)));
    EXPECT_EQ(outline(clientControls), expectedOutline) << "the whole window:\n" << outline(race);

    for (const char* car : {blueCarName, redCarName}) {
        SCOPED_TRACE(car);
        const Accessible* object = named(race, car);
        ASSERT_TRUE(object);
        EXPECT_EQ(object->value, "0");
        EXPECT_EQ(object->description, "0 шагов, перед линией старта");
    }
    // Nothing the road or a line is: no value of its own.
    EXPECT_EQ(named(race, roadName)->value, "");
}

TEST_F(Accessibility, ACarsValueFollowsItsReleasesAndEachMoveIsAnnounced)
{
    const std::string events = m_bus->folder() + "/events";
    // Three moves, and the race's own news of two of them: the blue car starts and leads, the
    // red one starts.
    const std::unique_ptr<ChildProcess> listener = m_bus->startProbe({"listen", "5"}, events);
    ASSERT_TRUE(waitUntil([&] {
        const std::vector<std::string> lines = linesOf(events);
        return !lines.empty() && lines.front() == "listening";
    })) << "the probe never started listening";
    tapKeys({keycode::a, keycode::a, keycode::k});
    ASSERT_EQ(listener->waitForExit(2 * hangGuard), std::optional<int>(0)) << "fewer than five changes announced";
    std::vector<std::string> cars;
    int news = 0;
    for (const std::string& line : linesOf(events)) {
        if (line == "listening")
            continue;
        const std::string source = line.substr(0, line.find('\t'));
        if (source == blueCarName || source == redCarName)
            cars.push_back(source);
        else
            ++news;
    }
    EXPECT_EQ(cars, (std::vector<std::string>{blueCarName, blueCarName, redCarName}));
    EXPECT_EQ(news, 2);

    struct Case {
        const char* how;
        int blueReleases; // more releases of A before the car is looked at
        const char* blueValue;
        const char* blueDescription;
    };
    // The blue car's front edge, 1170 twips right of its left, passes the finish line at 8040
    // twips on its 133rd step; the red car stays one step past the start line.
    const Case cases[] = {
        {"two steps", 0, "2", "2 шага, между линиями старта и финиша"},
        {"just before the finish line", 130, "132", "132 шага, между линиями старта и финиша"},
        {"just past it", 1, "133", "133 шага, за линией финиша"},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.how);
        for (int i = 0; i < step.blueReleases; ++i)
            m_session->tap(keycode::a);
        m_session->sync();
        std::vector<Accessible> race;
        // The releases sent are taken in their order; the last one shows once it has been.
        ASSERT_TRUE(waitUntil([&] {
            race = treeOfWindow(game_texts::raceWindowTitle);
            const Accessible* blue = named(race, blueCarName);
            return blue && blue->value == step.blueValue;
        })) << outline(race);
        EXPECT_EQ(named(race, blueCarName)->description, step.blueDescription);
        EXPECT_EQ(named(race, redCarName)->value, "1");
        EXPECT_EQ(named(race, redCarName)->description, "1 шаг, между линиями старта и финиша");
    }
}

TEST_F(Accessibility, TheRulesWindowReadsItsTextsAndFocusesItsButton)
{
    tapKeys({keycode::alt, keycode::right, keycode::enter});
    const std::vector<Accessible> rules = treeOfWindow(game_texts::rulesWindowTitle);
    ASSERT_FALSE(rules.empty()) << "no rules window over AT-SPI";
    const std::string expected = std::string("  frame \"Form2\"\n") + "    filler \"\"\n" + "      label \""
                                 + game_texts::rulesHeading + "\"\n" + "      panel \"" + game_texts::controlsFrame
                                 + "\"\n" + "        label \"" + game_texts::controlsText + "\"\n" + "      panel \""
                                 + game_texts::rulesFrame + "\"\n" + "        label \"" + game_texts::rulesText + "\"\n"
                                 + "      push button \"" + game_texts::returnButton + "\"\n";
    EXPECT_EQ(outline(rules), expected);
    EXPECT_EQ(rules.front().description, "Правила");
    const Accessible* button = named(rules, game_texts::returnButton);
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->focused());
}

TEST_F(Accessibility, TheAboutBoxKeepsTheFocusOnItsOkButton)
{
    tapKeys({keycode::alt, keycode::enter});
    ASSERT_TRUE(waitUntil([&] { return !m_session->viewablePopups().empty(); })) << "no drop-down";
    tapKeys({keycode::enter});
    const std::optional<WindowId> box = m_session->waitForViewable(game_texts::aboutBoxTitle);
    ASSERT_TRUE(box) << "no About box";
    ASSERT_TRUE(m_session->waitUntilDrawn(*box));
    const Rect place = m_session->geometry(*box);
    for (const char* how : {"as it opens", "after a click on its empty text"}) {
        SCOPED_TRACE(how);
        const std::vector<Accessible> about = treeOfWindow(game_texts::aboutBoxTitle);
        ASSERT_FALSE(about.empty()) << "no About box over AT-SPI";
        EXPECT_EQ(about.front().role, "alert");
        std::vector<std::string> focusable, focused;
        for (const Accessible& object : about) {
            if (object.focusable())
                focusable.push_back(object.role + " " + object.name);
            if (object.focused() && object.role != "panel") // the button box holds the focused button
                focused.push_back(object.role + " " + object.name);
        }
        EXPECT_EQ(focusable, std::vector<std::string>{"push button OK"}) << outline(about);
        EXPECT_EQ(focused, std::vector<std::string>{"push button OK"}) << outline(about);
        // The text lies right of the icon, in the box's top part.
        m_session->click(place.x + place.width / 2, place.y + 20);
        m_session->sync();
    }
}

} // namespace
} // namespace program_test
