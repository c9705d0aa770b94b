// Picture controls and the decoding of compiled-in pictures.
#include "form/picture_control.h"

#include "form/compiled_pictures.h"
#include "form/runtime_error.h"
#include "form/twips.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <string>

namespace form {
namespace {

// The pictures were decoded when the game was built: no image reader runs at start.
PictureDecoder currentDecoder = compiledPicture;

// Widget geometry is kept in ints; stay well inside what Qt's own arithmetic can add to.
constexpr double largestPixelColumn = QWIDGETSIZE_MAX;

} // namespace

PictureDecoder setPictureDecoder(PictureDecoder decoder)
{
    PictureDecoder previous = currentDecoder;
    currentDecoder = decoder ? decoder : compiledPicture;
    return previous;
}

QImage decodePicture(std::string_view resourcePath)
{
    QImage picture = currentDecoder(resourcePath);
    if (picture.isNull())
        throw RuntimeError("картинка не читается: " + std::string(resourcePath));
    return picture;
}

bool showsDoublePictures(const QWidget& widget)
{
    return widget.devicePixelRatioF() > 1.5;
}

QImage decodeDoublePicture(std::string_view resourcePath, const QWidget& widget)
{
    if (!showsDoublePictures(widget))
        return {};
    std::string doublePath(resourcePath);
    const auto extension = doublePath.rfind('.');
    doublePath.insert(extension == std::string::npos ? doublePath.size() : extension, "@2x");
    // A picture with no twin compiled in is shown from its own pixels; a twin that is there
    // goes through the decoder like any picture.
    if (compiledPicture(doublePath).isNull())
        return {};
    return decodePicture(doublePath);
}

PictureControl::PictureControl(const QImage& picture, const QImage& doublePicture, float leftTwips, int topTwips,
                               QWidget* parent)
    : QWidget(parent), m_picture(QPixmap::fromImage(picture)), m_left(leftTwips)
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
    setGeometry(int(pixelColumnFromTwips(leftTwips)), pixelsFromTwips(topTwips), picture.width(), picture.height());
}

void PictureControl::setLeft(float twips)
{
    const double column = pixelColumnFromTwips(twips);
    if (!std::isfinite(column) || std::fabs(column) + width() > largestPixelColumn)
        throw RuntimeError("недопустимое положение картинки " + objectName().toStdString() + ": "
                           + std::to_string(twips));
    m_left = twips;
    // Qt repaints the area left behind and the area now covered, in stacking order.
    move(int(column), y());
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

} // namespace form
