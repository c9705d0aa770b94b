// A window's menu bar built from its menu: drop-downs for the items others name, commands for the rest.
#pragma once

#include "form/layout.h"

#include <span>
#include <string_view>
#include <utility>
#include <vector>

class QAction;
class QMainWindow;

namespace form_qt {

struct MenuBar {
    std::vector<std::pair<std::string_view, QAction*>> items; // by the items' names, in menu order

    // The action of the item of that name, or nullptr.
    QAction* item(std::string_view name) const;
};

// Builds the bar into `window` (nothing for an empty menu). The layout must have passed
// form::checkLayout with this menu.
MenuBar buildMenuBar(QMainWindow& window, std::span<const form::MenuItemLayout> menu);

} // namespace form_qt
