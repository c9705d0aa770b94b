// A top-level window built from its layout: client area, controls, optional menu bar.
#pragma once

#include "form/layout.h"
#include "form/picture_control.h"

#include <QEvent>
#include <QMainWindow>

#include <string_view>

class QAction;

namespace form {

class FormWindow : public QMainWindow {
public:
    // Builds every control of the layout, back to front, each named after its control.
    // Throws RuntimeError if a picture cannot be decoded; nothing is shown then.
    explicit FormWindow(const WindowLayout& layout);

    // The picture control of that name; throws RuntimeError if the layout has none.
    PictureControl& picture(std::string_view name);

    // The widget of any control or menu item by name, or nullptr.
    QWidget* control(std::string_view name) const;
    QAction* menuItem(std::string_view name) const;

    // The room below the menu bar where the controls lie.
    QWidget* clientArea() const { return centralWidget(); }

    // Shows the window and makes it the active one; the first time, centred on its screen
    // (against its top-left corner where the window is larger than the screen).
    void showActive();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void buildMenuBar();
    QPoint placedClientPosition() const;
    void placeOnScreen();
    void keepPlacedWhileBeingPlaced();
    bool hearsKeys() const;

    const WindowLayout& m_layout;
    // Placed at the first show. Under a window manager that frames the window only once it
    // is on screen, it is placed again until its real frame is seen in place; after that
    // the user's place stands.
    bool m_placed = false;
    bool m_beingPlaced = false;
    int m_placementCorrections = 0;
    QSize m_size; // as built; the manager may report passing sizes while it places the window
};

} // namespace form
