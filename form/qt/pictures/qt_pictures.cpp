// Compiled-in pixels wrapped in Qt images, through the toolkit's decoder.
#include "form/qt/pictures/qt_pictures.h"

#include "form/picture_scaling.h"
#include "form/toolkit_error.h"

#include <QList>

#include <cstring>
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

// A decoded image seen as plain pixels again, for the shrinking that every toolkit shares.
// The colour table, if any, is `colours`, which must outlive the result.
form::PictureData pixelsOf(const QImage& image, const QList<QRgb>& colours)
{
    form::PixelFormat format = form::PixelFormat::Argb32;
    switch (image.format()) {
    case QImage::Format_RGB32: format = form::PixelFormat::Rgb32; break;
    case QImage::Format_ARGB32_Premultiplied: format = form::PixelFormat::Argb32Premultiplied; break;
    case QImage::Format_Indexed8: format = form::PixelFormat::Indexed8; break;
    default: break;
    }
    return {.width = image.width(),
            .height = image.height(),
            .bytesPerLine = int(image.bytesPerLine()),
            .format = format,
            .pixels = image.constBits(),
            .colours = {colours.constData(), std::size_t(colours.size())}};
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

QImage Pictures::drawn(std::string_view id, const form::PicturePlan& plan) const
{
    const std::string name = plan.fromTwin ? twinId(id) : std::string(id);
    const QImage source = m_decoder(name, *plan.source);
    if (source.isNull())
        throw form::ToolkitError("картинка не читается: " + name);
    if (!plan.rescaled())
        return paintedImage(source);
    auto [place, made] = m_shrunk.try_emplace({name, {plan.device.width, plan.device.height}});
    if (made) {
        const QList<QRgb> colours = source.colorTable();
        form::ScaledPicture shrunk = form::scaledPicture(pixelsOf(source, colours), plan.device);
        QImage image(shrunk.width, shrunk.height, QImage::Format_ARGB32_Premultiplied);
        for (int line = 0; line < shrunk.height; ++line)
            std::memcpy(image.scanLine(line), shrunk.pixels.data() + std::size_t(line) * std::size_t(shrunk.width),
                        std::size_t(shrunk.width) * 4);
        place->second = image;
    }
    return place->second;
}

} // namespace form_qt
