// Picture pixels for the page's canvas, from the one plan and the one smooth shrink.
#include "form/web/canvas_pixels.h"

#include "form/picture_scaling.h"

namespace form_web {
namespace {

void appendStraight(std::vector<std::uint8_t>& bytes, std::uint32_t pixel, bool premultiplied)
{
    const std::uint32_t alpha = pixel >> 24;
    std::uint32_t channels[3] = {(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF};
    for (std::uint32_t& channel : channels) {
        if (alpha == 0)
            channel = 0;
        else if (premultiplied && alpha != 255)
            channel = (channel * 255 + alpha / 2) / alpha; // the nearest straight value
        bytes.push_back(std::uint8_t(channel > 255 ? 255 : channel));
    }
    bytes.push_back(std::uint8_t(alpha));
}

} // namespace

std::vector<std::uint8_t> canvasPixels(const form::PicturePlan& plan)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(std::size_t(plan.device.width) * std::size_t(plan.device.height) * 4);
    if (plan.rescaled()) {
        for (std::uint32_t pixel : form::scaledPicture(*plan.source, plan.device).pixels)
            appendStraight(bytes, pixel, true);
        return bytes;
    }
    const bool premultiplied = plan.source->format == form::PixelFormat::Argb32Premultiplied;
    for (int y = 0; y < plan.device.height; ++y)
        for (int x = 0; x < plan.device.width; ++x)
            appendStraight(bytes, form::pixelAt(*plan.source, x, y), premultiplied);
    return bytes;
}

} // namespace form_web
