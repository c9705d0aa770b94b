// The race window's menu bar as data: "Файл" with its two commands, and "Справка" on the bar.
#pragma once

#include "form/layout.h"

#include <array>
#include <string_view>

namespace menus {

// The items' object names, with readable names for the code that wires their commands.
inline constexpr std::string_view fileMenu = "f";
inline constexpr std::string_view aboutItem = "op";
inline constexpr std::string_view exitItem = "ex";
inline constexpr std::string_view helpItem = "sp";

// No caption marks an access-key letter and no item has a shortcut.
inline constexpr std::array<form::MenuItemLayout, 4> mainMenu{{
    {.name = fileMenu, .caption = "Файл"},
    {.name = aboutItem, .caption = "О программе", .parent = fileMenu},
    {.name = exitItem, .caption = "Выход", .parent = fileMenu},
    {.name = helpItem, .caption = "Справка"}, // acts at once: no drop-down
}};

} // namespace menus
