// Layout checks and look-ups shared by every toolkit, with the errors they raise.
#include "form/layout_queries.h"

#include "form/toolkit_error.h"

#include <string>

namespace form {
namespace {

std::string named(std::string_view name)
{
    return std::string(name);
}

const ControlLayout* findControl(std::span<const ControlLayout> controls, std::string_view name)
{
    for (const ControlLayout& control : controls)
        if (control.name == name)
            return &control;
    return nullptr;
}

} // namespace

void checkLayout(const WindowLayout& layout, std::span<const MenuItemLayout> menu)
{
    for (std::size_t index = 0; index < layout.controls.size(); ++index) {
        const ControlLayout& control = layout.controls[index];
        // Every toolkit draws a line as the box of its stroke.
        if (control.kind == ControlKind::Line && control.x1 != control.x2 && control.y1 != control.y2)
            throw ToolkitError("линия " + named(control.name) + " окна " + named(layout.name)
                               + " не вертикальна и не горизонтальна");
        if (control.parent.empty())
            continue;
        // A frame is built before what lies in it, so it must come earlier in the table.
        const ControlLayout* frame = findControl(layout.controls.first(index), control.parent);
        if (!frame || frame->kind != ControlKind::Frame)
            throw ToolkitError("элемент " + named(control.name) + " окна " + named(layout.name)
                               + " лежит в неизвестной рамке " + named(control.parent));
    }
    for (std::size_t index = 0; index < menu.size(); ++index) {
        const MenuItemLayout& item = menu[index];
        if (item.parent.empty())
            continue;
        // Its drop-down stands on the bar, earlier in the menu.
        bool onBar = false;
        for (const MenuItemLayout& other : menu.first(index))
            onBar = onBar || (other.name == item.parent && other.parent.empty());
        if (!onBar)
            throw ToolkitError("пункт меню " + named(item.name) + " окна " + named(layout.name)
                               + " лежит в неизвестном меню " + named(item.parent));
    }
}

const ControlLayout& requireControl(const WindowLayout& layout, std::string_view name, ControlKind kind)
{
    const ControlLayout* control = findControl(layout.controls, name);
    if (control && control->kind == kind)
        return *control;
    const char* what = kind == ControlKind::PushButton ? "нет кнопки "
                       : kind == ControlKind::Picture  ? "нет картинки "
                                                       : "нет элемента ";
    throw ToolkitError(what + named(name) + " в окне " + named(layout.name));
}

const MenuItemLayout& requireMenuItem(const WindowLayout& layout, std::span<const MenuItemLayout> menu,
                                      std::string_view name)
{
    for (const MenuItemLayout& item : menu)
        if (item.name == name)
            return item;
    throw ToolkitError("нет пункта меню " + named(name) + " в окне " + named(layout.name));
}

bool opensDropDown(std::span<const MenuItemLayout> menu, std::string_view item)
{
    for (const MenuItemLayout& other : menu)
        if (other.parent == item)
            return true;
    return false;
}

const ControlLayout* firstFocus(const WindowLayout& layout)
{
    const ControlLayout* first = nullptr;
    for (const ControlLayout& control : layout.controls)
        if (takesFocus(control.kind) && (!first || control.tabIndex < first->tabIndex))
            first = &control;
    return first;
}

} // namespace form
