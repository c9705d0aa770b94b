// A top-level Qt window built from its layout: client area, controls, optional menu bar.
#pragma once

#include "form/layout.h"
#include "form/qt/controls/menu_bar.h"
#include "form/qt/controls/picture_control.h"
#include "form/window.h"
#include "form/window_plan.h"

#include <QMainWindow>

#include <memory>
#include <span>
#include <string_view>
#include <vector>

class QAction;

namespace form_qt {

class QtToolkit;

class QtWindow final : public QMainWindow, public form::Window {
public:
    // Builds every control of the layout, back to front, each named after its control, and
    // the menu bar from `menu` (none if empty). Throws ToolkitError if a picture cannot be
    // decoded or the layout names a frame or a menu it does not hold; nothing is shown then.
    QtWindow(QtToolkit& toolkit, const form::WindowLayout& layout, std::span<const form::MenuItemLayout> menu);

    void onKeyUp(KeyUpHandler handler) override { m_keyUp = std::move(handler); }
    void onClose(Handler handler) override { m_close = std::move(handler); }
    void onClick(std::string_view pushButton, Handler handler) override;
    void onMenuItem(std::string_view item, Handler handler) override;
    PictureControl& picture(std::string_view name) override; // the widget itself, for Qt's own look
    void showActive() override;
    void hide() override { QMainWindow::hide(); }
    void showMessage(const form::MessageLayout& message) override;
    void announce(std::string_view text) override;

    // The widget of any control or the action of any menu item by name, or nullptr: the
    // window as Qt sees it.
    QWidget* control(std::string_view name) const;
    QAction* menuItem(std::string_view name) const { return m_menuBar.item(name); }

    // The room below the menu bar where the controls lie.
    QWidget* clientArea() const { return centralWidget(); }
    // Where the controls are drawn on the window's screen now, in its device pixels.
    const form::WindowPlan& plan() const { return m_plan; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct NamedControl {
        std::string_view name;
        QWidget* widget;
    };

    void buildControls();
    // Plans the window again for the scale of the screen it is on, where that has changed.
    void followScreenScale();
    // The window's size: its client area's under its menu bar.
    void fitToClientArea();
    void run(const Handler& handler);

    QtToolkit& m_toolkit;
    form::WindowLayout m_layout;
    std::span<const form::MenuItemLayout> m_menu;
    form::WindowPlan m_logicalPlan;       // at scale 1: where Qt places the widgets it draws itself
    form::WindowPlan m_plan;              // at the screen's scale: what is drawn in device pixels
    std::vector<NamedControl> m_controls; // in layout order, found once when built
    MenuBar m_menuBar;
    QWidget* m_firstFocus = nullptr;
    KeyUpHandler m_keyUp;
    Handler m_close;
};

} // namespace form_qt
