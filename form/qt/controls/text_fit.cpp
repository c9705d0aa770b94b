// Shrinking a fallback-drawn font, a pixel at a time, until the control's text fits its box.
#include "form/qt/controls/text_fit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <functional>

namespace form_qt {
namespace {

constexpr int smallestPixelSize = 6; // below this no letter reads; the search stops there

// Whether `text` in `font` fits a box of the label's inner size. Wrapped at spaces as the
// label wraps it, no word wider than the box and no line below its bottom.
bool fitsLabel(const QFont& font, const QLabel& label)
{
    const QFontMetrics metrics(font);
    const QRect box = label.contentsRect();
    const int flags = label.wordWrap() ? Qt::TextWordWrap : 0;
    const QRect needed = metrics.boundingRect(QRect(0, 0, box.width(), 100000), flags, label.text());
    for (const QString& word : label.text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (metrics.horizontalAdvance(word) > box.width())
            return false;
    return needed.width() <= box.width() && needed.height() <= box.height();
}

// Whether the caption in `font`, with the style's margin on either side, fits the button.
bool fitsButton(const QFont& font, const QPushButton& button)
{
    const int margin = button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
    return QFontMetrics(font).horizontalAdvance(button.text()) + 2 * margin <= button.width();
}

// Whether the font's families are all missing, so that the desktop's fallback draws it.
bool drawnByFallback(const QFont& font)
{
    return !font.families().contains(QFontInfo(font).family(), Qt::CaseInsensitive);
}

} // namespace

void fitTextWhereFallbackDraws(QWidget& control)
{
    std::function<bool(const QFont&)> fits;
    if (auto* label = qobject_cast<QLabel*>(&control))
        fits = [label](const QFont& font) { return fitsLabel(font, *label); };
    else if (auto* button = qobject_cast<QPushButton*>(&control))
        fits = [button](const QFont& font) { return fitsButton(font, *button); };
    QFont font = control.font();
    if (!fits || !drawnByFallback(font))
        return;
    while (!fits(font) && QFontInfo(font).pixelSize() > smallestPixelSize) {
        // A logical pixel less, whether the size was given in pixels or, at a fractional
        // scale, in points (three quarters of a point to the pixel).
        if (font.pixelSize() > 0)
            font.setPixelSize(font.pixelSize() - 1);
        else
            font.setPointSizeF(font.pointSizeF() - 0.75);
    }
    control.setFont(font);
}

} // namespace form_qt
