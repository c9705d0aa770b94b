// Picture controls: pictures moved by a left coordinate of twips, drawn over what lies behind.
#include "form/qt/controls/picture_control.h"

#include "form/picture_place.h"
#include "form/qt/controls/picture_accessible.h"
#include "form/qt/pictures/indexed_widening.h"
#include "form/qt/pictures/qt_pictures.h"
#include "form/twips.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace form_qt {
namespace {

// The pixels of an indexed picture widened at a time: 16 KiB of the stack, which start-up has
// reached already, rather than a block of the heap taken and given back at every repaint. A
// car's rectangle is one band, the road's full width six lines.
constexpr int bandPixels = 4096;

// An indexed picture's colour table premultiplied, as painting blends it; zeros for the indices
// it has no colour for, and for a picture of 32-bit pixels.
std::array<QRgb, 256> paintColours(const QImage& picture)
{
    std::array<QRgb, 256> colours{};
    const QList<QRgb> table = picture.colorTable();
    for (qsizetype index = 0; index < std::min<qsizetype>(table.size(), 256); ++index)
        colours[std::size_t(index)] = qPremultiply(table[index]);
    return colours;
}

// An indexed picture over the logical rectangle `area` of the control. Its bytes are widened
// here into 32-bit pixels a band at a time, through its colour table premultiplied once, and
// each band is blitted: Qt's own path for an indexed picture costs some 28 instructions a pixel
// (3.7 M for the road's first frame) and, past 95 lines, a pool of threads started for it.
void drawIndexed(QPainter& painter, const QRect& area, const QImage& picture, const std::array<QRgb, 256>& colours)
{
    const int scale = int(picture.devicePixelRatio()); // 1, or 2 for a twin
    const QRect source = QRect(area.topLeft() * scale, area.size() * scale) & picture.rect();
    if (source.isEmpty())
        return;
    const QImage::Format format =
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const int width = source.width();
    if (width > bandPixels) { // wider than any picture of the game: left to Qt's own path
        painter.drawImage(QRectF(area), picture, QRectF(source));
        return;
    }
    const int bandLines = std::clamp(bandPixels / width, 1, source.height());
    std::array<QRgb, bandPixels> band; // every pixel drawn is written first
    const uchar* firstIndex = picture.constBits() + source.left();
    const qsizetype indexStride = picture.bytesPerLine();
    const Widening widen = widening();
    for (int top = source.top(); top <= source.bottom(); top += bandLines) {
        const int lines = std::min(bandLines, source.bottom() + 1 - top);
        widen(firstIndex + top * indexStride, indexStride, colours.data(), band.data(), width, lines);
        QImage widened(reinterpret_cast<const uchar*>(band.data()), width, lines, width * 4, format);
        widened.setDevicePixelRatio(scale);
        painter.drawImage(QPointF(qreal(source.left()) / scale, qreal(top) / scale), widened);
    }
}

} // namespace

PictureControl::PictureControl(const QImage& picture, const QImage& doublePicture, float leftTwips, int topTwips,
                               form::AccessibleValueOf valueOf, QWidget* parent)
    : QWidget(parent), m_picture(paintedImage(picture)), m_colours(paintColours(picture)), m_left(leftTwips),
      m_accessibleValue(valueOf)
{
    if (!doublePicture.isNull() && doublePicture.size() == 2 * picture.size()) {
        m_doublePicture = paintedImage(doublePicture);
        m_doublePicture.setDevicePixelRatio(2); // so it covers the same logical pixels as the picture
        m_doubleColours = paintColours(doublePicture);
    }
    // No background fill: transparent pixels must leave what lies behind visible. A picture
    // with no transparent pixel covers its whole rectangle, so nothing behind it need be painted.
    setAttribute(Qt::WA_NoSystemBackground);
    if (!picture.hasAlphaChannel())
        setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(int(form::pixelColumnFromTwips(leftTwips)), form::pixelsFromTwips(topTwips), picture.width(),
                picture.height());
}

void PictureControl::setLeft(float twips)
{
    const double column = form::pixelColumnFromTwips(twips);
    if (!form::picturePlaceFits(column, width()))
        form::refusePicturePlace(objectName().toStdString(), twips);
    m_left = twips;
    // Qt repaints the area left behind and the area now covered, in stacking order.
    move(int(column), y());
    PictureAccessible::announceValueChange(*this);
}

void PictureControl::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const bool twin = !m_doublePicture.isNull() && showsDoublePictures(*this);
    const QImage& picture = twin ? m_doublePicture : m_picture;
    if (picture.format() == QImage::Format_Indexed8) {
        drawIndexed(painter, event->rect(), picture, twin ? m_doubleColours : m_colours);
        return;
    }
    const QRect area = event->rect();
    const qreal scale = picture.devicePixelRatio();
    painter.drawImage(area, picture, QRectF(area.x() * scale, area.y() * scale, area.width() * scale, area.height() * scale));
}

} // namespace form_qt
