// Choosing from a window's menu bar with the mouse.
#include "menu_driver.h"

#include "game_fixture.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace testing_support {
namespace {

// The drop-down on the bar that holds `action`, or nullptr for an entry of the bar itself.
QMenu* dropDownHolding(form_qt::QtWindow& window, QAction* action)
{
    for (QAction* entry : menuBarOf(window)->actions())
        if (entry->menu() && entry->menu()->actions().contains(action))
            return entry->menu();
    return nullptr;
}

void clickOnBar(form_qt::QtWindow& window, QAction* entry)
{
    QMenuBar* bar = menuBarOf(window);
    const QPoint place = bar->mapTo(&window, bar->actionGeometry(entry).center());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, place);
}

} // namespace

QMenuBar* menuBarOf(form_qt::QtWindow& window)
{
    return qobject_cast<QMenuBar*>(window.menuWidget());
}

void clickOnBar(form_qt::QtWindow& window, std::string_view item)
{
    if (QAction* entry = window.menuItem(item))
        clickOnBar(window, entry);
}

bool chooseMenuItem(form_qt::QtWindow& window, std::string_view item)
{
    QAction* action = window.menuItem(item);
    if (!action || !menuBarOf(window))
        return false;
    QMenu* menu = dropDownHolding(window, action);
    if (!menu) {
        clickOnBar(window, action);
        return true;
    }
    clickOnBar(window, menu->menuAction());
    Game::deliverQueued();
    if (QApplication::activePopupWidget() != menu)
        return false;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    return true;
}

} // namespace testing_support
