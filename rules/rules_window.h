// The rules window Form2 and the switch between it and the race window.
#pragma once

#include "form/form_window.h"
#include "form/layout.h"

#include <string_view>

namespace rules {

const form::WindowLayout& rulesWindowLayout();

// "Возвратиться к игре", the one control that takes the focus.
inline constexpr std::string_view returnButton = "Command1";

// The program's two windows as its registry hands them out: each made on its first
// reference, then always the same instance.
class GameWindows {
public:
    virtual form::FormWindow& raceWindow() = 0;
    virtual form::FormWindow& rulesWindow() = 0;

protected:
    ~GameWindows() = default;
};

// "Справка": hides the race window, then shows the rules window, made on first use.
void showRules(GameWindows& windows);

// "Возвратиться к игре": shows the race window again, then hides the rules window.
// Neither switch destroys a window, so the race goes on where it stood.
void returnToRace(GameWindows& windows);

} // namespace rules
