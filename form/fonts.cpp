// Layout fonts in pixels, with the substitute family behind the named one.
#include "form/fonts.h"

#include <QStringList>

#include <cmath>

namespace form {

namespace {
constexpr int defaultWindowFontPixels = 12; // 9 pt at 96 dpi
} // namespace

QFont defaultWindowFont()
{
    QFont font;
    font.setFamilies({QString::fromLatin1(substituteFamily)});
    font.setPixelSize(defaultWindowFontPixels);
    return font;
}

QFont qtFont(const FontSetting& setting)
{
    QFont font;
    font.setFamilies({QString::fromUtf8(setting.family.data(), qsizetype(setting.family.size())),
                      QString::fromLatin1(substituteFamily)});
    // 20.25 pt is 27 px at 96 dpi: 1/72 inch per point, 96 px per inch.
    font.setPixelSize(int(std::lround(setting.hundredthsOfPoint * 96.0 / 7200.0)));
    font.setWeight(QFont::Weight(setting.weight));
    return font;
}

} // namespace form
