// The menu bar's keyboard: F10, and Escape from a drop-down the mouse opened.
#include "form/qt/controls/menu_bar_keyboard.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <QWindow>

namespace form_qt {

void MenuBarKeyboard::install(QMenuBar& bar)
{
    new MenuBarKeyboard(bar);
}

MenuBarKeyboard::MenuBarKeyboard(QMenuBar& bar) : QObject(&bar), m_bar(bar)
{
    bar.installEventFilter(this);
    for (QAction* title : bar.actions())
        if (QMenu* dropDown = title->menu())
            dropDown->installEventFilter(this);
    // F10 anywhere in the bar's window (a drop-down's keys go to the drop-down's own), taken
    // as it comes: a shortcut would wait for the desktop to call the window active.
    bar.window()->windowHandle()->installEventFilter(this);
}

void MenuBarKeyboard::enterOrLeaveBar()
{
    // F10 again leaves the bar: losing the focus ends its keyboard mode.
    if (m_bar.hasFocus()) {
        m_bar.clearFocus();
        return;
    }
    // The bar enters the state a tap of Alt leads to only through its own watch on the
    // window's keys: it is shown a whole tap of Alt.
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    for (QKeyEvent* event : {&override, &press, &release})
        QCoreApplication::sendEvent(m_bar.window(), event);
}

bool MenuBarKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_bar.window()->windowHandle()) {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::NoModifier)
            return false;
        enterOrLeaveBar();
        return true;
    }
    if (watched == &m_bar) {
        if (event->type() == QEvent::MouseButtonPress)
            m_openedByMouse = true;
        else if (event->type() == QEvent::KeyPress)
            m_openedByMouse = false; // Enter, Space or Down on a highlighted title
        return false;
    }
    auto* dropDown = qobject_cast<QMenu*>(watched);
    if (dropDown && m_openedByMouse && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Closing it unhighlights its title; the bar never took the keyboard from the window.
        dropDown->hide();
        m_openedByMouse = false;
        return true;
    }
    return false;
}

} // namespace form_qt
