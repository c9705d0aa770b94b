// A running game for window tests: its registry, key releases sent as the platform sends
// them, and the client area read back from the screen.
#pragma once

#include "form/form_window.h"
#include "race_logic/race_logic.h"
#include "shell/window_registry.h"

#include <QEvent>
#include <QImage>

#include <memory>

namespace testing_support {

// XKB key codes of the physical keys the tests press.
inline constexpr quint32 keycodeA = 38; // bears A and, in the Russian layout, Ф
inline constexpr quint32 keycodeK = 45; // bears K and Л
inline constexpr quint32 keycodeF = 41; // bears the Cyrillic А
inline constexpr quint32 keycodeR = 27; // bears the Cyrillic К

// Starts the game as the program does and ends it on destruction.
class Game {
public:
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    shell::WindowRegistry& registry() { return *m_registry; }
    form::FormWindow& race() { return m_registry->raceWindow(); }
    form::FormWindow& rules() { return m_registry->rulesWindow(); }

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
    static QImage grabClient(form::FormWindow& window);

    float left(race_logic::Car car);
    float blueLeft() { return left(race_logic::Car::Blue); }
    float redLeft() { return left(race_logic::Car::Red); }

private:
    std::unique_ptr<shell::WindowRegistry> m_registry;
};

} // namespace testing_support
