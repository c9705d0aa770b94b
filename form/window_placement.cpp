// Placing new windows, also under window managers that frame them late.
#include "form/window_placement.h"

#include "form/frame_position.h"
#include "form/window_manager.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace form {

void WindowPlacement::placeOnFirstShow()
{
    if (m_placed)
        return;
    m_placed = true;
    m_builtSize = m_window.size();
    placeOnScreen();
    m_beingPlaced = windowManagerFramesLater();
}

void WindowPlacement::watch(const QEvent& event)
{
    if (m_beingPlaced
        && (event.type() == QEvent::Expose || event.type() == QEvent::Move || event.type() == QEvent::Resize))
        keepPlacedWhileBeingPlaced();
}

// Where the client area's top-left corner goes so that the frame around it is placed: centred
// where it fits (framePosition). Positions are set for the client area itself: Qt's own idea
// of a new window's frame can lag behind what the window manager has just drawn.
QPoint WindowPlacement::placedClientPosition() const
{
    const QMargins frame = m_window.windowHandle()->frameMargins();
    const QPoint corner = framePosition(m_window.screen()->availableGeometry(), m_window.size().grownBy(frame));
    return corner + QPoint(frame.left(), frame.top());
}

void WindowPlacement::placeOnScreen()
{
    m_window.windowHandle()->setPosition(placedClientPosition());
}

void WindowPlacement::keepPlacedWhileBeingPlaced()
{
    // Judge only the window as built, inside a frame: before that the manager is still
    // at work. Qt may report a passing frame on the way; a later check corrects it.
    const QMargins frame = m_window.windowHandle()->frameMargins();
    const bool framed =
        !frame.isNull() && frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
    if (m_window.size() != m_builtSize || !framed)
        return;
    if (m_window.geometry().topLeft() == placedClientPosition()) {
        m_beingPlaced = false;
        return;
    }
    // A few corrections at most, so a manager that insists on a place of its own is not fought.
    constexpr int mostCorrections = 4;
    if (++m_corrections > mostCorrections) {
        m_beingPlaced = false;
        return;
    }
    placeOnScreen();
}

} // namespace form
