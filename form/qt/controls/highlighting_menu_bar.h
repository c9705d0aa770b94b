// The menu bar whose selected title is highlighted whenever the bar holds the keyboard.
#pragma once

#include <QMenuBar>

namespace form_qt {

// A tap of Alt or F10 puts the bar under the keyboard with a title selected, but the style
// highlights a title only while its drop-down is open: the player would not see where the
// keyboard is. This bar hands the style a selected title of a bar that holds the keyboard as it
// hands it an open one; the style itself, the application's, is the same for every widget.
class HighlightingMenuBar : public QMenuBar {
public:
    using QMenuBar::QMenuBar;

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};

} // namespace form_qt
