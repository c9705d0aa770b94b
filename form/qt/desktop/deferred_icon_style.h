// The application's own style, except that the menu bar's extension icon is read only when shown.
#pragma once

#include <QProxyStyle>

namespace form_qt {

// Every menu bar builds its extension button (the arrow that appears when its items do not fit)
// at once, and the base style reads that button's icon from a file, which loads every image
// plugin to find one that reads it. The game's menu bars always fit, so the icon is only read
// if it is ever drawn. Everything else is the base style's.
class DeferredIconStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;

    // Puts this style over the application's; a second call does nothing. It has to be the
    // application's style: a menu bar reads its extension icon while it is constructed, before
    // any style of its own could be given to it.
    static void install();
};

} // namespace form_qt
