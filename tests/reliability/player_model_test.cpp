// Long seeded sequences of player actions against the real windows, checked after every
// action against a small model of what the game must show.
#include "game_fixture.h"

#include "about_box_driver.h"
#include "menu_driver.h"
#include "program_end.h"

#include "menus/main_menu.h"

#include "race/race_window.h"
#include "rules/rules_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

using testing_support::Game;
using testing_support::shownAboutBox;

namespace {

// The keys a player presses: the two in play and some that must move nothing. Space,
// Enter and Escape act on the rules window's button and the About box, so they come
// only as the actions that use them on purpose.
struct Key {
    const char* name;
    int qtKey;
    quint32 keycode; // XKB key code of the physical key
};

constexpr std::array<Key, 10> keys{{
    {"A", Qt::Key_A, testing_support::keycodeA},
    {"K", Qt::Key_K, testing_support::keycodeK},
    {"F(А)", Qt::Key_F, testing_support::keycodeF},
    {"R(К)", Qt::Key_R, testing_support::keycodeR},
    {"S", Qt::Key_S, 39},
    {"5", Qt::Key_5, 14},
    {"Tab", Qt::Key_Tab, 23},
    {"Left", Qt::Key_Left, 113},
    {"Up", Qt::Key_Up, 111},
    {"Down", Qt::Key_Down, 116},
}};
constexpr int keyA = 0;
constexpr int keyK = 1;

constexpr Key space{"Space", Qt::Key_Space, 65};
constexpr Key enter{"Enter", Qt::Key_Return, 36};
constexpr Key escape{"Escape", Qt::Key_Escape, 9};

enum class Kind {
    Press,           // one key goes down
    Release,         // one key comes up
    Tap,             // down and up
    AutoRepeatBurst, // down, the platform's repeated up/down pairs, the real up
    Rollover,        // two keys down, both up in either order
    ClickRules,      // "Справка" on the bar
    OpenAbout,       // "Файл" > "О программе"; the actions that follow run inside the box
    CloseAboutByOk,
    CloseAboutByEnter,
    CloseAboutByEscape,
    CloseAboutByTitleBar,
    ReturnByClick, // "Возвратиться к игре" clicked
    ReturnBySpace, // the same button from the keyboard
    CloseRulesByTitleBar,
    CloseRaceByTitleBar, // ends the program; refused while the About box is open
    HideAndShow,         // the shown window minimised and restored, a stray release on it meanwhile
    Exit,                // "Файл" > "Выход"
};

struct Action {
    Kind kind = {};
    int key = 0;      // index into keys
    int otherKey = 0; // second key of a rollover
    Qt::KeyboardModifiers modifiers = {};
    int repeats = 0;         // auto-repeat pairs of a burst
    bool otherFirst = false; // rollover: the second key comes up first
    bool stray = false;      // keys sent to some window of the game, not the focused one
    int strayWindow = 0;
};

QString describe(const Action& action)
{
    static const char* const names[] = {"press",
                                        "release",
                                        "tap",
                                        "auto-repeat burst",
                                        "rollover",
                                        "click Справка",
                                        "open About",
                                        "close About by OK",
                                        "close About by Enter",
                                        "close About by Escape",
                                        "close About by its title bar",
                                        "click Возвратиться к игре",
                                        "Space on Возвратиться к игре",
                                        "close Form2 by its title bar",
                                        "close Form1 by its title bar",
                                        "hide and show",
                                        "Выход"};
    QString text = QString::fromUtf8(names[int(action.kind)]);
    switch (action.kind) {
    case Kind::Press:
    case Kind::Release:
    case Kind::Tap:
    case Kind::AutoRepeatBurst:
    case Kind::Rollover:
        text += QLatin1Char(' ') + QString::fromUtf8(keys[action.key].name);
        if (action.kind == Kind::Rollover)
            text += QStringLiteral("+%1%2").arg(QString::fromUtf8(keys[action.otherKey].name),
                                                action.otherFirst ? QStringLiteral(" (second up first)") : QString());
        if (action.kind == Kind::AutoRepeatBurst)
            text += QStringLiteral(" x%1").arg(action.repeats);
        if (action.modifiers & Qt::ShiftModifier)
            text += QStringLiteral(" +Shift");
        if (action.modifiers & Qt::ControlModifier)
            text += QStringLiteral(" +Ctrl");
        if (action.modifiers & Qt::AltModifier)
            text += QStringLiteral(" +Alt");
        if (action.stray)
            text += QStringLiteral(" to window #%1 of the game").arg(action.strayWindow);
        break;
    default: break;
    }
    return text;
}

// What the player must see; nothing else is remembered.
struct Model {
    int blueReleases = 0; // A, Image1
    int redReleases = 0;  // K, Image2
    bool rulesExist = false;
    bool readingRules = false; // the rules window shown in the race window's place
    bool aboutOpen = false;
    bool minimised = false; // the shown window, for the instant of a hide and show

    bool raceActive() const { return !readingRules && !aboutOpen && !minimised; }
};

// Lets Qt deliver what is queued without waiting on any timer: repaints come when their
// own short timer has run out, which is no concern of the model.
void deliverQueued()
{
    Game::deliverQueued();
}

// The pixel column of a car at a whole, non-negative number of twips: the nearest pixel,
// halves up, in integers: floor(twips / 15 + 1/2) = (2 twips + 15) div 30.
int pixelColumnOfWholeTwips(int twips)
{
    return (2 * twips + 15) / 30;
}

// One seeded run: draws each action from what the player can do in the state the model is
// in, performs it on the real windows and compares them with the model.
class PlayerRun {
public:
    PlayerRun(std::uint32_t seed, int actions)
        : m_random(seed), m_actionCount(actions), m_game(std::make_unique<Game>())
    {
    }

    // Empty when every check held; otherwise what failed and after which action.
    QString run()
    {
        while (m_failure.isEmpty() && int(m_done.size()) < m_actionCount)
            step();
        return m_failure;
    }

    const std::vector<Action>& done() const { return m_done; }

private:
    std::uint32_t draw(std::uint32_t below) { return m_random() % below; }
    bool chance(std::uint32_t percent) { return draw(100) < percent; }

    form_qt::QtWindow& race() { return m_game->race(); }
    form_qt::QtWindow& rules() { return m_game->rules(); }

    void step()
    {
        const Action action = choose();
        m_done.push_back(action);
        const bool closesAbout = perform(action);
        if (closesAbout)
            return; // checked once the box's own loop has returned, by the action that opened it
        deliverQueued();
        check();
    }

    Action choose()
    {
        Action action{Kind::Tap};
        action.modifiers = Qt::KeyboardModifiers::fromInt(chance(70) ? 0 : int(draw(8)) << 25); // Shift, Ctrl, Alt
        action.key = chance(75) ? int(draw(2)) : int(draw(keys.size()));
        action.otherKey = (action.key + 1 + int(draw(keys.size() - 1))) % int(keys.size());
        action.otherFirst = chance(50);
        action.repeats = 1 + int(draw(30));
        action.stray = chance(4);
        action.strayWindow = int(draw(3));
        if (m_model.aboutOpen && int(m_done.size()) >= m_actionCount) {
            action.kind = Kind::CloseAboutByOk; // the run ends with the box closed
            return action;
        }
        const std::uint32_t roll = draw(1000);
        auto keyAction = [&](std::uint32_t r) {
            if (r < 450)
                return Kind::Tap;
            if (r < 560)
                return Kind::Press;
            if (r < 700)
                return Kind::Release;
            if (r < 800)
                return Kind::AutoRepeatBurst;
            return Kind::Rollover;
        };
        if (roll < 880) {
            action.kind = keyAction(roll);
        } else if (m_model.aboutOpen) {
            static constexpr Kind whileAbout[] = {Kind::CloseAboutByOk,     Kind::CloseAboutByEnter,
                                                  Kind::CloseAboutByEscape, Kind::CloseAboutByTitleBar,
                                                  Kind::ClickRules,         Kind::CloseRaceByTitleBar};
            action.kind = whileAbout[draw(std::size(whileAbout))];
        } else if (m_model.readingRules) {
            static constexpr Kind whileReading[] = {Kind::ReturnByClick, Kind::ReturnBySpace,
                                                    Kind::CloseRulesByTitleBar, Kind::HideAndShow};
            action.kind = whileReading[draw(std::size(whileReading))];
        } else if (roll < 997) {
            static constexpr Kind whileRacing[] = {Kind::ClickRules, Kind::ClickRules, Kind::OpenAbout,
                                                   Kind::HideAndShow};
            action.kind = whileRacing[draw(std::size(whileRacing))];
        } else {
            action.kind = chance(50) ? Kind::Exit : Kind::CloseRaceByTitleBar;
        }
        return action;
    }

    // The window a key event goes to: the focused one, as the platform sends it, or for a
    // stray event any window of the game, shown or not.
    QWindow* keyTarget(const Action& action)
    {
        std::vector<QWindow*> windows{race().windowHandle()};
        if (m_model.rulesExist)
            windows.push_back(rules().windowHandle());
        if (QDialog* box = shownAboutBox())
            windows.push_back(box->windowHandle());
        if (action.stray || !QGuiApplication::focusWindow())
            return windows[std::size_t(action.strayWindow) % windows.size()];
        return QGuiApplication::focusWindow();
    }

    void sendKey(QWindow* target, QEvent::Type type, const Key& key, Qt::KeyboardModifiers modifiers,
                 bool autoRepeat = false)
    {
        // Only a real release of A or K moves a car, and only while the race is the active window.
        if (type == QEvent::KeyRelease && !autoRepeat && target == race().windowHandle() && m_model.raceActive()) {
            if (key.keycode == keys[keyA].keycode)
                ++m_model.blueReleases;
            if (key.keycode == keys[keyK].keycode)
                ++m_model.redReleases;
        }
        Game::sendKey(target, type, key.qtKey, key.keycode, modifiers, autoRepeat);
    }

    // "Файл" and then one of its items, with the mouse.
    void chooseFromFile(std::string_view item)
    {
        if (!testing_support::chooseMenuItem(race(), item))
            m_failure = QStringLiteral("Файл opened no drop-down");
    }

    // Returns true for the actions that close the About box.
    bool perform(const Action& action)
    {
        const Key& key = keys[action.key];
        switch (action.kind) {
        case Kind::Press: sendKey(keyTarget(action), QEvent::KeyPress, key, action.modifiers); break;
        case Kind::Release: sendKey(keyTarget(action), QEvent::KeyRelease, key, action.modifiers); break;
        case Kind::Tap: {
            QWindow* target = keyTarget(action);
            sendKey(target, QEvent::KeyPress, key, action.modifiers);
            sendKey(target, QEvent::KeyRelease, key, action.modifiers);
            break;
        }
        case Kind::AutoRepeatBurst: {
            QWindow* target = keyTarget(action);
            sendKey(target, QEvent::KeyPress, key, action.modifiers);
            for (int repeat = 0; repeat < action.repeats; ++repeat) {
                sendKey(target, QEvent::KeyRelease, key, action.modifiers, true);
                sendKey(target, QEvent::KeyPress, key, action.modifiers, true);
            }
            sendKey(target, QEvent::KeyRelease, key, action.modifiers);
            break;
        }
        case Kind::Rollover: {
            QWindow* target = keyTarget(action);
            const Key& other = keys[action.otherKey];
            sendKey(target, QEvent::KeyPress, key, action.modifiers);
            sendKey(target, QEvent::KeyPress, other, action.modifiers);
            sendKey(target, QEvent::KeyRelease, action.otherFirst ? other : key, action.modifiers);
            sendKey(target, QEvent::KeyRelease, action.otherFirst ? key : other, action.modifiers);
            break;
        }
        case Kind::ClickRules:
            // Under the About box the click is refused, as the box is modal.
            testing_support::clickOnBar(race(), menus::helpItem);
            if (!m_model.aboutOpen) {
                m_model.readingRules = true;
                m_model.rulesExist = true;
            }
            break;
        case Kind::OpenAbout: openAbout(); break;
        case Kind::CloseAboutByOk:
        case Kind::CloseAboutByEnter:
        case Kind::CloseAboutByEscape:
        case Kind::CloseAboutByTitleBar: closeAbout(action.kind); return true;
        case Kind::ReturnByClick:
            QTest::mouseClick(rules().control(rules::returnButton), Qt::LeftButton);
            m_model.readingRules = false;
            break;
        case Kind::ReturnBySpace:
            sendKey(keyTarget({}), QEvent::KeyPress, space, {});
            sendKey(keyTarget({}), QEvent::KeyRelease, space, {});
            m_model.readingRules = false;
            break;
        case Kind::CloseRulesByTitleBar:
            QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
                rules().windowHandle());
            m_model.readingRules = false;
            break;
        case Kind::CloseRaceByTitleBar:
            if (m_model.aboutOpen) {
                QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
                    race().windowHandle());
                break;
            }
            endProgram([this] {
                QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
                    race().windowHandle());
            });
            break;
        case Kind::Exit: endProgram([this] { chooseFromFile(menus::exitItem); }); break;
        case Kind::HideAndShow: {
            form_qt::QtWindow& shown = m_model.readingRules ? rules() : race();
            shown.hide();
            // A window system takes the focus from a window it unmaps; the offscreen one
            // does not, so it is told here, as X11 would.
            QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(nullptr);
            m_model.minimised = true;
            deliverQueued();
            sendKey(shown.windowHandle(), QEvent::KeyRelease, key, action.modifiers);
            shown.showActive();
            m_model.minimised = false;
            break;
        }
        }
        return false;
    }

    // The box's modal loop runs inside the click; the next actions run inside that loop,
    // from a timer, until one of them closes the box.
    void openAbout()
    {
        m_model.aboutOpen = true;
        const bool opened = testing_support::withAboutBox([this] { chooseFromFile(menus::aboutItem); },
                                                          [this](QDialog&) {
                                                              deliverQueued();
                                                              check();
                                                              while (m_failure.isEmpty() && m_model.aboutOpen)
                                                                  step();
                                                          });
        if (!opened && m_failure.isEmpty())
            m_failure = QStringLiteral("О программе opened no box");
    }

    void closeAbout(Kind how)
    {
        QDialog* box = shownAboutBox();
        m_model.aboutOpen = false;
        if (!box) {
            m_failure = QStringLiteral("the About box to be closed is not open");
            return;
        }
        switch (how) {
        case Kind::CloseAboutByOk: QTest::mouseClick(testing_support::onlyButtonOf(*box), Qt::LeftButton); break;
        case Kind::CloseAboutByEnter: sendKey(keyTarget({}), QEvent::KeyPress, enter, {}); break;
        case Kind::CloseAboutByEscape: sendKey(keyTarget({}), QEvent::KeyPress, escape, {}); break;
        default:
            QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(box->windowHandle());
            break;
        }
    }

    // Ending the program leaves the application's event loop; the action runs inside it.
    // Then the game starts again, as a second run of the program would, from the start.
    void endProgram(const std::function<void()>& ending)
    {
        const int status = testing_support::runUntilTheProgramEnds(ending);
        if (status != 0) {
            m_failure = QStringLiteral("the program did not end: event loop status %1").arg(status);
            return;
        }
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) {
                m_failure = QStringLiteral("%1 is still visible after the program ended").arg(window->objectName());
                return;
            }
        m_game.reset();
        m_game = std::make_unique<Game>();
        m_model = Model{};
    }

    void fail(const QString& what)
    {
        if (m_failure.isEmpty())
            m_failure = what;
    }

    void check()
    {
        if (!m_failure.isEmpty())
            return;
        const std::pair<std::string_view, int> cars[] = {
            {race::carControl(race_logic::Car::Blue), m_model.blueReleases},
            {race::carControl(race_logic::Car::Red), m_model.redReleases}};
        for (const auto& [name, releases] : cars) {
            form_qt::PictureControl& car = race().picture(name);
            const float expected = 240.0f + 50.0f * float(releases);
            if (car.left() != expected)
                return fail(QStringLiteral("%1 stands at Left %2, the model has %3 (%4 releases)")
                                .arg(QString::fromUtf8(name.data(), qsizetype(name.size())))
                                .arg(double(car.left()))
                                .arg(double(expected))
                                .arg(releases));
            if (car.x() != pixelColumnOfWholeTwips(240 + 50 * releases))
                return fail(QStringLiteral("%1 is drawn at x %2 for Left %3")
                                .arg(QString::fromUtf8(name.data(), qsizetype(name.size())))
                                .arg(car.x())
                                .arg(double(expected)));
        }
        if (m_game->registry().hasRulesWindow() != m_model.rulesExist)
            return fail(m_model.rulesExist ? QStringLiteral("Form2 was never created")
                                           : QStringLiteral("Form2 exists too early"));
        int form1Count = 0, form2Count = 0, boxCount = 0;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            form1Count += window->objectName() == QLatin1String("Form1");
            form2Count += window->objectName() == QLatin1String("Form2");
            boxCount += qobject_cast<QDialog*>(window) != nullptr;
        }
        if (form1Count != 1 || form2Count != int(m_model.rulesExist) || boxCount != int(m_model.aboutOpen))
            return fail(QStringLiteral("windows alive: Form1 %1, Form2 %2, message boxes %3")
                            .arg(form1Count)
                            .arg(form2Count)
                            .arg(boxCount));
        const bool raceShown = race().isVisible();
        const bool rulesShown = m_model.rulesExist && rules().isVisible();
        if (raceShown == rulesShown || raceShown != !m_model.readingRules)
            return fail(QStringLiteral("Form1 %1, Form2 %2")
                            .arg(raceShown ? "shown" : "hidden", rulesShown ? "shown" : "hidden"));
        if (QApplication::activePopupWidget())
            return fail(QStringLiteral("a drop-down is still open"));
        QDialog* box = shownAboutBox();
        if ((box != nullptr) != m_model.aboutOpen || (box && QApplication::activeModalWidget() != box))
            return fail(m_model.aboutOpen ? QStringLiteral("the About box is not the open modal box")
                                          : QStringLiteral("an About box is open"));
        QWindow* expectedFocus = box ? box->windowHandle() : (m_model.readingRules ? rules() : race()).windowHandle();
        if (QGuiApplication::focusWindow() != expectedFocus)
            return fail(QStringLiteral("the active window is %1, not %2")
                            .arg(QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->objectName()
                                                                : QStringLiteral("none"),
                                 expectedFocus->objectName()));
        if (m_model.readingRules && QApplication::focusWidget() != rules().control(rules::returnButton))
            return fail(QStringLiteral("Возвратиться к игре does not hold the focus"));
    }

    std::mt19937 m_random; // the same seed gives the same actions on every platform
    int m_actionCount;
    std::unique_ptr<Game> m_game;
    Model m_model;
    std::vector<Action> m_done;
    QString m_failure;
};

// The actions of a failed run, one a line, with repeats of the same action folded.
QString listActions(const std::vector<Action>& actions)
{
    QString list;
    for (std::size_t i = 0; i < actions.size();) {
        const QString text = describe(actions[i]);
        std::size_t same = i + 1;
        while (same < actions.size() && describe(actions[same]) == text)
            ++same;
        list += same - i == 1 ? QStringLiteral("  %1. %2\n").arg(i + 1).arg(text)
                              : QStringLiteral("  %1-%2. %3 (x%4)\n").arg(i + 1).arg(same).arg(text).arg(same - i);
        i = same;
    }
    return list;
}

int environmentNumber(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

} // namespace

class PlayerModelTest : public QObject {
    Q_OBJECT

private slots:
    void everyActionLeavesTheGameAsTheModelSays_data();
    void everyActionLeavesTheGameAsTheModelSays();
};

void PlayerModelTest::everyActionLeavesTheGameAsTheModelSays_data()
{
    QTest::addColumn<uint>("seed");
    // GRAVLAN_MODEL_SEED replays one seed, GRAVLAN_MODEL_ACTIONS shortens the run.
    if (qEnvironmentVariableIsSet("GRAVLAN_MODEL_SEED")) {
        const uint seed = uint(environmentNumber("GRAVLAN_MODEL_SEED", 0));
        QTest::addRow("seed %u", seed) << seed;
        return;
    }
    for (uint seed : {1u, 7u, 42u, 2024u})
        QTest::addRow("seed %u", seed) << seed;
}

void PlayerModelTest::everyActionLeavesTheGameAsTheModelSays()
{
    QFETCH(uint, seed);
    const int actions = environmentNumber("GRAVLAN_MODEL_ACTIONS", 10000);
    PlayerRun run(seed, actions);
    const QString failure = run.run();
    // Every action is checked, so the actions up to the first failed check are the shortest
    // prefix of this seed's sequence that fails.
    if (!failure.isEmpty())
        QFAIL(qPrintable(QStringLiteral("seed %1, after action %2: %3\nshortest failing prefix:\n%4"
                                        "replay: GRAVLAN_MODEL_SEED=%1 GRAVLAN_MODEL_ACTIONS=%2 %5")
                             .arg(seed)
                             .arg(run.done().size())
                             .arg(failure, listActions(run.done()), QCoreApplication::applicationFilePath())));
}

QTEST_MAIN(PlayerModelTest)
#include "player_model_test.moc"
