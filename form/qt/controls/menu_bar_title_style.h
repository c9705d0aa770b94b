// The application's style, with the menu bar's selected title shown whenever the bar holds the keyboard.
#pragma once

#include "form/qt/desktop/deferred_icon_style.h"

namespace form_qt {

// A tap of Alt or F10 puts the bar under the keyboard with a title selected, but the base
// style highlights a title only while its drop-down is open: the player would not see where
// the keyboard is. Here a selected title of a bar that holds the keyboard looks as an open
// one does; everything else is as DeferredIconStyle draws it.
class MenuBarTitleStyle : public DeferredIconStyle {
public:
    using DeferredIconStyle::DeferredIconStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

    // Makes the application's style this one over the style in use; a second call does nothing.
    static void install();
};

} // namespace form_qt
