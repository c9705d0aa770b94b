// A top-level window built from its layout: client area, controls, optional menu bar.
#pragma once

#include "form/key_translation.h"
#include "form/layout.h"
#include "form/picture_control.h"
#include "form/window_placement.h"

#include <QEvent>
#include <QMainWindow>

#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

class QAction;

namespace form {

class FormWindow : public QMainWindow {
public:
    // What a window's events call; each gets the window it belongs to.
    using Handler = std::function<void(FormWindow& window)>;
    using KeyUpHandler = std::function<void(FormWindow& window, const VirtualKeyEvent& key)>;

    // Builds every control of the layout, back to front, each named after its control, and
    // the menu bar from `menu` (none if empty). Throws RuntimeError if a picture cannot be
    // decoded or the layout names a frame or a menu it does not hold; nothing is shown then.
    explicit FormWindow(const WindowLayout& layout, std::span<const MenuItemLayout> menu = {});

    // The handlers, wired once after the window is built. A name that the layout does not
    // hold throws RuntimeError naming it.
    void onKeyUp(KeyUpHandler handler) { m_keyUp = std::move(handler); }
    void onClose(Handler handler) { m_close = std::move(handler); }
    void onClick(std::string_view control, Handler handler);
    void onMenuItem(std::string_view item, Handler handler);

    // The picture control of that name; throws RuntimeError if the layout has none.
    PictureControl& picture(std::string_view name) const;

    // The widget of any control or menu item by name, or nullptr.
    QWidget* control(std::string_view name) const;
    QAction* menuItem(std::string_view name) const;

    // The room below the menu bar where the controls lie.
    QWidget* clientArea() const { return centralWidget(); }

    // Shows the window and makes it the active one, with the focus on its first focusable
    // control; the first time, centred on its screen (against its top-left corner where the
    // window is larger than the screen).
    void showActive();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct NamedControl {
        std::string_view name;
        ControlKind kind;
        QWidget* widget;
    };

    void buildControls();
    void buildMenuBar(std::span<const MenuItemLayout> menu);
    const NamedControl* find(std::string_view name) const;
    bool hearsKeys() const;

    const WindowLayout& m_layout;
    std::vector<NamedControl> m_controls; // in layout order, found once when built
    std::vector<std::pair<std::string_view, QAction*>> m_menuItems;
    QWidget* m_firstFocus = nullptr;
    WindowPlacement m_placement{*this};
    KeyUpHandler m_keyUp;
    Handler m_close;
};

} // namespace form
