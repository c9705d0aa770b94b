// Qt's menu bar inside the window, its items named after the menu's.
#include "form/qt/controls/menu_bar.h"

#include "form/layout_queries.h"
#include "form/qt/controls/highlighting_menu_bar.h"
#include "form/qt/qt_text.h"

#include <QMainWindow>

namespace form_qt {

QAction* MenuBar::item(std::string_view name) const
{
    for (const auto& [itemName, action] : items)
        if (itemName == name)
            return action;
    return nullptr;
}

MenuBar buildMenuBar(QMainWindow& window, std::span<const form::MenuItemLayout> menu)
{
    MenuBar built;
    if (menu.empty())
        return built;
    auto* bar = new HighlightingMenuBar(&window);
    bar->setNativeMenuBar(false); // inside the window, above the client area, on every platform
    bar->setObjectName(QStringLiteral("menuBar"));
    std::vector<std::pair<std::string_view, QMenu*>> dropDowns;
    for (const form::MenuItemLayout& item : menu) {
        QAction* action = nullptr;
        if (item.parent.empty() && form::opensDropDown(menu, item.name)) {
            QMenu* dropDown = bar->addMenu(qtText(item.caption));
            dropDown->setObjectName(qtText(item.name) + QStringLiteral("Menu"));
            dropDowns.emplace_back(item.name, dropDown);
            action = dropDown->menuAction();
        } else if (item.parent.empty()) {
            action = bar->addAction(qtText(item.caption));
        } else {
            for (const auto& [name, dropDown] : dropDowns)
                if (name == item.parent)
                    action = dropDown->addAction(qtText(item.caption));
        }
        action->setObjectName(qtText(item.name));
        built.items.emplace_back(item.name, action);
    }
    window.setMenuBar(bar);
    return built;
}

} // namespace form_qt
