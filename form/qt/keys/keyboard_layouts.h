// The keymaps of the display the game runs on, by which a key is named by the Latin letter it bears.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

class QKeyEvent;

namespace form_qt {

class X11KeyboardLayouts;
class WaylandKeyboardLayouts;

// Owned by the toolkit; the display's keymap is asked for once the first window is on the
// screen (prepare), or else at the first key, never before the first frame.
class KeyboardLayouts {
public:
    KeyboardLayouts();
    ~KeyboardLayouts();
    KeyboardLayouts(const KeyboardLayouts&) = delete;
    KeyboardLayouts& operator=(const KeyboardLayouts&) = delete;

    // The virtual key code of a key event's key by the Latin letters of the keymap's groups, in
    // the group active for it; nothing where the display gives no keymap (offscreen, or a platform
    // with neither X11 nor Wayland).
    std::optional<std::uint16_t> virtualKey(const QKeyEvent& event);

    // Reads the display's keymap now, so that the first key finds it ready; for idle time after
    // the first frame. Keys are named the same with or without it.
    void prepare();

private:
    void findDisplay();

    bool m_looked = false; // whether the display has been asked for its keymap yet
    std::unique_ptr<X11KeyboardLayouts> m_x11;
    std::unique_ptr<WaylandKeyboardLayouts> m_wayland;
};

} // namespace form_qt
