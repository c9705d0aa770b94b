// The race window's menu bar as data: "Файл" with its two commands, and "Справка" on the bar.
#pragma once

#include "form/layout.h"
#include "menus/about_box.h"
#include "rules/rules_window.h"
#include "shell/end_program.h"

#include <array>

namespace menus {

// No caption marks an access-key letter and no item has a shortcut.
inline constexpr std::array<form::MenuItemLayout, 4> mainMenu{{
    {.name = "f", .caption = "Файл"},
    {.name = "op", .caption = "О программе", .parent = "f", .onClick = showAbout},
    {.name = "ex", .caption = "Выход", .parent = "f", .onClick = shell::endProgram},
    {.name = "sp", .caption = "Справка", .onClick = rules::showRules}, // acts at once: no drop-down
}};

} // namespace menus
