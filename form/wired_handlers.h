// The handlers a game wires to a window, kept by the name of the push button or menu item they
// answer, for a toolkit that hears the player's clicks and choices by those names.
#pragma once

#include "form/layout.h"
#include "form/window.h"

#include <span>
#include <string_view>
#include <vector>

namespace form {

class WiredHandlers {
public:
    // Each checks the name against the window's layout or menu first: a name it does not hold
    // throws ToolkitError naming it, and nothing is wired.
    void wireClick(const WindowLayout& layout, std::string_view pushButton, Window::Handler handler);
    void wireMenuItem(const WindowLayout& layout, std::span<const MenuItemLayout> menu,
                      std::string_view item, Window::Handler handler);

    // The handler wired to that name, or nullptr where none is.
    const Window::Handler* click(std::string_view pushButton) const { return find(m_clicks, pushButton); }
    const Window::Handler* menuItem(std::string_view item) const { return find(m_menuItems, item); }

    Window::KeyUpHandler keyUp;
    Window::Handler close;

private:
    struct Wired {
        std::string_view name; // the layout's own string, which outlives the window
        Window::Handler handler;
    };

    static const Window::Handler* find(const std::vector<Wired>& wired, std::string_view name);

    std::vector<Wired> m_clicks;
    std::vector<Wired> m_menuItems;
};

} // namespace form
