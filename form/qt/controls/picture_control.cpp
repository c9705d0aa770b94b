// Picture controls: pictures moved by a left coordinate of twips, drawn over what lies behind.
#include "form/qt/controls/picture_control.h"

#include "form/picture_place.h"
#include "form/qt/controls/picture_accessible.h"
#include "form/qt/pictures/qt_pictures.h"
#include "form/twips.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string>

namespace form_qt {
namespace {

// Device scan lines a picture is drawn in at a time. An indexed picture is widened to 32-bit
// pixels as it is drawn, and Qt spreads a widening of more than 95 lines over a pool of threads
// it starts for it: a thread, its stack and its malloc arena, for a fill one thread does in well
// under a millisecond. Bands of 64 lines never start that pool.
constexpr int bandHeight = 64;

// `image` over the logical rectangle `area` of the control, one band at a time.
void drawInBands(QPainter& painter, const QRect& area, const QImage& image)
{
    const qreal scale = image.devicePixelRatio(); // image pixels to a logical pixel
    const int step = std::max(1, int(bandHeight / scale));
    for (int top = area.top(); top <= area.bottom(); top += step) {
        const QRect band(area.left(), top, area.width(), std::min(step, area.bottom() + 1 - top));
        painter.drawImage(band, image,
                          QRectF(band.x() * scale, band.y() * scale, band.width() * scale, band.height() * scale));
    }
}

} // namespace

PictureControl::PictureControl(const QImage& picture, const QImage& doublePicture, float leftTwips, int topTwips,
                               form::AccessibleValueOf valueOf, QWidget* parent)
    : QWidget(parent), m_picture(paintedImage(picture)), m_left(leftTwips), m_accessibleValue(valueOf)
{
    if (!doublePicture.isNull() && doublePicture.size() == 2 * picture.size()) {
        m_doublePicture = paintedImage(doublePicture);
        m_doublePicture.setDevicePixelRatio(2); // so it covers the same logical pixels as the picture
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
    drawInBands(painter, event->rect(), twin ? m_doublePicture : m_picture);
}

} // namespace form_qt
