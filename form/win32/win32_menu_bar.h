// A window's menu bar as a native menu: drop-downs for items that hold others, commands else.
#pragma once

#include "form/layout.h"
#include "form/win32/win32_handles.h"

#include <windows.h>

#include <span>
#include <string_view>

namespace form_win32 {

class Win32MenuBar {
public:
    // Command ids are `firstCommand` plus the item's place in the menu.
    static constexpr int firstCommand = 1000;

    // The bar of `menu`, or none for an empty menu; the window it is given to destroys it.
    // Throws ToolkitError if a menu cannot be made.
    static Menu build(std::span<const form::MenuItemLayout> menu);
    // The command id of a menu item, and the item of a command id (empty for none).
    static int commandOf(std::span<const form::MenuItemLayout> menu, std::string_view item);
    static std::string_view itemOf(std::span<const form::MenuItemLayout> menu, int command);
};

} // namespace form_win32
