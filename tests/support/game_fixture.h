// A running game for window tests: its toolkit and registry, key releases sent as the platform
// sends them, and the client area read back from the screen.
#pragma once

#include "form/qt/qt_toolkit.h"
#include "form/qt/qt_window.h"
#include "race_logic/race_logic.h"
#include "shell/window_registry.h"

#include <QEvent>
#include <QImage>

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// XKB key codes of the physical keys the tests press.
inline constexpr quint32 keycodeA = 38; // bears A and, in the Russian layout, Ф
inline constexpr quint32 keycodeK = 45; // bears K and Л
inline constexpr quint32 keycodeF = 41; // bears the Cyrillic А
inline constexpr quint32 keycodeR = 27; // bears the Cyrillic К

// The Qt toolkit as the program makes it, in the test's own application, with the compiled-in
// pictures through `decoder` (empty: as they are) and runtime errors kept in `errors` and told
// on stderr instead of in a modal box.
std::unique_ptr<form_qt::QtToolkit> makeTestToolkit(std::vector<std::string>& errors,
                                                    form_qt::PictureDecoder decoder = {});

// A decoder that refuses the picture of id `broken` (or its twin) and reads the rest in place.
form_qt::PictureDecoder decoderRefusing(std::string broken);

// Starts the game as the program does and ends it on destruction.
class Game {
public:
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    form_qt::QtToolkit& toolkit() { return *m_toolkit; }
    shell::WindowRegistry& registry() { return *m_registry; }
    form_qt::QtWindow& race() { return form_qt::QtToolkit::qtWindow(m_registry->raceWindow()); }
    form_qt::QtWindow& rules() { return form_qt::QtToolkit::qtWindow(m_registry->rulesWindow()); }

    // The runtime errors reported since the game started, oldest first.
    const std::vector<std::string>& reportedErrors() const { return m_errors; }

    // Lets Qt deliver what is queued, without waiting on any timer.
    static void deliverQueued();
    // Lets Qt deliver what is queued and repaint what is dirty.
    static void settle();

    // A key event delivered to `window` through the platform layer, as a real keyboard's are.
    static void sendKey(QWindow* window, QEvent::Type type, int qtKey, quint32 keycode,
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false);
    // Press and release of a physical key, then settle.
    static void tap(QWindow* window, int qtKey, quint32 keycode, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // `times` presses and releases of the key the player of `car` uses (A blue, K red) in
    // the race window, then settle.
    void tap(race_logic::Car car, int times = 1);

    // The client area of a window as the screen shows it now.
    static QImage grabClient(form_qt::QtWindow& window);

    float left(race_logic::Car car);
    float blueLeft() { return left(race_logic::Car::Blue); }
    float redLeft() { return left(race_logic::Car::Red); }

private:
    std::vector<std::string> m_errors;
    std::unique_ptr<form_qt::QtToolkit> m_toolkit;
    std::unique_ptr<shell::WindowRegistry> m_registry;
};

} // namespace testing_support
