// Where a new top-level window goes: centred on its screen's available area at its first show.
#pragma once

#include <QSize>

class QEvent;
class QPoint;
class QWidget;

namespace form {

// Centres a window when it is first shown. Under a window manager that frames the window
// only once it is on screen, it is centred again until its real frame is seen centred;
// after that the user's place stands, and hiding and showing never move it.
class WindowPlacement {
public:
    explicit WindowPlacement(QWidget& window) : m_window(window) {}

    // Called from the window's show event.
    void placeOnFirstShow();
    // Called with every event of the window's QWindow.
    void watch(const QEvent& event);

private:
    QPoint centredClientPosition() const;
    void centreOnScreen();
    void keepCentredWhileBeingPlaced();

    QWidget& m_window;
    bool m_placed = false;
    bool m_beingPlaced = false;
    int m_corrections = 0;
    QSize m_builtSize; // the manager may report passing sizes while it places the window
};

} // namespace form
