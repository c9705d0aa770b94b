#include "form/wired_handlers.h"

#include "form/layout_queries.h"

#include <utility>

namespace form {

void WiredHandlers::wireClick(const WindowLayout& layout, std::string_view pushButton, Window::Handler handler)
{
    const ControlLayout& button = requireControl(layout, pushButton, ControlKind::PushButton);
    m_clicks.push_back({button.name, std::move(handler)});
}

void WiredHandlers::wireMenuItem(const WindowLayout& layout, std::span<const MenuItemLayout> menu,
                                 std::string_view item, Window::Handler handler)
{
    const MenuItemLayout& entry = requireMenuItem(layout, menu, item);
    m_menuItems.push_back({entry.name, std::move(handler)});
}

const Window::Handler* WiredHandlers::find(const std::vector<Wired>& wired, std::string_view name)
{
    for (const Wired& entry : wired)
        if (entry.name == name)
            return &entry.handler;
    return nullptr;
}

} // namespace form
