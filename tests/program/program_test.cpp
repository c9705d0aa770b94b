// The real game on a private X server, driven by real keys and mouse: what a player meets.
#include "game_texts.h"
#include "race_screen.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <signal.h>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace program_test {

std::ostream& operator<<(std::ostream& out, const Rect& rect)
{
    return out << "(" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height << ")";
}

namespace {

using namespace std::chrono_literals;

struct Steps {
    int red = 0;
    int blue = 0;
};

struct CarPlaces {
    std::optional<Rect> red;
    std::optional<Rect> blue;
    bool operator==(const CarPlaces&) const = default;
};

CarPlaces carPlaces(RaceScreen& race)
{
    const ScreenImage client = race.client();
    return {carOnScreen(client, Car::Red), carOnScreen(client, Car::Blue)};
}

// Ahead or level: a car out of sight on the right is past every place on the road.
bool reached(const std::optional<Rect>& place, const std::optional<Rect>& wanted)
{
    return !place || (wanted && place->x >= wanted->x);
}

// The game may still be working through the keys sent; wait until both cars have got as far
// as expected and then stand still, so that a car that goes too far is seen there.
CarPlaces settledCarPlaces(RaceScreen& race, const CarPlaces& wanted)
{
    CarPlaces last = carPlaces(race);
    int unchanged = 0;
    waitUntil([&] {
        std::this_thread::sleep_for(80ms);
        const CarPlaces now = carPlaces(race);
        unchanged = now == last ? unchanged + 1 : 0;
        last = now;
        return unchanged >= 3 && reached(now.red, wanted.red) && reached(now.blue, wanted.blue);
    });
    return last;
}

void expectCarsAt(RaceScreen& race, Steps steps)
{
    const CarPlaces wanted{expectedPlace(Car::Red, steps.red), expectedPlace(Car::Blue, steps.blue)};
    const CarPlaces seen = settledCarPlaces(race, wanted);
    EXPECT_EQ(describe(seen.red), describe(wanted.red)) << "red car after " << steps.red << " steps";
    EXPECT_EQ(describe(seen.blue), describe(wanted.blue)) << "blue car after " << steps.blue << " steps";
}

// However a case goes, the game never runs on with none of its windows on the screen.
void expectAWindowShowsWhileRunning(XSession& session)
{
    if (session.game().running()) {
        EXPECT_TRUE(session.viewableWindowTitled(game_texts::raceWindowTitle)
                    || session.viewableWindowTitled(game_texts::rulesWindowTitle))
            << "the game runs with no window on the screen";
    }
}

void tapTimes(XSession& session, int code, int times)
{
    for (int i = 0; i < times; ++i)
        session.tap(code);
    session.sync();
}

WindowId raceWindow(XSession& session)
{
    const std::optional<WindowId> race = session.waitForViewable(game_texts::raceWindowTitle);
    if (!race)
        throw std::runtime_error("the race window is not on the screen");
    return *race;
}

// The race window shown again and drawn anew: until then it reads back black.
bool raceWindowIsBack(XSession& session)
{
    const std::optional<WindowId> race = session.waitForViewable(game_texts::raceWindowTitle);
    return race && session.waitUntilDrawn(*race);
}

// Menu entries by place: on the bar "Файл" then "Справка"; in "Файл" "О программе" then "Выход".
constexpr std::size_t fileMenu = 0;
constexpr std::size_t rulesEntry = 1;
constexpr std::size_t aboutEntry = 0;
constexpr std::size_t exitEntry = 1;

// The entries of the menu bar, left to right, as runs of text columns.
void clickMenuBarEntry(XSession& session, RaceScreen& race, std::size_t index)
{
    std::vector<Span> entries;
    if (!waitUntil([&] { return (entries = textRuns(race.grabMenuBar(), false, 6)).size() == 2; }))
        throw std::runtime_error("the menu bar shows " + std::to_string(entries.size()) + " entries, not 2");
    const Rect bar = race.menuBar();
    session.click(bar.x + entries.at(index).middle(), bar.y + bar.height / 2);
}

// A drop-down's entries, top to bottom, with the columns their captions cover.
struct MenuEntry {
    Span rows;
    Span columns;
};

struct DropDown {
    Rect place;
    std::vector<MenuEntry> entries;
};

DropDown openFileMenu(XSession& session, RaceScreen& race)
{
    clickMenuBarEntry(session, race, fileMenu);
    std::vector<WindowId> popups;
    if (!waitUntil([&] { return !(popups = session.viewablePopups()).empty(); }))
        throw std::runtime_error("\"Файл\" opened no drop-down");
    DropDown dropDown{session.geometry(popups.front()), {}};
    // Its captions are drawn just after it maps.
    waitUntil([&] { return textRuns(session.grab(dropDown.place), true, 3).size() >= 2; });
    const ScreenImage pixels = session.grab(dropDown.place);
    for (const Span& rows : textRuns(pixels, true, 3)) {
        const std::vector<Span> columns =
            textRuns(pixels.crop({0, rows.first, pixels.width(), rows.length()}), false, 8);
        dropDown.entries.push_back({rows, {columns.front().first, columns.back().last}});
    }
    return dropDown;
}

void chooseFromFileMenu(XSession& session, RaceScreen& race, std::size_t index)
{
    const DropDown dropDown = openFileMenu(session, race);
    if (dropDown.entries.size() != 2)
        throw std::runtime_error("\"Файл\" holds " + std::to_string(dropDown.entries.size()) + " entries, not 2");
    const MenuEntry& entry = dropDown.entries.at(index);
    session.click(dropDown.place.x + entry.columns.middle(), dropDown.place.y + entry.rows.middle());
}

// The About box holds its icon at the top and its one button, OK, below it: the button's
// caption is the lowest text in the box.
void clickAboutBoxButton(XSession& session, WindowId box)
{
    const Rect place = session.geometry(box);
    const ScreenImage pixels = session.grab(place);
    const std::vector<Span> rows = textRuns(pixels, true, 3);
    if (rows.size() < 2)
        throw std::runtime_error("the About box shows no button");
    const Span caption = rows.back();
    const std::vector<Span> columns =
        textRuns(pixels.crop({0, caption.first, pixels.width(), caption.length()}), false, 8);
    session.click(place.x + (columns.front().first + columns.back().last) / 2, place.y + caption.middle());
}

// The rules window's client area: the button "Возвратиться к игре" at (288, 272), 129 x 25 px.
constexpr Rect rulesButton{288, 272, 129, 25};
// Boxes of the rules window that each hold text: title, the two frames' labels, the button.
constexpr Rect rulesTexts[] = {{120, 8, 185, 25}, {24, 56, 369, 33}, {24, 136, 369, 33}, rulesButton};

// Twice the centre, so that odd sizes stay whole; a pixel either way for the rounding, per
// logical pixel drawn as `scale` pixels.
bool isCentredAlong(int start, int length, int screenLength, int scale = 1)
{
    return std::abs(2 * start + length - screenLength) <= 2 * scale;
}

bool isCentred(Rect frame, Rect screen = XSession::Options{}.screen)
{
    return isCentredAlong(frame.x, frame.width, screen.width) && isCentredAlong(frame.y, frame.height, screen.height);
}

bool ended(XSession& session)
{
    return session.game().waitForExit(5s).has_value();
}

// --- start -------------------------------------------------------------------------------------

TEST(Start, ShowsTheRaceWindowAloneCentredWithRoadCarsLinesAndLabels)
{
    XSession session({});
    EXPECT_EQ(session.windowsTitled(game_texts::raceWindowTitle).size(), 1u);
    EXPECT_TRUE(session.windowsTitled(game_texts::rulesWindowTitle).empty())
        << "the rules window exists before it is asked for";
    const WindowId window = raceWindow(session);
    RaceScreen race(session, window);
    const Rect own = session.geometry(window);
    EXPECT_EQ(own.width, clientWidth);
    EXPECT_GT(own.height, clientHeight) << "no menu bar above the client area";
    EXPECT_TRUE(isCentred(session.frameGeometry(window))) << session.frameGeometry(window);

    const ScreenImage client = race.client();
    const auto isGrey = [](Rgb pixel) {
        return std::abs(pixel.red - pixel.green) <= 2 && std::abs(pixel.green - pixel.blue) <= 2;
    };
    // The road: its dark edge strips, its speckled surface, at client (0, 0) under the menu bar.
    for (int x : {0, 50, 300, 600, 650}) {
        for (int y : {0, 7, 188, 197}) {
            const Rgb pixel = client.at(x, y);
            EXPECT_TRUE(isGrey(pixel) && std::abs(pixel.red - 110) <= 6) << "road edge at " << x << ", " << y;
        }
        for (int y : {8, 80, 110, 187}) {
            const Rgb pixel = client.at(x, y);
            EXPECT_TRUE(isGrey(pixel) && pixel.red >= 115 && pixel.red <= 170) << "road at " << x << ", " << y;
        }
    }
    EXPECT_NE(session.grab({own.x + 300, own.y + own.height - clientHeight - 1, 1, 1}).at(0, 0), client.at(300, 0))
        << "the road reaches above the client area";

    // Both cars at the start, wholly left of the start line.
    EXPECT_EQ(describe(carOnScreen(client, Car::Red)), describe(expectedPlace(Car::Red, 0)));
    EXPECT_EQ(describe(carOnScreen(client, Car::Blue)), describe(expectedPlace(Car::Blue, 0)));
    // Each car's paint, windows apart, averages out at its body colour.
    const auto averagePaint = [&](int firstRow, bool (*isBody)(Rgb)) {
        Rgb sum;
        int count = 0;
        for (int y = firstRow; y < firstRow + 42; ++y)
            for (int x = 0; x < 100; ++x)
                if (const Rgb pixel = client.at(x, y); isBody(pixel)) {
                    sum = {sum.red + pixel.red, sum.green + pixel.green, sum.blue + pixel.blue};
                    ++count;
                }
        return count ? Rgb{sum.red / count, sum.green / count, sum.blue / count} : Rgb{};
    };
    const auto near = [](Rgb seen, Rgb wanted) {
        return std::abs(seen.red - wanted.red) <= 20 && std::abs(seen.green - wanted.green) <= 20
               && std::abs(seen.blue - wanted.blue) <= 20;
    };
    const Rgb red = averagePaint(24, [](Rgb pixel) { return pixel.red > 110 && pixel.red - pixel.blue >= 25; });
    const Rgb blue = averagePaint(128, [](Rgb pixel) { return pixel.blue > 150 && pixel.blue - pixel.red >= 25; });
    EXPECT_TRUE(near(red, {196, 0, 0})) << "the red car's body averages " << red.red << ", " << red.green << ", "
                                        << red.blue;
    EXPECT_TRUE(near(blue, {25, 69, 201}))
        << "the blue car's body averages " << blue.red << ", " << blue.green << ", " << blue.blue;

    // The lines: pure black over the whole height, the road right beside them.
    for (int y = 0; y < clientHeight; ++y)
        for (int x : {95, 96, 97, 535, 536, 537})
            ASSERT_EQ(client.at(x, y), (Rgb{0, 0, 0})) << "line column " << x << " row " << y;
    for (int x : {94, 98, 534, 538})
        EXPECT_TRUE(isGrey(client.at(x, 50)) && client.at(x, 50).red > 100) << "beside a line, column " << x;

    // Two rows of window background between the road and the labels.
    const Rgb background = client.at(300, 198);
    EXPECT_NE(background, client.at(300, 197));
    for (int x = 0; x < clientWidth; ++x)
        if (x < 95 || (x > 97 && x < 535) || x > 537) {
            ASSERT_EQ(client.at(x, 198), background) << "row 198, column " << x;
            ASSERT_EQ(client.at(x, 199), background) << "row 199, column " << x;
        }

    // "СТАРТ" in pure red inside its box, "ФИНИШ" in pure blue inside its own; nowhere else.
    const auto inside = [](int x, int y, Rect box) {
        return x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
    };
    constexpr Rect startBox{0, 200, 97, 33};
    constexpr Rect finishBox{544, 200, 105, 33};
    int startPixels = 0;
    int finishPixels = 0;
    for (int y = 198; y < clientHeight; ++y)
        for (int x = 0; x < clientWidth; ++x) {
            const Rgb pixel = client.at(x, y);
            if (pixel == Rgb{255, 0, 0}) {
                EXPECT_TRUE(inside(x, y, startBox)) << "red text outside \"СТАРТ\" at " << x << ", " << y;
                ++startPixels;
            }
            if (pixel == Rgb{0, 0, 255}) {
                EXPECT_TRUE(inside(x, y, finishBox)) << "blue text outside \"ФИНИШ\" at " << x << ", " << y;
                ++finishPixels;
            }
        }
    EXPECT_GT(startPixels, 100) << "\"СТАРТ\" is not drawn in pure red";
    EXPECT_GT(finishPixels, 100) << "\"ФИНИШ\" is not drawn in pure blue";
    expectAWindowShowsWhileRunning(session);
}

// Under a window manager the frame is known only after the window is on screen, and the
// manager places the window by its own policy meanwhile: the frame must still end centred.
TEST(Start, CentredUnderAWindowManager)
{
    XSession session({.desktop = Desktop::Openbox});
    const WindowId window = raceWindow(session);
    EXPECT_TRUE(isCentred(session.frameGeometry(window))) << session.frameGeometry(window);
}

// --- keys -------------------------------------------------------------------------------------

// Something the players do, and where both cars stand afterwards, counted from the start.
struct KeyStage {
    const char* what;
    std::vector<std::pair<int, bool>> keys; // key code, pressed (or released); in this order
    Steps after;
};

std::vector<std::pair<int, bool>> taps(int code, int times)
{
    std::vector<std::pair<int, bool>> keys;
    for (int i = 0; i < times; ++i) {
        keys.emplace_back(code, true);
        keys.emplace_back(code, false);
    }
    return keys;
}

// The taps of one key, then those of another.
std::vector<std::pair<int, bool>> tapsThen(std::vector<std::pair<int, bool>> first,
                                           const std::vector<std::pair<int, bool>>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::vector<std::pair<int, bool>> tapHolding(int modifier, int code)
{
    return {{modifier, true}, {code, true}, {code, false}, {modifier, false}};
}

void playStages(XSession& session, const std::vector<KeyStage>& stages)
{
    RaceScreen race(session, raceWindow(session));
    for (const KeyStage& stage : stages) {
        SCOPED_TRACE(stage.what);
        for (const auto& [code, down] : stage.keys)
            session.key(code, down, down ? 1 : 0); // see XSession::tap
        session.sync();
        expectCarsAt(race, stage.after);
        expectAWindowShowsWhileRunning(session);
    }
}

TEST(Keys, ReleasesOfAAndKMoveTheirCarsToTheWorkedPositions)
{
    XSession session({});
    playStages(session,
               {
                   {"one release of A moves the blue car", taps(keycode::a, 1), {0, 1}},
                   {"one release of K moves the red car", taps(keycode::k, 1), {1, 1}},
                   {"24 releases: the blue car's rear edge on the start line", taps(keycode::a, 23), {1, 24}},
                   {"133 releases: the red car's front past the finish line", taps(keycode::k, 132), {133, 24}},
                   {"168 releases: the blue car's front cut off at the right edge", taps(keycode::a, 144), {133, 168}},
                   {"191 releases: the red car wholly out of sight", taps(keycode::k, 58), {191, 168}},
                   {"a press alone moves nothing", {{keycode::a, true}}, {191, 168}},
                   {"its release does", {{keycode::a, false}}, {191, 169}},
               });
}

TEST(Keys, UnderTheRussianLayoutThePhysicalKeysCount)
{
    XSession session({.keyboardLayouts = "us,ru", .lockedGroup = 1});
    ASSERT_EQ(session.lockedGroup(), 1);
    ASSERT_EQ(session.keySymbol(keycode::a, 1), unsigned(XK_Cyrillic_ef));
    ASSERT_EQ(session.keySymbol(keycode::k, 1), unsigned(XK_Cyrillic_el));
    ASSERT_EQ(session.keySymbol(keycode::cyrillicA, 1), unsigned(XK_Cyrillic_a));
    ASSERT_EQ(session.keySymbol(keycode::cyrillicK, 1), unsigned(XK_Cyrillic_ka));
    playStages(session,
               {
                   {"the key bearing Ф moves the blue car", taps(keycode::a, 1), {0, 1}},
                   {"the key bearing Л moves the red car", taps(keycode::k, 1), {1, 1}},
                   {"the keys bearing the Cyrillic А and К move nothing",
                    tapsThen(taps(keycode::cyrillicA, 3), taps(keycode::cyrillicK, 3)),
                    {1, 1}},
                   {"Shift changes nothing", tapHolding(keycode::shift, keycode::a), {1, 2}},
                   {"Ctrl changes nothing", tapHolding(keycode::control, keycode::k), {2, 2}},
                   {"Caps Lock changes nothing", tapsThen(taps(keycode::capsLock, 1), taps(keycode::a, 1)), {2, 3}},
               });
    EXPECT_EQ(session.lockedGroup(), 1) << "the Russian group did not stay locked";
}

// A keyboard as a player may have it, and where on it the letters of the race lie.
struct LatinKeyboard {
    const char* name; // the case's name
    const char* layouts;
    const char* variants;
    int group; // locked before the game starts
    int bearsA;
    int bearsK;
};

void PrintTo(const LatinKeyboard& keyboard, std::ostream* out)
{
    *out << keyboard.name;
}

class KeysByTheirLetters : public testing::TestWithParam<LatinKeyboard> {};

// The key that bears the Latin A moves the blue car and the one that bears K the red car,
// wherever they lie; the keys at A's and K's places on a US keyboard move nothing where they
// bear other letters. With no Latin letter in the active group, another group's count.
TEST_P(KeysByTheirLetters, TheKeysThatBearAAndKMoveTheCars)
{
    const LatinKeyboard& keyboard = GetParam();
    XSession session(
        {.keyboardLayouts = keyboard.layouts, .keyboardVariants = keyboard.variants, .lockedGroup = keyboard.group});
    ASSERT_EQ(session.lockedGroup(), keyboard.group);
    std::vector<std::pair<int, bool>> otherLetters;
    for (const auto& [usPlace, bearer] : {std::pair{keycode::a, keyboard.bearsA}, {keycode::k, keyboard.bearsK}})
        if (usPlace != bearer)
            otherLetters = tapsThen(otherLetters, taps(usPlace, 2));
    playStages(session, {
                            {"the key that bears A moves the blue car", taps(keyboard.bearsA, 2), {0, 2}},
                            {"the key that bears K moves the red car", taps(keyboard.bearsK, 1), {1, 2}},
                            {"the keys at A's and K's US places move nothing", otherLetters, {1, 2}},
                            {"Shift changes nothing", tapHolding(keycode::shift, keyboard.bearsA), {1, 3}},
                            {"Caps Lock changes nothing",
                             tapsThen(taps(keycode::capsLock, 1),
                                      tapsThen(taps(keyboard.bearsK, 1), taps(keycode::capsLock, 1))),
                             {2, 3}},
                        });
    EXPECT_EQ(session.lockedGroup(), keyboard.group) << "the group did not stay locked";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keyboards, KeysByTheirLetters, testing::Values(
    LatinKeyboard{"us",        "us",    "",       0, keycode::a, keycode::k},
    LatinKeyboard{"fr",        "fr",    "",       0, keycode::q, keycode::k},
    LatinKeyboard{"be",        "be",    "",       0, keycode::q, keycode::k},
    LatinKeyboard{"de",        "de",    "",       0, keycode::a, keycode::k},
    LatinKeyboard{"us_dvorak", "us",    "dvorak", 0, keycode::a, keycode::v},
    LatinKeyboard{"ru",        "ru",    "",       0, keycode::a, keycode::k},
    LatinKeyboard{"us_ru",     "us,ru", "",       1, keycode::a, keycode::k},
    LatinKeyboard{"fr_ru",     "fr,ru", "",       1, keycode::q, keycode::k}),
    [](const testing::TestParamInfo<LatinKeyboard>& info) { return std::string(info.param.name); });
// clang-format on

// The server's keymap changes while the game runs: the next keys go by the new one.
TEST(Keys, AfterTheLayoutChangesTheKeysFollowIt)
{
    XSession session({});
    RaceScreen race(session, raceWindow(session));
    tapTimes(session, keycode::a, 1);
    expectCarsAt(race, {0, 1});
    session.setKeyboardLayouts("fr", "", 0);
    tapTimes(session, keycode::q, 2);
    tapTimes(session, keycode::a, 1); // bears Q now
    expectCarsAt(race, {0, 3});
    session.setKeyboardLayouts("us", "dvorak", 0);
    tapTimes(session, keycode::v, 1);
    tapTimes(session, keycode::k, 2); // bears T now
    expectCarsAt(race, {1, 3});
}

TEST(Keys, RollOverMovesEachCarOnItsOwnRelease)
{
    XSession session({});
    playStages(session, {
                            {"A held, K pressed and released: the red car moves",
                             {{keycode::a, true}, {keycode::k, true}, {keycode::k, false}},
                             {1, 0}},
                            {"then A released: the blue car moves", {{keycode::a, false}}, {1, 1}},
                        });
}

TEST(Keys, HoldingAKeyWithAutoRepeatMovesItsCarOnce)
{
    XSession session({});
    const WindowId window = raceWindow(session);
    RaceScreen race(session, window);
    session.enableAutoRepeat(250, 30); // ms: first repeat, then every 30 ms
    session.key(keycode::a, true);
    const int presses = session.countKeyPresses(window, keycode::a, 2s);
    session.key(keycode::a, false);
    session.sync();
    ASSERT_GT(presses, 2) << "the server did not repeat the held key";
    expectCarsAt(race, {0, 1});
}

// Releases that reach the game in one batch, each right before the next press of the same
// key, as they do from a remote desktop or a replay tool, or after the game was held up.
TEST(Keys, TapsQueuedWhileTheGameIsHeldUpAllCount)
{
    XSession session({});
    RaceScreen race(session, raceWindow(session));
    constexpr int tapsEach = 30;
    Steps steps;
    for (int code : {keycode::a, keycode::k}) {
        SCOPED_TRACE(code == keycode::a ? "A" : "K");
        ASSERT_EQ(kill(session.game().pid(), SIGSTOP), 0);
        for (int i = 0; i < tapsEach; ++i) {
            session.key(code, true);
            session.key(code, false);
        }
        session.sync();
        ASSERT_EQ(kill(session.game().pid(), SIGCONT), 0);
        (code == keycode::a ? steps.blue : steps.red) += tapsEach;
        expectCarsAt(race, steps);
    }
}

TEST(Keys, AStormOfReleasesLosesAndDoublesNone)
{
    XSession session({});
    RaceScreen race(session, raceWindow(session));
    constexpr int releasesEach = 150;
    for (int i = 0; i < releasesEach; ++i)
        for (int code : {keycode::a, keycode::k}) {
            session.key(code, true);
            session.key(code, false);
        }
    session.sync();
    expectCarsAt(race, {releasesEach, releasesEach});
}

// --- menus ------------------------------------------------------------------------------------

TEST(Menus, FileMenuHoldsAboutAboveExit)
{
    XSession session({});
    RaceScreen race(session, raceWindow(session));
    const DropDown dropDown = openFileMenu(session, race);
    ASSERT_EQ(dropDown.entries.size(), 2u);
    EXPECT_GT(dropDown.entries[0].columns.length(), dropDown.entries[1].columns.length())
        << "the longer caption, \"О программе\", is not on top";
    // While it is open the keys belong to the menu; leaving it without a choice changes nothing.
    tapTimes(session, keycode::a, 2);
    tapTimes(session, keycode::k, 2);
    session.tap(keycode::escape);
    EXPECT_TRUE(waitUntil([&] { return session.viewablePopups().empty(); }));
    tapTimes(session, keycode::k, 1);
    expectCarsAt(race, {1, 0});
}

TEST(Menus, AboutBoxIsModalAndClosesWithOkAndWithEscape)
{
    XSession session({});
    const WindowId window = raceWindow(session);
    RaceScreen race(session, window);
    tapTimes(session, keycode::a, 2);
    expectCarsAt(race, {0, 2});

    enum class Closing { OkButton, Escape };
    for (Closing closing : {Closing::OkButton, Closing::Escape, Closing::OkButton}) {
        SCOPED_TRACE(closing == Closing::OkButton ? "closed with OK" : "closed with Escape");
        chooseFromFileMenu(session, race, aboutEntry);
        const std::optional<WindowId> box = session.waitForViewable(game_texts::aboutBoxTitle);
        ASSERT_TRUE(box) << "no About box";
        ASSERT_TRUE(session.waitUntilDrawn(*box));
        ASSERT_TRUE(session.waitForKeyboardFocus(*box));
        // Keys go to the box: neither car moves.
        tapTimes(session, keycode::a, 3);
        tapTimes(session, keycode::k, 3);
        if (closing == Closing::OkButton)
            clickAboutBoxButton(session, *box);
        else
            session.tap(keycode::escape);
        EXPECT_TRUE(waitUntil([&] { return !session.isViewable(*box); })) << "the About box stays open";
        EXPECT_TRUE(session.waitForKeyboardFocus(window));
        expectCarsAt(race, {0, 2});
        expectAWindowShowsWhileRunning(session);
    }
    // The keyboard is back with the race, no click needed.
    tapTimes(session, keycode::k, 1);
    expectCarsAt(race, {1, 2});
}

// --- rules window -----------------------------------------------------------------------------

// The bar holds the keyboard only where the player sees it do so.
TEST(Menus, TheBarHoldsTheKeyboardOnlyWhereItShows)
{
    XSession session({});
    RaceScreen race(session, raceWindow(session));
    const ScreenImage plainBar = race.grabMenuBar();
    {
        SCOPED_TRACE("one Escape from a drop-down opened with the mouse gives the keys back");
        openFileMenu(session, race);
        session.tap(keycode::escape);
        ASSERT_TRUE(waitUntil([&] { return session.viewablePopups().empty(); }));
        EXPECT_TRUE(waitUntil([&] { return sameImage(race.grabMenuBar(), plainBar); }))
            << "the bar still shows a title";
        for (int code : {keycode::enter, keycode::space, keycode::down})
            session.tap(code);
        tapTimes(session, keycode::a, 2);
        expectCarsAt(race, {0, 2});
        EXPECT_TRUE(session.viewablePopups().empty()) << "a key opened \"Файл\" again";
    }
    {
        SCOPED_TRACE("F10 enters the bar with \"Файл\" highlighted; Enter opens it");
        session.tap(keycode::f10);
        EXPECT_TRUE(waitUntil([&] { return !sameImage(race.grabMenuBar(), plainBar); })) << "no title highlighted";
        session.tap(keycode::enter);
        ASSERT_TRUE(waitUntil([&] { return !session.viewablePopups().empty(); })) << "Enter opened nothing";
        tapTimes(session, keycode::a, 2); // held by the drop-down
        session.tap(keycode::escape);
        ASSERT_TRUE(waitUntil([&] { return session.viewablePopups().empty(); }));
        EXPECT_FALSE(sameImage(race.grabMenuBar(), plainBar)) << "back on the bar, but no title highlighted";
        session.tap(keycode::escape);
        EXPECT_TRUE(waitUntil([&] { return sameImage(race.grabMenuBar(), plainBar); }));
        tapTimes(session, keycode::a, 1);
        expectCarsAt(race, {0, 3});
    }
}

TEST(Rules, SwapsWithTheRaceWindowAndBackByMouseBySpaceAndByEnter)
{
    XSession session({});
    const WindowId window = raceWindow(session);
    RaceScreen race(session, window);
    const Rect racePlace = session.geometry(window);
    tapTimes(session, keycode::a, 5);
    tapTimes(session, keycode::k, 30);
    Steps steps{30, 5};
    expectCarsAt(race, steps);

    enum class Back { ButtonClick, Space, Enter };
    std::optional<Rect> rulesPlace;
    for (Back back : {Back::ButtonClick, Back::Space, Back::Enter}) {
        SCOPED_TRACE(back == Back::ButtonClick ? "back by a click"
                     : back == Back::Space     ? "back by Space"
                                               : "back by Enter");
        clickMenuBarEntry(session, race, rulesEntry);
        const std::optional<WindowId> rules = session.waitForViewable(game_texts::rulesWindowTitle);
        ASSERT_TRUE(rules) << "\"Справка\" showed no rules window";
        ASSERT_TRUE(session.waitUntilDrawn(*rules));
        EXPECT_TRUE(waitUntil([&] { return !session.isViewable(window); })) << "the race window stays on screen";
        EXPECT_EQ(session.windowsTitled(game_texts::rulesWindowTitle).size(), 1u);
        ASSERT_TRUE(session.waitForKeyboardFocus(*rules));
        const Rect place = session.geometry(*rules);
        EXPECT_EQ(place.width, 432);
        EXPECT_EQ(place.height, 308);
        EXPECT_TRUE(isCentred(place)) << place;
        if (rulesPlace) {
            EXPECT_EQ(place, *rulesPlace) << "shown again elsewhere";
        }
        rulesPlace = place;
        const ScreenImage pixels = session.grab(place);
        for (const Rect& box : rulesTexts)
            EXPECT_FALSE(textRuns(pixels.crop(box), false, 0).empty()) << "no text in " << box;

        // The rules window takes no keys for the race, and the hidden race window gets none.
        tapTimes(session, keycode::a, 2);
        tapTimes(session, keycode::k, 2);
        if (back == Back::ButtonClick)
            session.click(place.x + rulesButton.x + rulesButton.width / 2,
                          place.y + rulesButton.y + rulesButton.height / 2);
        else
            session.tap(back == Back::Space ? keycode::space : keycode::enter);
        ASSERT_TRUE(raceWindowIsBack(session));
        EXPECT_TRUE(waitUntil([&] { return !session.isViewable(*rules); })) << "the rules window stays on screen";
        EXPECT_EQ(session.geometry(window), racePlace) << "the race window came back elsewhere";
        expectCarsAt(race, steps);
        // The very next release moves a car, without a click into the window first.
        tapTimes(session, keycode::a, 1);
        ++steps.blue;
        expectCarsAt(race, steps);
        expectAWindowShowsWhileRunning(session);
    }
    EXPECT_EQ(session.windowsTitled(game_texts::raceWindowTitle).size(), 1u);
    EXPECT_EQ(session.windowsTitled(game_texts::rulesWindowTitle).size(), 1u);
}

TEST(Rules, WindowManagerCloseOfTheRulesWindowReturnsToTheRace)
{
    XSession session({.desktop = Desktop::Openbox});
    const WindowId window = raceWindow(session);
    RaceScreen race(session, window);
    tapTimes(session, keycode::k, 3);
    expectCarsAt(race, {3, 0});
    clickMenuBarEntry(session, race, rulesEntry);
    const std::optional<WindowId> rules = session.waitForViewable(game_texts::rulesWindowTitle);
    ASSERT_TRUE(rules);
    session.requestClose(*rules);
    ASSERT_TRUE(raceWindowIsBack(session)) << "closing the rules window did not bring the race back";
    EXPECT_TRUE(waitUntil([&] { return !session.isViewable(*rules); }));
    EXPECT_TRUE(session.game().running());
    ASSERT_TRUE(session.waitForKeyboardFocus(window));
    tapTimes(session, keycode::a, 1);
    expectCarsAt(race, {3, 1});
    expectAWindowShowsWhileRunning(session);
}

// --- windows ---------------------------------------------------------------------------------

TEST(Windows, TheRulesWindowCarriesTheGamesIcon)
{
    XSession session({});
    const WindowId window = raceWindow(session);
    RaceScreen race(session, window);
    const std::vector<unsigned long> icon = session.property(window, "_NET_WM_ICON");
    ASSERT_FALSE(icon.empty()) << "the race window shows no icon";
    clickMenuBarEntry(session, race, rulesEntry);
    const std::optional<WindowId> rules = session.waitForViewable("Form2");
    ASSERT_TRUE(rules);
    EXPECT_EQ(session.property(*rules, "_NET_WM_ICON"), icon) << "the rules window shows another icon or none";
}

// --- every desktop -----------------------------------------------------------------------------

class OnEveryDesktop : public ::testing::TestWithParam<Desktop> {};

// _MOTIF_WM_HINTS: flags, functions, decorations, ...
constexpr unsigned long motifFunctionsGiven = 1;
constexpr unsigned long motifDecorationsGiven = 2;
constexpr unsigned long motifAll = 1; // in both functions and decorations
constexpr unsigned long motifMinimiseFunction = 8;
constexpr unsigned long motifMaximiseFunction = 16;
constexpr unsigned long motifMinimiseDecoration = 32;
constexpr unsigned long motifMaximiseDecoration = 64;

void expectAWholeDialogOverTheRace(XSession& session, WindowId box, WindowId race)
{
    EXPECT_GE(session.geometry(box).width, 240) << "too narrow for its title \"О программе\"";
    EXPECT_EQ(session.property(box, "WM_TRANSIENT_FOR"), std::vector<unsigned long>{race})
        << "not a dialog of the race window";
    EXPECT_EQ(session.property(box, "_NET_WM_ICON"), session.property(race, "_NET_WM_ICON"));
    const std::vector<unsigned long> motif = session.property(box, "_MOTIF_WM_HINTS");
    ASSERT_GE(motif.size(), 3u) << "the box leaves its buttons to the window manager";
    ASSERT_TRUE(motif[0] & motifFunctionsGiven);
    EXPECT_EQ(motif[1] & (motifAll | motifMinimiseFunction | motifMaximiseFunction), 0u)
        << "the box may be minimised or maximised: functions " << motif[1];
    if (motif[0] & motifDecorationsGiven) {
        EXPECT_EQ(motif[2] & (motifAll | motifMinimiseDecoration | motifMaximiseDecoration), 0u)
            << "decorations " << motif[2];
    }
    // What the window manager made of it, where it says (EWMH). Openbox gives every dialog
    // a minimise button whatever the hints say ("don't let mwm hints kill any buttons").
    for (unsigned long action : session.property(box, "_NET_WM_ALLOWED_ACTIONS")) {
        const std::string name = session.atomName(action);
        EXPECT_EQ(name.rfind("_NET_WM_ACTION_MAXIMIZE", 0), std::string::npos) << "the window manager offers " << name;
        if (session.desktop() != Desktop::Openbox) {
            EXPECT_NE(name, "_NET_WM_ACTION_MINIMIZE") << "the window manager offers " << name;
        }
    }
}

// The About box, closed by a key, hands the keyboard straight back: the next releases, with
// the pointer resting over the race window, move the car.
TEST_P(OnEveryDesktop, TheAboutBoxIsAWholeDialogAndClosingItGivesTheKeysBack)
{
    XSession session({.desktop = GetParam()});
    const WindowId window = raceWindow(session);
    RaceScreen race(session, window);
    Steps steps;
    bool first = true;
    for (const auto& [how, code] :
         {std::pair{"closed by Enter", keycode::enter}, {"closed by Escape", keycode::escape}}) {
        SCOPED_TRACE(how);
        // By keyboard, as a player whose hands stay on the keys: Alt, Enter opens "Файл"
        // with "О программе" chosen, Enter takes it.
        session.tapAtATypistsPace({keycode::alt, keycode::enter});
        ASSERT_TRUE(waitUntil([&] { return !session.viewablePopups().empty(); })) << "no drop-down";
        session.tapAtATypistsPace({keycode::enter});
        const std::optional<WindowId> box = session.waitForViewable("О программе");
        ASSERT_TRUE(box) << "no About box";
        ASSERT_TRUE(session.waitUntilDrawn(*box));
        const Rect place = session.geometry(*box);
        session.movePointer(place.x + place.width / 2, place.y + place.height / 2); // it lies over the race window
        ASSERT_TRUE(session.waitForKeyboardFocus(*box));
        if (first)
            expectAWholeDialogOverTheRace(session, *box, window);
        first = false;
        tapTimes(session, keycode::a, 2);
        tapTimes(session, keycode::k, 2);
        session.tap(code);
        std::this_thread::sleep_for(500ms);
        tapTimes(session, keycode::a, 2);
        steps.blue += 2;
        expectCarsAt(race, steps);
        EXPECT_FALSE(session.isViewable(*box)) << "the About box stays open";
    }
}

// At twice the scale on a 1280 x 1024 screen the race window's frame is wider than the
// screen: it starts at the left edge, so that the start of the road and the window's
// buttons stay in sight, and stays centred from top to bottom.
TEST_P(OnEveryDesktop, AWindowWiderThanTheScreenStartsAtItsLeftEdge)
{
    constexpr int scale = 2;
    XSession session({.desktop = GetParam(), .screen = {0, 0, 1280, 1024}, .scaleFactor = std::to_string(scale)});
    const WindowId window = raceWindow(session);
    // Within a logical pixel of the edge: positions are set in logical pixels. A window
    // manager may still be framing the window: wait for the frame to settle there.
    Rect frame;
    const auto placed = [&] {
        frame = session.frameGeometry(window);
        // twm tells no frame sizes (no EWMH): there the window itself is centred.
        const Rect upright = GetParam() == Desktop::Twm ? session.geometry(window) : frame;
        return frame.x >= 0 && frame.x < scale
               && isCentredAlong(upright.y, upright.height, session.screen().height, scale);
    };
    EXPECT_TRUE(waitUntil(placed)) << frame;
    EXPECT_GT(frame.width, session.screen().width);
}

// --- Wayland -----------------------------------------------------------------------------------

// Whether `now` differs from `before` anywhere off the race window's menu bar (the 30 px
// above its client area, where a title may light up) and off Weston's panel.
bool differsOffTheMenuBar(const ScreenImage& before, const ScreenImage& now, Rect client)
{
    const auto onTheBar = [&](int x, int y) {
        return x >= client.x && x < client.x + client.width && y >= client.y - 30 && y < client.y;
    };
    for (int y = westonPanelHeight; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x)
            if (!onTheBar(x, y) && now.at(x, y) != before.at(x, y))
                return true;
    return false;
}

// Opens "Файл" by keyboard and waits until its drop-down shows. A native client's drop-down
// lies over the top-left of the client area (the bar's own highlight of "Файл" changes
// nothing there); Enter is let go only then: the drop-down asks Weston for the keyboard with
// the serial of the latest key event, and Weston refuses it, closing the drop-down at once,
// if that is no longer the latest. Under XWayland the drop-down grabs the keyboard as an X
// client does, so Enter goes at once (held, it could repeat and choose the first entry), and
// it may show anywhere: Weston's X window manager places the race window elsewhere than the
// game's X server believes, and the drop-down where the X server puts it, off its title.
bool openFileMenuByKeyboard(XSession& session, RaceScreen& race)
{
    const Rect underTheMenu{0, 0, 120, 40}; // client px
    const ScreenImage before = race.client().crop(underTheMenu);
    const ScreenImage screenBefore = session.grab(session.screen());
    session.tapAtATypistsPace({keycode::alt});
    const bool overXWayland = session.desktop() == Desktop::WestonXWayland;
    session.key(keycode::enter, true);
    session.sync();
    if (overXWayland) {
        std::this_thread::sleep_for(30ms);
        session.key(keycode::enter, false);
        session.sync();
    }
    const bool open = waitUntil([&] {
        if (overXWayland)
            return differsOffTheMenuBar(screenBefore, session.grab(session.screen()), race.clientArea());
        const ScreenImage now = race.client().crop(underTheMenu);
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                if (now.at(x, y) != before.at(x, y))
                    return true;
        return false;
    });
    if (!overXWayland) {
        session.key(keycode::enter, false);
        session.sync();
    }
    return open;
}

// The game under a compositor (Weston, GNOME's mutter) that runs in a window of the test's
// own X server and passes the keys sent there on: as Wayland keyboard events to the game as
// its native client, or through Weston's XWayland to the game as an X client. The menus are
// reached by keyboard: a tap of Alt, then arrows and Enter.
class UnderACompositor : public ::testing::TestWithParam<Desktop> {};

TEST_P(UnderACompositor, TheGamePlays)
{
    std::unique_ptr<XSession> started;
    try {
        started = std::make_unique<XSession>(XSession::Options{.desktop = GetParam()});
    } catch (const DesktopUnavailable& unavailable) {
        GTEST_SKIP() << unavailable.what();
    }
    XSession& session = *started;
    std::optional<Rect> client = waitForRaceUnderWeston(session);
    ASSERT_TRUE(client) << "the race window never showed under Weston";
    auto race = std::make_unique<RaceScreen>(session, session.compositorWindow(), *client);
    Steps steps;
    expectCarsAt(*race, steps);

    {
        SCOPED_TRACE("releases of A and K");
        tapTimes(session, keycode::a, 3);
        tapTimes(session, keycode::k, 2);
        steps = {2, 3};
        expectCarsAt(*race, steps);
    }
    {
        SCOPED_TRACE("A held for two seconds, Qt repeating it");
        session.key(keycode::a, true);
        std::this_thread::sleep_for(2s);
        session.key(keycode::a, false);
        session.sync();
        ++steps.blue;
        expectCarsAt(*race, steps);
    }
    {
        SCOPED_TRACE("\"Файл\" open: the keys belong to the menu");
        const ScreenImage before = session.grab(session.screen());
        ASSERT_TRUE(openFileMenuByKeyboard(session, *race)) << "no drop-down";
        tapTimes(session, keycode::a, 2);
        tapTimes(session, keycode::k, 2);
        session.tapAtATypistsPace({keycode::escape, keycode::escape});
        ASSERT_TRUE(waitUntil([&] { return !differsBelowWestonsPanel(session.grab(session.screen()), before); }))
            << "the drop-down stays open";
        expectCarsAt(*race, steps);
        tapTimes(session, keycode::k, 1);
        ++steps.red;
        expectCarsAt(*race, steps);
    }
    {
        SCOPED_TRACE("the About box, closed by Enter, gives the keys straight back");
        const ScreenImage before = session.grab(session.screen());
        ASSERT_TRUE(openFileMenuByKeyboard(session, *race)) << "no drop-down";
        session.tapAtATypistsPace({keycode::enter});
        std::this_thread::sleep_for(1s); // the box opens and takes the keyboard
        ASSERT_TRUE(differsBelowWestonsPanel(session.grab(session.screen()), before)) << "no About box";
        tapTimes(session, keycode::a, 2);
        session.tapAtATypistsPace({keycode::enter});
        // Under XWayland Weston hands the keyboard back to the race window later: releases
        // half a second after the box closed reached no window (2 runs of 2), after one
        // second they count.
        std::this_thread::sleep_for(session.desktop() == Desktop::WestonXWayland ? 1s : 500ms);
        tapTimes(session, keycode::a, 2);
        steps.blue += 2;
        expectCarsAt(*race, steps);
    }
    {
        SCOPED_TRACE("\"Справка\" and back by Space");
        session.tapAtATypistsPace({keycode::alt, keycode::right, keycode::enter});
        ASSERT_TRUE(waitUntil([&] { return !raceClientIn(session.grab(session.screen())); }))
            << "the race window stays on screen";
        tapTimes(session, keycode::a, 2);
        session.tap(keycode::space);
        client = waitForRaceUnderWeston(session);
        ASSERT_TRUE(client) << "the race window did not come back";
        race = std::make_unique<RaceScreen>(session, session.compositorWindow(), *client);
        expectCarsAt(*race, steps);
        tapTimes(session, keycode::k, 1);
        ++steps.red;
        expectCarsAt(*race, steps);
    }
    {
        SCOPED_TRACE("\"Выход\"");
        ASSERT_TRUE(openFileMenuByKeyboard(session, *race)) << "no drop-down";
        session.tapAtATypistsPace({keycode::down, keycode::enter});
        const std::optional<int> status = session.game().waitForExit(5s);
        ASSERT_TRUE(status) << "the game still runs";
        EXPECT_EQ(*status, 0);
    }
}

// A keyboard under Weston, and the groups a player switches it through while the race runs
// (from the first, group 0): in each, the key that bears A there and the key at the place A has
// in the other layout.
struct GroupStage {
    int group;
    int bearsA;
    int bearsAnotherLetter;
};

struct WestonKeyboard {
    const char* name;
    const char* layouts;
    std::vector<GroupStage> stages;
};

void PrintTo(const WestonKeyboard& keyboard, std::ostream* out)
{
    *out << keyboard.name;
}

class WestonKeysByTheirLetters : public testing::TestWithParam<WestonKeyboard> {};

// Under Wayland the keymap and its active group are the compositor's: Weston takes the test's
// X server's and follows its group as it changes (a group locked before Weston starts it does
// not see, so every switch comes while the race runs). The key that bears A in the active group
// moves the blue car, K the red car, and the key at A's place in the other layout nothing; a
// group with no Latin letter goes by another group's.
TEST_P(WestonKeysByTheirLetters, TheKeysThatBearAAndKInTheActiveGroupMoveTheCars)
{
    const WestonKeyboard& keyboard = GetParam();
    std::unique_ptr<XSession> started;
    try {
        started = std::make_unique<XSession>(
            XSession::Options{.desktop = Desktop::Weston, .keyboardLayouts = keyboard.layouts});
    } catch (const DesktopUnavailable& unavailable) {
        GTEST_SKIP() << unavailable.what();
    }
    XSession& session = *started;
    const std::optional<Rect> client = waitForRaceUnderWeston(session);
    ASSERT_TRUE(client) << "the race window never showed under Weston";
    RaceScreen race(session, session.compositorWindow(), *client);
    Steps steps;
    for (const GroupStage& stage : keyboard.stages) {
        SCOPED_TRACE("group " + std::to_string(stage.group));
        if (stage.group != session.lockedGroup())
            session.lockGroup(stage.group);
        ASSERT_EQ(session.lockedGroup(), stage.group);
        tapTimes(session, stage.bearsA, 2);
        steps.blue += 2;
        expectCarsAt(race, steps);
        tapTimes(session, keycode::k, 1);
        ++steps.red;
        expectCarsAt(race, steps);
        tapTimes(session, stage.bearsAnotherLetter, 2);
        expectCarsAt(race, steps);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keyboards, WestonKeysByTheirLetters, testing::Values(
    WestonKeyboard{"fr",                   "fr",    {{0, keycode::q, keycode::a}}},
    WestonKeyboard{"fr_us_and_back",       "fr,us", {{0, keycode::q, keycode::a}, {1, keycode::a, keycode::q},
                                                     {0, keycode::q, keycode::a}}},
    WestonKeyboard{"us_fr_to_fr_and_back", "us,fr", {{1, keycode::q, keycode::a}, {0, keycode::a, keycode::q}}},
    WestonKeyboard{"fr_ru",                "fr,ru", {{0, keycode::q, keycode::a}, {1, keycode::q, keycode::a}}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Desktops, UnderACompositor,
                         ::testing::Values(Desktop::Weston, Desktop::WestonXWayland, Desktop::Mutter),
                         [](const auto& info) { return nameOf(info.param); });
INSTANTIATE_TEST_SUITE_P(Desktops, OnEveryDesktop, ::testing::Values(Desktop::Bare, Desktop::Openbox, Desktop::Twm),
                         [](const auto& info) { return nameOf(info.param); });
// clang-format on

// --- ending -----------------------------------------------------------------------------------

// Ways to end the game, each from a state of its own.
enum class Ending { ExitFromTheStart, ExitAfterTheRulesWindow, WindowManagerCloseOfTheRaceWindow };

class Ends : public ::testing::TestWithParam<Ending> {};

TEST_P(Ends, TheProcessWithNoWindowLeft)
{
    const Ending ending = GetParam();
    XSession session(
        {.desktop = ending == Ending::WindowManagerCloseOfTheRaceWindow ? Desktop::Openbox : Desktop::Bare});
    const WindowId window = raceWindow(session);
    RaceScreen race(session, window);
    tapTimes(session, keycode::a, 20);
    expectCarsAt(race, {0, 20});
    if (ending == Ending::ExitAfterTheRulesWindow) {
        clickMenuBarEntry(session, race, rulesEntry);
        const std::optional<WindowId> rules = session.waitForViewable(game_texts::rulesWindowTitle);
        ASSERT_TRUE(rules);
        session.tap(keycode::space);
        ASSERT_TRUE(raceWindowIsBack(session));
        ASSERT_TRUE(waitUntil([&] { return !session.isViewable(*rules); }));
    }
    if (ending == Ending::WindowManagerCloseOfTheRaceWindow)
        session.requestClose(window);
    else
        chooseFromFileMenu(session, race, exitEntry);
    // Five seconds only guard against a hang; the game ends at once.
    ASSERT_TRUE(ended(session)) << "the game still runs";
    EXPECT_TRUE(session.windowsTitled(game_texts::raceWindowTitle).empty());
    EXPECT_TRUE(session.windowsTitled(game_texts::rulesWindowTitle).empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(AllWays, Ends,
                         ::testing::Values(Ending::ExitFromTheStart, Ending::ExitAfterTheRulesWindow,
                                           Ending::WindowManagerCloseOfTheRaceWindow),
                         [](const auto& info) {
                             switch (info.param) {
                             case Ending::ExitFromTheStart: return "ExitFromTheStart";
                             case Ending::ExitAfterTheRulesWindow: return "ExitAfterTheRulesWindow";
                             case Ending::WindowManagerCloseOfTheRaceWindow: return "WindowManagerCloseOfTheRaceWindow";
                             }
                             return "unknown";
                         });
// clang-format on

} // namespace
} // namespace program_test
