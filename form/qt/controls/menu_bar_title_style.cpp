// The menu bar's selected title, highlighted while the bar holds the keyboard.
#include "form/qt/controls/menu_bar_title_style.h"

#include <QApplication>
#include <QStyleOptionMenuItem>
#include <QWidget>

namespace form_qt {

void MenuBarTitleStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const
{
    const auto* title = element == CE_MenuBarItem ? qstyleoption_cast<const QStyleOptionMenuItem*>(option) : nullptr;
    if (title && widget && widget->hasFocus() && (title->state & State_Selected)) {
        QStyleOptionMenuItem shown(*title);
        shown.state |= State_Sunken; // how the base style marks the title of an open drop-down
        DeferredIconStyle::drawControl(element, &shown, painter, widget);
        return;
    }
    DeferredIconStyle::drawControl(element, option, painter, widget);
}

void MenuBarTitleStyle::install()
{
    if (!dynamic_cast<MenuBarTitleStyle*>(QApplication::style()))
        QApplication::setStyle(new MenuBarTitleStyle(QApplication::style()));
}

} // namespace form_qt
