// A planned picture's pixels written into its DIB section: shrunk by area where the plan says so,
// else its own pixels premultiplied.
#include "form/win32/picture_bitmaps.h"

#include "form/picture_scaling.h"

#include <algorithm>
#include <cstdint>

namespace form_win32 {
namespace {

using form::PixelFormat;

// Straight alpha to premultiplied, rounded to the nearest, as the area shrink rounds it.
std::uint32_t premultiplied(std::uint32_t pixel)
{
    const std::uint32_t alpha = pixel >> 24;
    const auto channel = [&](int shift) { return (((pixel >> shift) & 0xFF) * alpha + 127) / 255 << shift; };
    return (alpha << 24) | channel(16) | channel(8) | channel(0);
}

} // namespace

const PictureBitmap& PictureBitmaps::bitmap(const form::PicturePlan& picture)
{
    const auto key = std::make_tuple(picture.source->pixels, picture.device.width, picture.device.height);
    if (auto found = m_bitmaps.find(key); found != m_bitmaps.end())
        return found->second;
    void* bits = nullptr;
    PictureBitmap made{makeDibSection(picture.device, &bits), picture.device, true};
    auto* target = static_cast<std::uint32_t*>(bits);
    if (picture.rescaled()) {
        const form::ScaledPicture scaled = form::scaledPicture(*picture.source, picture.device);
        std::copy(scaled.pixels.begin(), scaled.pixels.end(), target);
        made.opaque = std::all_of(scaled.pixels.begin(), scaled.pixels.end(),
                                  [](std::uint32_t pixel) { return pixel >> 24 == 0xFF; });
    } else {
        // At its own size: each pixel premultiplied; the word 0xAARRGGBB is the DIB's own B, G,
        // R, A byte order in memory.
        const form::PictureData& source = *picture.source;
        for (int y = 0; y < source.height; ++y)
            for (int x = 0; x < source.width; ++x) {
                std::uint32_t pixel = form::pixelAt(source, x, y); // an opaque picture's alpha reads 0xFF
                if (source.format == PixelFormat::Argb32 || source.format == PixelFormat::Indexed8)
                    pixel = premultiplied(pixel);
                made.opaque = made.opaque && pixel >> 24 == 0xFF;
                target[std::size_t(y) * std::size_t(source.width) + std::size_t(x)] = pixel;
            }
    }
    GdiFlush();
    return m_bitmaps.emplace(key, std::move(made)).first->second;
}

} // namespace form_win32
