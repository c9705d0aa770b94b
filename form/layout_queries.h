// What every toolkit asks of a layout: is it whole, where is a control, which takes the focus.
#pragma once

#include "form/layout.h"

#include <span>
#include <string_view>

namespace form {

// Throws ToolkitError, naming the control, if a control lies in a frame the layout does not
// hold (or in one listed after it), if a line is neither upright nor level, or if a menu item
// lies in a drop-down the menu does not hold.
void checkLayout(const WindowLayout& layout, std::span<const MenuItemLayout> menu);

// The control of that name and kind; throws ToolkitError naming it if the layout has none.
const ControlLayout& requireControl(const WindowLayout& layout, std::string_view name, ControlKind kind);
// The menu item of that name; throws ToolkitError naming it if the menu has none.
const MenuItemLayout& requireMenuItem(const WindowLayout& layout, std::span<const MenuItemLayout> menu,
                                      std::string_view name);

// Whether an item on the bar opens a drop-down: some item names it as its parent.
bool opensDropDown(std::span<const MenuItemLayout> menu, std::string_view item);

// Whether a control of that kind takes the keyboard focus: only push buttons do.
constexpr bool takesFocus(ControlKind kind)
{
    return kind == ControlKind::PushButton;
}

// The focusable control with the lowest tab index, which has the focus when the window is
// shown; nullptr where none can take the focus.
const ControlLayout* firstFocus(const WindowLayout& layout);

} // namespace form
