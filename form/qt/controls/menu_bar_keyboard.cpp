// The menu bar's keyboard: F10, Escape from a drop-down the mouse opened, and the focus the bar
// gives back once it is left.
#include "form/qt/controls/menu_bar_keyboard.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <QWindow>

namespace form_qt {
namespace {

bool isPlainF10(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier;
}

} // namespace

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

bool MenuBarKeyboard::holdsTheKeyboard() const
{
    const QAction* title = m_bar.activeAction();
    return title && (m_bar.hasFocus() || (title->menu() && title->menu()->isVisible()));
}

void MenuBarKeyboard::openTheFirstDropDown()
{
    for (QAction* title : m_bar.actions()) {
        if (title->isVisible() && title->isEnabled()) {
            m_openedByMouse = false;
            m_bar.setActiveAction(title);
            return;
        }
    }
}

void MenuBarKeyboard::giveTheFocusBack()
{
    // Losing the focus ends the bar's keyboard mode.
    QWidget* window = m_bar.window();
    for (QWidget* next = window->nextInFocusChain(); next != window; next = next->nextInFocusChain()) {
        if (next != &m_bar && next->isVisibleTo(window) && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::MenuBarFocusReason);
            return;
        }
    }
    m_bar.clearFocus();
}

bool MenuBarKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_bar.window()->windowHandle()) {
        if (!isPlainF10(event))
            return false;
        if (holdsTheKeyboard()) {
            if (QMenu* dropDown = m_bar.activeAction()->menu())
                dropDown->hide();
            giveTheFocusBack();
        } else
            openTheFirstDropDown();
        return true;
    }
    if (watched == &m_bar) {
        if (event->type() == QEvent::MouseButtonPress)
            m_openedByMouse = true;
        else if (event->type() == QEvent::KeyPress)
            m_openedByMouse = false; // Enter, Space or Down on a highlighted title
        else if (event->type() == QEvent::FocusIn && !m_bar.activeAction()) {
            // Handed the focus back with nothing highlighted, as its window comes back: pass it
            // on once Qt is done with the window's activation.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_bar.hasFocus() && !m_bar.activeAction())
                        giveTheFocusBack();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
    auto* dropDown = qobject_cast<QMenu*>(watched);
    if (!dropDown || event->type() != QEvent::KeyPress)
        return false;
    if (isPlainF10(event)) {
        dropDown->hide();
        giveTheFocusBack();
        return true;
    }
    if (m_openedByMouse && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Closing it unhighlights its title; the bar never took the keyboard from the window.
        dropDown->hide();
        m_openedByMouse = false;
        return true;
    }
    return false;
}

} // namespace form_qt
