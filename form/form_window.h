// A top-level window built from its layout: client area, controls, optional menu bar.
#pragma once

#include "form/layout.h"
#include "form/picture_control.h"

#include <QMainWindow>

#include <string_view>

class QAction;

namespace form {

class FormWindow : public QMainWindow {
public:
    // Builds every control of the layout, back to front, each named after its control.
    // Throws RuntimeError if a picture cannot be decoded; nothing is shown then.
    explicit FormWindow(const WindowSpec& spec);

    // The picture control of that name; throws RuntimeError if the layout has none.
    PictureControl& picture(std::string_view name);

    // The widget of any control or menu item by name, or nullptr.
    QWidget* control(std::string_view name) const;
    QAction* menuItem(std::string_view name) const;

    // The room below the menu bar where the controls lie.
    QWidget* clientArea() const { return centralWidget(); }

    // Shows the window and makes it the active one; the first time, centred on its screen.
    void showActive();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void buildMenuBar();
    void centreOnScreen();

    const WindowSpec& m_spec;
    bool m_placed = false;      // centred once, at the first show; after that the user's place stands
    bool m_frameChecked = false; // the frame's real size is known only once the window is on screen
};

} // namespace form
