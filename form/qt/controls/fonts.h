// Fonts of the layouts as Qt fonts, with a named substitute where a family is missing.
#pragma once

#include "form/layout.h"

#include <QFont>
#include <QString>

#include <map>

namespace form_qt {

// Families tried in order: the one the layout names, then a bold sans-serif with Cyrillic
// that Debian ships (fonts-paratype) and whose letters fit the layouts' boxes.
inline constexpr const char* substituteFamily = "PT Sans";

// The toolkit's fonts; the font database is asked once per family.
// Sets a font's size so that it is drawn `devicePixels` high on a screen of `scale`: whole
// logical pixels where they come out whole, else the point size that gives them exactly.
void setDevicePixelSize(QFont& font, int devicePixels, qreal scale);

class Fonts {
public:
    // Reads the desktop's fonts now rather than at the first label: start-up calls it while
    // other work runs beside it.
    void loadDatabase();

    // The font of every control whose layout names none: a plain sans-serif with Cyrillic, of
    // the size that lets the rules window's texts show whole in their boxes. `devicePixels` is
    // its size on a screen of `scale` (the window plan's windowFontPixels).
    QFont defaultWindowFont(int devicePixels, qreal scale);

    // A layout's font at the size its window's plan gives it on a screen of `scale`.
    QFont font(const form::FontSetting& setting, int devicePixels, qreal scale);

private:
    bool isInstalled(const QString& family);
    void setFamily(QFont& font, const QString& named);

    std::map<QString, bool> m_installed; // by family
    bool m_toldSubstituteMissing = false;
};

} // namespace form_qt
