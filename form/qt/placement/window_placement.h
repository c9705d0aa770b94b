// Where a new top-level window goes at its first show: centred in its screen's available area,
// or against the area's top-left corner where it is larger.
#pragma once

#include <QObject>
#include <QSize>

class QPoint;
class QWidget;

namespace form_qt {

// Places a window when it is first shown. Under a window manager that frames the window
// only once it is on screen, it is placed again until its real frame is seen in place;
// after that the user's place stands, and hiding and showing never move it.
class WindowPlacement final : public QObject {
public:
    // Watches `window` and its platform window, which must exist.
    explicit WindowPlacement(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeOnFirstShow();
    QPoint placedClientPosition() const;
    void placeOnScreen();
    void keepPlacedWhileBeingPlaced();

    QWidget& m_window;
    bool m_placed = false;
    bool m_beingPlaced = false;
    int m_corrections = 0;
    QSize m_builtSize; // the manager may report passing sizes while it places the window
};

} // namespace form_qt
