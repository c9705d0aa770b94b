// How a window's menu bar takes the keyboard and gives it back, as the desktops' programs do.
#pragma once

#include <QObject>

class QMenu;
class QMenuBar;

namespace form_qt {

// F10 enters the bar with its first title highlighted, as a tap of Alt does, and leaves it
// again. Escape from a drop-down that the mouse opened closes it and gives the keyboard back
// to the window, where Qt would leave the bar holding the keyboard with nothing highlighted,
// so that the next Enter opened the drop-down again. Escape from a drop-down opened by
// keyboard goes back to the highlighted title, as before.
class MenuBarKeyboard : public QObject {
public:
    // Watches `bar`, its drop-downs and its window, once all are built (the window's native
    // one too); the bar owns what it makes.
    static void install(QMenuBar& bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit MenuBarKeyboard(QMenuBar& bar);
    void enterOrLeaveBar();

    QMenuBar& m_bar;
    bool m_openedByMouse = false; // the open drop-down, if any, came from a click on the bar
};

} // namespace form_qt
