// Placing new windows, also under window managers that frame them late.
#include "form/qt/placement/window_placement.h"

#include "form/frame_position.h"
#include "form/qt/placement/window_manager.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace form_qt {
namespace {

form::Rect rectOf(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

} // namespace

WindowPlacement::WindowPlacement(QWidget& window) : QObject(&window), m_window(window)
{
    window.installEventFilter(this);
    window.windowHandle()->installEventFilter(this);
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    // The widget's show event comes before the window is mapped: the place is set in time.
    if (watched == &m_window && event->type() == QEvent::Show)
        placeOnFirstShow();
    else if (watched == m_window.windowHandle() && m_beingPlaced
             && (event->type() == QEvent::Expose || event->type() == QEvent::Move || event->type() == QEvent::Resize))
        keepPlacedWhileBeingPlaced();
    return false;
}

void WindowPlacement::placeOnFirstShow()
{
    if (m_placed)
        return;
    m_placed = true;
    m_builtSize = m_window.size();
    placeOnScreen();
    m_beingPlaced = windowManagerFramesLater();
}

// Where the client area's top-left corner goes so that the frame around it is placed: centred
// where it fits (framePosition). Positions are set for the client area itself: Qt's own idea
// of a new window's frame can lag behind what the window manager has just drawn.
QPoint WindowPlacement::placedClientPosition() const
{
    const QMargins frame = m_window.windowHandle()->frameMargins();
    const QSize framed = m_window.size().grownBy(frame);
    const form::Point corner =
        form::framePosition(rectOf(m_window.screen()->availableGeometry()), {framed.width(), framed.height()});
    return QPoint(corner.x, corner.y) + QPoint(frame.left(), frame.top());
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

} // namespace form_qt
