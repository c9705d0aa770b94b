// Fonts of the layouts as Qt fonts, with a named substitute where a family is missing.
#pragma once

#include "form/layout.h"

#include <QFont>

namespace form {

// Families tried in order: the one the layout names, then a bold sans-serif with Cyrillic
// that Debian ships (fonts-paratype) and whose letters fit the layouts' boxes.
inline constexpr const char* substituteFamily = "PT Sans";

// The font of every control whose layout names none: a plain sans-serif with Cyrillic, of
// the size that lets the rules window's texts show whole in their boxes.
QFont defaultWindowFont();

// Reads the desktop's fonts now rather than at the first label: start-up calls it while
// other work runs beside it.
void loadFontDatabase();

// Sized in pixels (points at 96 dpi), so a label keeps its size on every screen scale.
QFont qtFont(const FontSetting& setting);

} // namespace form
