// How a window's menu bar takes the keyboard and gives it back, as the desktops' programs do.
#pragma once

#include <QObject>

class QMenu;
class QMenuBar;

namespace form_qt {

// F10 opens the bar's first drop-down, as GNOME's programs do, through the bar's own
// setActiveAction; F10 again, in the drop-down or on a highlighted title, leaves the bar. A tap
// of Alt stays Qt's own: it highlights the first title. Escape from a drop-down that the mouse
// opened closes it and gives the keyboard back to the window, where Qt would leave the bar
// holding the keyboard with nothing highlighted, so that the next Enter opened the drop-down
// again; Escape from a drop-down opened by keyboard goes back to its highlighted title, as
// before. And the bar never keeps the focus once it is left, however it was left: Qt hands the
// focus back to the bar when its window comes back after an item on the bar hid it.
class MenuBarKeyboard : public QObject {
public:
    // Watches `bar`, its drop-downs and its window, once all are built (the window's native
    // one too); the bar owns what it makes.
    static void install(QMenuBar& bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit MenuBarKeyboard(QMenuBar& bar);

    // Whether the bar is under the keyboard: a drop-down open, or a title highlighted in its
    // keyboard mode; a bar with the focus but no title highlighted has merely kept it.
    bool holdsTheKeyboard() const;
    void openTheFirstDropDown();
    // The focus goes to the first control of the window that takes it, or to the window.
    void giveTheFocusBack();

    QMenuBar& m_bar;
    bool m_openedByMouse = false; // the open drop-down, if any, came from a click on the bar
};

} // namespace form_qt
