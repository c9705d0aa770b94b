// Choosing from a window's menu bar with the mouse, as a player does.
#pragma once

#include "form/qt/qt_window.h"

#include <string_view>

class QMenuBar;

namespace testing_support {

QMenuBar* menuBarOf(form_qt::QtWindow& window);

// Clicks the bar's entry of the menu item `item` (its object name): a command acts, a menu
// opens its drop-down. The click goes through the window, so a modal box in front of it
// blocks the click as it would a real one.
void clickOnBar(form_qt::QtWindow& window, std::string_view item);

// Chooses `item`: an entry on the bar is clicked, an item of a drop-down is reached by
// opening the drop-down from the bar and clicking it there. Returns false, having chosen
// nothing, if the window has no such item or its drop-down did not open.
[[nodiscard]] bool chooseMenuItem(form_qt::QtWindow& window, std::string_view item);

} // namespace testing_support
