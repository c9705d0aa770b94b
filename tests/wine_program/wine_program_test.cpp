// The Windows program under Wine, in Wine's virtual desktop on a private X server: the same
// behaviours as the Linux program's whole-program tests, driven by XTest key codes and clicks,
// read back from the screen. A case's name ends in the keyboard layouts it runs under.
#include "game_texts.h"
#include "race_screen.h"
#include "wine_prefix.h"
#include "x_session.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace program_test {
namespace {

using namespace std::chrono_literals;

struct Steps {
    int red = 0;
    int blue = 0;
};

struct RegistrySetting {
    std::string key, name, type, value;
};
struct GameOptions {
    std::string layouts = {};
    int lockedGroup = 0;
    std::vector<RegistrySetting> registry = {}; // written into the prefix before the game starts
    Rect screen{0, 0, 1024, 768};               // the X server's screen; Wine's desktop is set apart
    int scale = 1;                              // device pixels to a pixel at 96 dpi
};

// The game under Wine: a prefix of its own, then the X server, the desktop and the game.
class WineGame {
public:
    explicit WineGame(const GameOptions& options = {}) : m_session(sessionOptions(options)), m_scale(options.scale)
    {
        m_window = *m_session.viewableWindowTitled(game_texts::raceWindowTitle);
        // The client area, found by its start and finish lines on the screen.
        std::optional<Rect> client;
        if (!waitUntil(
                [&] { return (client = raceClientIn(m_session.grab(m_session.screen()), m_scale)).has_value(); }))
            throw std::runtime_error("the race window's client area is not on the screen");
        m_client = *client;
        if (!waitUntilActive(m_window))
            throw std::runtime_error("the race window never became the active one");
    }

    // A window that has the keyboard in X is not yet the active one in Wine: keys sent at once
    // may still go to the window before it. Wine paints a window's title bar in the active
    // colour once it is; wait for both.
    bool waitUntilActive(WindowId window)
    {
        return m_session.waitForKeyboardFocus(window) && waitUntil([&] {
                   const Rect frame = m_session.geometry(window);
                   return m_session.grab({frame.x + frame.width / 2, frame.y + 4, 1, 1}).at(0, 0) == activeCaption;
               });
    }

    XSession& session() { return m_session; }
    WindowId window() const { return m_window; }
    Rect client() const { return m_client; }

    void tap(int code, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            m_session.tap(code);
        m_session.sync();
    }

    // Both cars where `steps` puts them, once they have stopped moving.
    void expectCarsAt(Steps steps)
    {
        const auto places = [&] {
            const ScreenImage image = m_session.grab(m_client);
            return std::pair{describe(carOnScreen(image, Car::Red)), describe(carOnScreen(image, Car::Blue))};
        };
        const std::pair wanted{describe(expectedPlace(Car::Red, steps.red)),
                               describe(expectedPlace(Car::Blue, steps.blue))};
        auto seen = places();
        int unchanged = 0;
        waitUntil([&] {
            std::this_thread::sleep_for(60ms);
            const auto now = places();
            unchanged = now == seen ? unchanged + 1 : 0;
            seen = now;
            return unchanged >= 2 && seen == wanted;
        });
        EXPECT_EQ(seen.first, wanted.first) << "red car after " << steps.red << " steps";
        EXPECT_EQ(seen.second, wanted.second) << "blue car after " << steps.blue << " steps";
    }

    // The menu bar's entries, 20 px above the client area: "Файл" then "Справка".
    void clickMenuBar(int entry) { m_session.click(m_client.x + (entry == 0 ? 22 : 70), m_client.y - 10); }

    // Waits until the area under "Файл" shows its drop-down.
    bool waitForDropDown(const ScreenImage& before)
    {
        const Rect area{m_client.x, m_client.y, 120, 40};
        return waitUntil([&] {
            const ScreenImage now = m_session.grab(area);
            for (int y = 0; y < now.height(); ++y)
                for (int x = 0; x < now.width(); ++x)
                    if (now.at(x, y) != before.at(x, y))
                        return true;
            return false;
        });
    }
    ScreenImage underFileMenu() const { return m_session.grab({m_client.x, m_client.y, 120, 40}); }

    // The close box at the right end of a window's title bar, which Wine draws itself.
    void clickCloseBox(WindowId window)
    {
        const Rect frame = m_session.geometry(window);
        m_session.click(frame.x + frame.width - 13, frame.y + 11);
    }

    // The middle of the rules window's button "Возвратиться к игре" (288,272 px, 129 x 25 in its
    // 432 x 308 client area), which lies at the bottom of the window, between equal borders.
    void clickReturnButton(WindowId rules)
    {
        const Rect frame = m_session.geometry(rules);
        const int border = (frame.width - 432) / 2;
        m_session.click(frame.x + border + 288 + 129 / 2, frame.y + frame.height - border - 308 + 272 + 25 / 2);
    }

    std::optional<int> exitStatus() { return m_session.game().waitForExit(hangGuard); }

private:
    XSession::Options sessionOptions(const GameOptions& options)
    {
        for (const RegistrySetting& setting : options.registry)
            m_prefix.setRegistry(setting.key, setting.name, setting.type, setting.value);
        return {.keyboardLayouts = options.layouts,
                .lockedGroup = options.lockedGroup,
                .screen = options.screen,
                .game = WinePrefix::gameCommand(),
                .gameEnvironment = m_prefix.environment()};
    }

    static constexpr Rgb activeCaption{0x32, 0x96, 0xfa}; // Wine's own colours: blue, inactive grey
    WinePrefix m_prefix; // made first, gone last: its Wine ends after the game and the server
    XSession m_session;
    int m_scale;
    WindowId m_window = 0;
    Rect m_client;
};

bool isCentred(Rect frame, Rect screen)
{
    return std::abs(2 * frame.x + frame.width - screen.width) <= 2
           && std::abs(2 * frame.y + frame.height - screen.height) <= 2;
}

TEST(Start, TheRaceWindowCentredWithItsClientAreaAndCars_us)
{
    WineGame game;
    EXPECT_EQ(game.client().width, clientWidth);
    EXPECT_EQ(game.client().height, clientHeight);
    const Rect frame = game.session().geometry(game.window());
    EXPECT_TRUE(isCentred(frame, game.session().screen())) << frame.x << "," << frame.y;
    EXPECT_FALSE(game.session().viewableWindowTitled(game_texts::rulesWindowTitle));
    game.expectCarsAt({0, 0});
}

TEST(Keys, ReleasesMoveTheCarsToTheWorkedPositionsHeldKeysOnceTapsAll_us)
{
    WineGame game;
    struct Stage {
        const char* what;
        int code;
        int taps;
        Steps after;
    };
    const Stage stages[] = {
        {"one release of A moves the blue car", keycode::a, 1, {0, 1}},
        {"one release of K moves the red car", keycode::k, 1, {1, 1}},
        {"132 releases of K", keycode::k, 131, {132, 1}},
        {"133: the red car's front past the finish line", keycode::k, 1, {133, 1}},
        {"190 releases of A", keycode::a, 189, {133, 190}},
        {"191: the blue car wholly out of sight", keycode::a, 1, {133, 191}},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.what);
        game.tap(stage.code, stage.taps);
        game.expectCarsAt(stage.after);
    }
    // Held for two seconds with the server repeating it: Windows sends one release.
    game.session().enableAutoRepeat(300, 30);
    game.session().key(keycode::k, true, 1);
    game.session().sync();
    std::this_thread::sleep_for(2s);
    game.session().key(keycode::k, false);
    game.session().sync();
    game.expectCarsAt({134, 191});
    // Thirty taps back to back, as fast as the server takes them.
    for (int i = 0; i < 30; ++i) {
        game.session().key(keycode::k, true);
        game.session().key(keycode::k, false);
    }
    game.session().sync();
    game.expectCarsAt({164, 191});
}

TEST(Keys, UnderTheRussianLayoutThePhysicalKeysCount_us_ru)
{
    WineGame game({.layouts = "us,ru", .lockedGroup = 1});
    ASSERT_EQ(game.session().lockedGroup(), 1);
    game.tap(keycode::a, 2);
    game.tap(keycode::k, 3);
    game.expectCarsAt({3, 2});
}

TEST(Menus, TheAboutBoxByKeyboardAndMouseIsModalWholeAndGivesTheKeysBack_us)
{
    WineGame game;
    XSession& session = game.session();
    for (bool byKeyboard : {true, false}) {
        SCOPED_TRACE(byKeyboard ? "by keyboard" : "by mouse");
        const ScreenImage before = game.underFileMenu();
        if (byKeyboard) {
            game.tap(keycode::alt);
            game.tap(keycode::down);
        } else
            game.clickMenuBar(0);
        ASSERT_TRUE(game.waitForDropDown(before)) << "no drop-down under \"Файл\"";
        if (byKeyboard)
            game.tap(keycode::enter);
        else
            session.click(game.client().x + 30, game.client().y + 10); // its first entry
        const std::optional<WindowId> box = session.waitForViewable(game_texts::aboutBoxTitle);
        ASSERT_TRUE(box) << "no About box";
        ASSERT_TRUE(game.waitUntilActive(*box));
        // Wide enough for its title beside the close box: the narrow box is 99 px.
        EXPECT_GE(session.geometry(*box).width, 150);
        game.tap(keycode::a, 3); // the box has the keys: no car moves
        game.tap(byKeyboard ? keycode::enter : keycode::escape);
        EXPECT_TRUE(waitUntil([&] { return !session.isViewable(*box); })) << "the About box stays open";
        ASSERT_TRUE(game.waitUntilActive(game.window()));
        game.tap(keycode::k); // counted at once
        game.expectCarsAt({byKeyboard ? 1 : 2, 0});
    }
    // An open drop-down holds the keys; after it has closed they count again.
    const ScreenImage before = game.underFileMenu();
    game.clickMenuBar(0);
    ASSERT_TRUE(game.waitForDropDown(before));
    game.tap(keycode::a, 3);
    game.tap(keycode::escape);
    game.tap(keycode::escape);
    game.expectCarsAt({2, 0});
    game.tap(keycode::a);
    game.expectCarsAt({2, 1});
}

// Every way back from the rules window, one after the other in one game: the race comes back
// each time with the cars where they stood, and "Справка" opens the rules window again.
TEST(Rules, HelpAndBackAgainAndAgainLeavesTheCarsWhereTheyStood_us)
{
    // Ten seconds of double-click time: after a return by the keyboard the next click on
    // "Справка" is a double click on the menu bar on any machine, as a quick player's is.
    WineGame game({.registry = {{R"(HKCU\Control Panel\Mouse)", "DoubleClickSpeed", "REG_SZ", "10000"}}});
    XSession& session = game.session();
    enum class Back { Click, Space, Enter, CloseBox };
    const struct {
        const char* what;
        Back back;
    } trips[] = {{"back by a click on the button", Back::Click},
                 {"back by Space on the focused button", Back::Space},
                 {"back by Enter on the focused button", Back::Enter},
                 {"back by the rules window's close box", Back::CloseBox},
                 {"back by a click once more", Back::Click}};
    Steps steps;
    for (const auto& trip : trips) {
        SCOPED_TRACE(trip.what);
        game.tap(keycode::a, 2);
        steps.blue += 2;
        game.expectCarsAt(steps);
        game.clickMenuBar(1);
        const std::optional<WindowId> rules = session.waitForViewable(game_texts::rulesWindowTitle);
        ASSERT_TRUE(rules) << "no rules window";
        ASSERT_TRUE(game.waitUntilActive(*rules));
        ASSERT_TRUE(session.waitUntilDrawn(*rules));
        EXPECT_TRUE(waitUntil([&] { return !session.viewableWindowTitled(game_texts::raceWindowTitle); }));
        game.tap(keycode::k, 2); // the race is hidden: nothing moves
        switch (trip.back) {
        case Back::Click: game.clickReturnButton(*rules); break;
        case Back::Space: game.tap(keycode::space); break;
        case Back::Enter: game.tap(keycode::enter); break;
        case Back::CloseBox: game.clickCloseBox(*rules); break;
        }
        ASSERT_TRUE(session.waitForViewable(game_texts::raceWindowTitle)) << "the race did not come back";
        ASSERT_TRUE(game.waitUntilActive(game.window()));
        EXPECT_FALSE(session.viewableWindowTitled(game_texts::rulesWindowTitle));
        game.expectCarsAt(steps); // where they stood
        game.tap(keycode::k);
        steps.red += 1;
        game.expectCarsAt(steps);
    }
}

TEST(Ends, ExitFromTheMenuEndsWithStatusZero_us)
{
    WineGame game;
    const ScreenImage before = game.underFileMenu();
    game.tap(keycode::alt);
    game.tap(keycode::down);
    ASSERT_TRUE(game.waitForDropDown(before));
    game.tap(keycode::down);
    game.tap(keycode::enter);
    EXPECT_EQ(game.exitStatus(), 0);
}

TEST(Ends, ClosingTheRaceWindowEndsWithStatusZero_us)
{
    WineGame game;
    game.clickCloseBox(game.window());
    EXPECT_EQ(game.exitStatus(), 0);
}

// 192 dpi as the system's setting, in both places Windows keeps it, on a desktop large enough for
// the window at twice its size.
const GameOptions at192Dpi{.registry = {{R"(HKCU\Control Panel\Desktop)", "LogPixels", "REG_DWORD", "192"},
                                        {R"(HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts)",
                                         "LogPixels", "REG_DWORD", "192"},
                                        {R"(HKCU\Software\Wine\Explorer\Desktops)", "Default", "REG_SZ", "1600x1000"}},
                           .screen = {0, 0, 1600, 1000},
                           .scale = 2};

// The column of a car picture's left edge after `steps` at 192 dpi: (240 + 50 * steps) twips at
// 7.5 twips to the pixel, halves rounded up; a step is 6 2/3 px.
constexpr int carPictureColumnAt192Dpi(int steps)
{
    return (4 * (240 + 50 * steps) + 15) / 30;
}
static_assert(carPictureColumnAt192Dpi(0) == 32 && carPictureColumnAt192Dpi(1) == 39
              && carPictureColumnAt192Dpi(3) == 52 && carPictureColumnAt192Dpi(15) == 132);

// The share of the 2 x 2 blocks of `area` whose four pixels are one colour: every block of a
// picture drawn at twice its size, few of one drawn from its double-resolution twin.
double uniformBlockShare(const ScreenImage& image, Rect area)
{
    int uniform = 0;
    int blocks = 0;
    for (int y = area.y; y + 1 < area.y + area.height; y += 2)
        for (int x = area.x; x + 1 < area.x + area.width; x += 2) {
            const Rgb pixel = image.at(x, y);
            uniform += pixel == image.at(x + 1, y) && pixel == image.at(x, y + 1) && pixel == image.at(x + 1, y + 1);
            ++blocks;
        }
    return double(uniform) / blocks;
}

bool isOneColour(const ScreenImage& image, int column, int firstRow, int lastRow)
{
    for (int y = firstRow; y <= lastRow; ++y)
        if (image.at(column, y) != image.at(column, firstRow))
            return false;
    return true;
}

TEST(Dpi, At192DpiTheClientAreaIsTwiceAsLargeDrawnFromTheTwinsAndTheCarsGoTwiceAsFar_us)
{
    WineGame game(at192Dpi);
    // Found by the lines: black runs exactly 474 px high, at twice their columns, so they end at
    // the client area's bottom edge.
    const Rect client = game.client();
    ASSERT_EQ(client.width, 1302);
    ASSERT_EQ(client.height, 474);
    const Rect frame = game.session().geometry(game.window());
    EXPECT_TRUE(isCentred(frame, game.session().screen())) << frame.x << "," << frame.y;

    // The road, 1304 x 396 px, from the client area's top-left corner, cut by its right edge:
    // road up to column 1301, the frame's one colour from column 1302 on; the road's last row
    // is 395, the client area's own colour below it.
    const int roadHeight = 2 * race_geometry::roadHeight;
    const ScreenImage image = game.session().grab({client.x, client.y, client.width + 4, client.height});
    EXPECT_FALSE(isOneColour(image, client.width - 1, 0, roadHeight - 1)) << "the road ends before 1302 px";
    EXPECT_TRUE(isOneColour(image, client.width, 0, roadHeight - 1)) << "the road goes on beyond 1302 px";
    const int besideTheLines = 700; // a column of road between the start and the finish line
    EXPECT_NE(image.at(besideTheLines, roadHeight - 1), image.at(besideTheLines, roadHeight));
    EXPECT_EQ(image.at(besideTheLines, roadHeight), image.at(besideTheLines, roadHeight + 3));
    // The fine detail of the road's twin: a road drawn at twice its size would be all 2 x 2 blocks.
    const Rect betweenTheLines{lineFirstColumn(race_geometry::startLineColumn, 2) + 2 * race_geometry::lineWidth, 0,
                               lineFirstColumn(race_geometry::finishLineColumn, 2)
                                   - lineFirstColumn(race_geometry::startLineColumn, 2) - 2 * race_geometry::lineWidth,
                               roadHeight};
    const double share = uniformBlockShare(image, betweenTheLines);
    EXPECT_LT(share, 0.25) << "of the road's 2 x 2 blocks " << share * 100 << " % are of one colour";

    // Each release moves its car 50 twips, 6 2/3 px at 192 dpi: 7, 20 and 100 px after 1, 3 and
    // 15 releases, as the rounding of the picture's column gives them.
    const auto leftEdge = [&](Car car) {
        std::optional<Rect> place;
        waitUntil([&] { return (place = carOnScreen(game.session().grab(client), car, 2)).has_value(); });
        return place ? place->x : -1;
    };
    const int redAtStart = leftEdge(Car::Red);
    const int blueAtStart = leftEdge(Car::Blue);
    ASSERT_GE(redAtStart, carPictureColumnAt192Dpi(0));
    ASSERT_GE(blueAtStart, carPictureColumnAt192Dpi(0));
    struct Stage {
        const char* what;
        int code;
        int taps;
        Car car;
        int stepsAfter;
        int atStart;
    };
    const Stage stages[] = {
        {"one release of A moves the blue car", keycode::a, 1, Car::Blue, 1, blueAtStart},
        {"one release of K moves the red car", keycode::k, 1, Car::Red, 1, redAtStart},
        {"three releases of A", keycode::a, 2, Car::Blue, 3, blueAtStart},
        {"fifteen releases of K", keycode::k, 14, Car::Red, 15, redAtStart},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.what);
        game.tap(stage.code, stage.taps);
        const int wanted = stage.atStart + carPictureColumnAt192Dpi(stage.stepsAfter) - carPictureColumnAt192Dpi(0);
        waitUntil([&] { return leftEdge(stage.car) == wanted; });
        EXPECT_EQ(leftEdge(stage.car), wanted);
    }
}

} // namespace
} // namespace program_test
