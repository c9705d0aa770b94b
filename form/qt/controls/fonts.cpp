// Layout fonts in pixels, with the substitute family behind the named one.
#include "form/qt/controls/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <cmath>
#include <cstdio>

namespace form_qt {
void setDevicePixelSize(QFont& font, int devicePixels, qreal scale)
{
    const qreal logical = devicePixels / scale;
    if (logical == std::floor(logical)) {
        font.setPixelSize(int(logical));
        return;
    }
    // Qt draws a point at 96 / 72 logical pixels, and a logical pixel at `scale` device ones.
    font.setPointSizeF(logical * 72 / 96);
}

bool Fonts::isInstalled(const QString& family)
{
    auto [place, added] = m_installed.try_emplace(family, false);
    // Installed itself: the families fontconfig lists, without the desktop's aliases (which
    // hasFamily resolves first, at the cost of a whole pass of fontconfig's rules each time).
    if (added)
        place->second = QFontDatabase::families().contains(family, Qt::CaseInsensitive);
    return place->second;
}

// The family a label is drawn in: the one the layout names if it is installed, else the
// substitute. Either face covers the game's texts, Cyrillic and Latin, so no other face is
// merged in. With neither installed the desktop's font configuration picks one.
void Fonts::setFamily(QFont& font, const QString& named)
{
    const QString substitute = QString::fromLatin1(substituteFamily);
    for (const QString& family : {named, substitute}) {
        if (isInstalled(family)) {
            font.setFamily(family);
            font.setStyleStrategy(QFont::NoFontMerging);
            return;
        }
    }
    font.setFamilies({named, substitute});
    // Once, on the terminal or in the desktop's log; no dialog, the game plays as before.
    if (!m_toldSubstituteMissing)
        std::fprintf(stderr,
                     "gravlan-zari: the font family \"%s\" is missing (Debian's fonts-paratype); "
                     "the labels are drawn in another family and may be cut\n",
                     substituteFamily);
    m_toldSubstituteMissing = true;
}

void Fonts::loadDatabase()
{
    isInstalled(QString::fromLatin1(substituteFamily));
}

QFont Fonts::defaultWindowFont(int devicePixels, qreal scale)
{
    QFont font;
    setFamily(font, QString::fromLatin1(substituteFamily));
    setDevicePixelSize(font, devicePixels, scale);
    return font;
}

QFont Fonts::font(const form::FontSetting& setting, int devicePixels, qreal scale)
{
    QFont font;
    setFamily(font, QString::fromUtf8(setting.family.data(), qsizetype(setting.family.size())));
    setDevicePixelSize(font, devicePixels, scale);
    font.setWeight(QFont::Weight(setting.weight));
    return font;
}

} // namespace form_qt
