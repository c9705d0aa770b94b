// The rules window Form2 and the switch between it and the race window.
#pragma once

#include "form/layout.h"

namespace rules {

const form::WindowLayout& rulesWindowLayout();

// "Справка": hides the race window, then shows the rules window, made on first use.
void showRules();

// "Возвратиться к игре": shows the race window again, then hides the rules window.
// Neither switch destroys a window, so the race goes on where it stood.
void returnToRace();

} // namespace rules
