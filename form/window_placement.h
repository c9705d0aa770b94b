// Where a new top-level window goes at its first show: centred in its screen's available area,
// or against the area's top-left corner where it is larger.
#pragma once

#include <QSize>

class QEvent;
class QPoint;
class QWidget;

namespace form {

// Places a window when it is first shown. Under a window manager that frames the window
// only once it is on screen, it is placed again until its real frame is seen in place;
// after that the user's place stands, and hiding and showing never move it.
class WindowPlacement {
public:
    explicit WindowPlacement(QWidget& window) : m_window(window) {}

    // Called from the window's show event.
    void placeOnFirstShow();
    // Called with every event of the window's QWindow.
    void watch(const QEvent& event);

private:
    QPoint placedClientPosition() const;
    void placeOnScreen();
    void keepPlacedWhileBeingPlaced();

    QWidget& m_window;
    bool m_placed = false;
    bool m_beingPlaced = false;
    int m_corrections = 0;
    QSize m_builtSize; // the manager may report passing sizes while it places the window
};

} // namespace form
