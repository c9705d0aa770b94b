// Picture controls: pictures moved by a left coordinate of twips, drawn over what lies behind.
#include "form/qt/controls/picture_control.h"

#include "form/picture_place.h"
#include "form/qt/controls/picture_accessible.h"
#include "form/qt/pictures/qt_pictures.h"
#include "form/twips.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <string>

namespace form_qt {
namespace {

} // namespace

PictureControl::PictureControl(const QImage& picture, const QImage& doublePicture, float leftTwips, int topTwips,
                               form::AccessibleValueOf valueOf, QWidget* parent)
    : QWidget(parent), m_picture(QPixmap::fromImage(picture)), m_left(leftTwips), m_accessibleValue(valueOf)
{
    if (!doublePicture.isNull() && doublePicture.size() == 2 * picture.size()) {
        m_doublePicture = QPixmap::fromImage(doublePicture);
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
    if (!m_doublePicture.isNull() && showsDoublePictures(*this)) {
        painter.drawPixmap(QPoint(0, 0), m_doublePicture); // clipped to the area being repainted
        return;
    }
    painter.drawPixmap(event->rect(), m_picture, event->rect());
}

} // namespace form_qt
