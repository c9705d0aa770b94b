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
class Fonts {
public:
    // Reads the desktop's fonts now rather than at the first label, and matches the controls'
    // own font: start-up calls it while other work runs beside it.
    void loadDatabase();

    // The font of every control whose layout names none: a plain sans-serif with Cyrillic, of
    // the size that lets the rules window's texts show whole in their boxes.
    QFont defaultWindowFont();

    // Sized in pixels (points at 96 dpi), so a label keeps its size on every screen scale.
    QFont font(const form::FontSetting& setting);

private:
    bool isInstalled(const QString& family);
    void setFamily(QFont& font, const QString& named);

    std::map<QString, bool> m_installed; // by family
    bool m_toldSubstituteMissing = false;
};

} // namespace form_qt
