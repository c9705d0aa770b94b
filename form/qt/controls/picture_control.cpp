// Picture controls: pictures moved by a left coordinate of twips, drawn over what lies behind.
#include "form/qt/controls/picture_control.h"

#include "form/picture_place.h"
#include "form/qt/controls/device_pixels.h"
#include "form/qt/controls/picture_accessible.h"
#include "form/qt/pictures/indexed_widening.h"
#include "form/qt/pictures/qt_pictures.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <array>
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

// The part `source` of an indexed picture, drawn with its top-left pixel at `target`. Its bytes
// are widened here into 32-bit pixels a band at a time, through its colour table premultiplied
// once, and each band is blitted: Qt's own path for an indexed picture is slower per pixel and,
// past a few dozen lines, starts a pool of threads for it.
void drawIndexed(QPainter& painter, QPoint target, const QRect& source, const QImage& picture,
                 const std::array<QRgb, 256>& colours)
{
    const QImage::Format format =
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const int width = source.width();
    if (width > bandPixels) { // wider than any picture of the game: left to Qt's own path
        painter.drawImage(target, picture, source);
        return;
    }
    const int bandLines = std::clamp(bandPixels / width, 1, source.height());
    std::array<QRgb, bandPixels> band; // every pixel drawn is written first
    const uchar* firstIndex = picture.constBits() + source.left();
    const qsizetype indexStride = picture.bytesPerLine();
    for (int top = source.top(); top <= source.bottom(); top += bandLines) {
        const int lines = std::min(bandLines, source.bottom() + 1 - top);
        widenIndexed(firstIndex + top * indexStride, indexStride, colours.data(), band.data(), width, lines);
        const QImage widened(reinterpret_cast<const uchar*>(band.data()), width, lines, width * 4, format);
        painter.drawImage(QPoint(target.x(), target.y() + top - source.top()), widened);
    }
}

} // namespace

PictureControl::PictureControl(const form::ControlPlan& planned, const QImage& drawn, form::DeviceScale scale,
                               form::AccessibleValueOf valueOf, QWidget* parent)
    : QWidget(parent), m_left(float(planned.layout->left)), m_accessibleValue(valueOf)
{
    // No background fill: transparent pixels must leave what lies behind visible.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    replan(planned, drawn, scale);
}

void PictureControl::replan(const form::ControlPlan& planned, const QImage& drawn, form::DeviceScale scale)
{
    m_plan = planned;
    m_scale = scale;
    m_drawn = drawn;
    m_colours = paintColours(drawn);
    place();
    // A picture with no transparent pixel that fills its logical rectangle exactly need have
    // nothing behind it painted.
    setAttribute(Qt::WA_OpaquePaintEvent,
                 !drawn.hasAlphaChannel() && coversWholeLogicalPixels(deviceBox(), scale.factor));
    update();
}

void PictureControl::place()
{
    setGeometry(coveringGeometry(deviceBox(), *parentWidget(), m_scale.factor));
}

void PictureControl::setLeft(float twips)
{
    form::requirePicturePlace(m_plan.layout->name, twips, m_plan.picture->logical.width);
    m_left = twips;
    // Qt repaints the area left behind and the area now covered, in stacking order.
    place();
    PictureAccessible::announceValueChange(*this);
}

void PictureControl::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect box = qtRect(deviceBox());
    const QRect area = paintInDevicePixels(painter, *this, event->rect()) & box;
    if (area.isEmpty())
        return;
    const QRect source = area.translated(-box.topLeft());
    if (m_drawn.format() == QImage::Format_Indexed8)
        drawIndexed(painter, area.topLeft(), source, m_drawn, m_colours);
    else
        painter.drawImage(area.topLeft(), m_drawn, source);
}

} // namespace form_qt
