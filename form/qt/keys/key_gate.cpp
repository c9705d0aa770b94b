// Which key releases reach the game: those of a shown window that no box or drop-down covers.
#include "form/qt/keys/key_gate.h"

#include "form/qt/keys/keyboard_layouts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace form_qt {

KeyGate::KeyGate(QWidget& window, AutoRepeatMark mark, KeyboardLayouts& layouts, KeyUp keyUp)
    : QObject(&window), m_window(window), m_mark(mark), m_layouts(layouts), m_keyUp(std::move(keyUp))
{
    window.windowHandle()->installEventFilter(this);
}

bool KeyGate::eventFilter(QObject* watched, QEvent* event)
{
    // The expose paints the first frame before the timer's turn comes: the keymap is read after
    // the frame is on its way to the screen and before any key, instead of at the first key.
    if (event->type() == QEvent::Expose && !m_shown && static_cast<QWindow*>(watched)->isExposed()) {
        m_shown = true;
        QTimer::singleShot(0, this, [this] { m_layouts.prepare(); });
    }
    if (event->type() == QEvent::KeyRelease && hearsKeys()) {
        if (auto key = translateKeyRelease(*static_cast<QKeyEvent*>(event), m_mark, &m_layouts))
            m_keyUp(*key);
    }
    return false;
}

// A key reaches this window only while it has the keyboard: the desktop sends keys to the
// window it has made active, so no other application's are seen. That is known the moment
// the key comes, whereas isActiveWindow() follows the desktop's activation only later (after
// a modal box, long enough to lose the next keys). What stays to rule out is what the
// toolkit itself routes elsewhere: a modal box in front, an open drop-down (on Wayland its
// keys come through the window under it), and a window hidden or minimised meanwhile (a desktop
// may leave the keyboard with a minimised window, whose cars the players cannot see).
bool KeyGate::hearsKeys() const
{
    const QWindow* modal = QGuiApplication::modalWindow();
    return m_window.isVisible() && !m_window.isMinimized() && (!modal || modal == m_window.windowHandle())
        && !QApplication::activePopupWidget();
}

} // namespace form_qt
