// The menu bar's selected title, highlighted while the bar holds the keyboard.
#include "form/qt/controls/highlighting_menu_bar.h"

#include <QStyleOptionMenuItem>

namespace form_qt {

void HighlightingMenuBar::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    QMenuBar::initStyleOption(option, action);
    if (hasFocus() && (option->state & QStyle::State_Selected))
        option->state |= QStyle::State_Sunken; // how the style marks the title of an open drop-down
}

} // namespace form_qt
