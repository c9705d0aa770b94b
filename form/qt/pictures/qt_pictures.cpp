// Compiled-in pixels wrapped in Qt images, through the toolkit's decoder.
#include "form/qt/pictures/qt_pictures.h"

#include "form/toolkit_error.h"

#include <QWidget>

#include <string>

namespace form_qt {
namespace {

QImage::Format qtFormat(form::PixelFormat format)
{
    switch (format) {
    case form::PixelFormat::Rgb32: return QImage::Format_RGB32;
    case form::PixelFormat::Argb32: return QImage::Format_ARGB32;
    case form::PixelFormat::Argb32Premultiplied: return QImage::Format_ARGB32_Premultiplied;
    case form::PixelFormat::Indexed8: return QImage::Format_Indexed8;
    }
    return QImage::Format_Invalid;
}

std::string twinId(std::string_view id)
{
    return std::string(id) + "@2x";
}

} // namespace

QImage imageOf(const form::PictureData& pixels)
{
    QImage image(static_cast<const uchar*>(pixels.pixels), pixels.width, pixels.height, pixels.bytesPerLine,
                 qtFormat(pixels.format));
    if (!pixels.colours.empty()) // the image's own copy of the table; the pixels stay where they are
        image.setColorTable(QList<QRgb>(pixels.colours.begin(), pixels.colours.end()));
    return image;
}

QImage paintedImage(const QImage& picture)
{
    // Straight 32-bit alpha is premultiplied once here, not at every paint. Other pictures are
    // drawn from their own pixels, an indexed one through its colour table a scan line at a time.
    return picture.format() == QImage::Format_ARGB32 ? picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                                     : picture;
}

Pictures::Pictures(form::PictureTable table, PictureDecoder decoder)
    : m_table(table), m_decoder(decoder ? std::move(decoder) : [](std::string_view, const form::PictureData& pixels) {
          return imageOf(pixels);
      })
{
}

QImage Pictures::picture(std::string_view id) const
{
    const form::CompiledPicture* compiled = form::findPicture(m_table, id);
    QImage image = compiled ? m_decoder(id, compiled->picture) : QImage();
    if (image.isNull())
        throw form::ToolkitError("картинка не читается: " + std::string(id));
    return image;
}

QImage Pictures::doublePicture(std::string_view id, const QWidget& widget) const
{
    if (!showsDoublePictures(widget))
        return {};
    const form::CompiledPicture* compiled = form::findPicture(m_table, id);
    if (!compiled || !compiled->twin)
        return {}; // shown from its own pixels
    const std::string twin = twinId(id);
    QImage image = m_decoder(twin, *compiled->twin);
    if (image.isNull())
        throw form::ToolkitError("картинка не читается: " + twin);
    image.setDevicePixelRatio(2);
    return image;
}

bool showsDoublePictures(const QWidget& widget)
{
    return widget.devicePixelRatioF() > 1.5;
}

} // namespace form_qt
