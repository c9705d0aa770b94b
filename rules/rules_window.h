// The rules window Form2 and the switch between it and the race window.
#pragma once

#include "form/layout.h"
#include "form/window.h"

#include <string_view>

namespace rules {

const form::WindowLayout& rulesWindowLayout();

// "Возвратиться к игре", the one control that takes the focus.
inline constexpr std::string_view returnButton = "Command1";

// "Справка": hides the race window, then shows the rules window with the focus on its button.
void showRules(form::Window& raceWindow, form::Window& rulesWindow);

// "Возвратиться к игре": shows the race window again, then hides the rules window.
// Neither switch destroys a window, so the race goes on where it stood.
void returnToRace(form::Window& raceWindow, form::Window& rulesWindow);

} // namespace rules
