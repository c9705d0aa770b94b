// Key releases taken at a window, before any of its children, and let through while the window
// hears keys.
#pragma once

#include "form/qt/keys/key_translation.h"

#include <QObject>

#include <functional>

class QWidget;

namespace form_qt {

class KeyGate final : public QObject {
public:
    using KeyUp = std::function<void(const form::VirtualKeyEvent& key)>;

    // Watches the key events of `window`'s platform window, which must exist. Releases are taken
    // there rather than at a widget: after a tap of Alt the menu bar holds the focus, and a
    // release must still reach the game.
    // Keys are named through `layouts`, which must outlive the gate; once the window is first on
    // the screen, the gate has them read the keymap in the event loop's next turn.
    KeyGate(QWidget& window, AutoRepeatMark mark, KeyboardLayouts& layouts, KeyUp keyUp);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool hearsKeys() const;

    QWidget& m_window;
    AutoRepeatMark m_mark;
    KeyboardLayouts& m_layouts;
    KeyUp m_keyUp;
    bool m_shown = false; // whether the window has been on the screen yet
};

} // namespace form_qt
