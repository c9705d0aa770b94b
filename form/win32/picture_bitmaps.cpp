// A planned picture's pixels written into its DIB section: shrunk by area where the plan says so,
// else a scan line at a time from the source's own format.
#include "form/win32/picture_bitmaps.h"

#include "form/picture_scaling.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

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

// The source at its own size, premultiplied; the word 0xAARRGGBB is the DIB's own B, G, R, A
// byte order in memory. Says whether every pixel is opaque.
bool copyPremultiplied(const form::PictureData& source, std::uint32_t* target)
{
    const auto* bytes = static_cast<const unsigned char*>(source.pixels);
    std::uint32_t alphaOfAll = 0xFF;
    if (source.format == PixelFormat::Indexed8) {
        // Each colour of the table once, then a look-up a pixel.
        std::array<std::uint32_t, 256> colours{};
        for (std::size_t index = 0; index < source.colours.size() && index < colours.size(); ++index)
            colours[index] = premultiplied(source.colours[index]);
        for (int y = 0; y < source.height; ++y) {
            const unsigned char* line = bytes + std::size_t(y) * std::size_t(source.bytesPerLine);
            std::uint32_t* out = target + std::size_t(y) * std::size_t(source.width);
            for (int x = 0; x < source.width; ++x) {
                out[x] = colours[line[x]];
                alphaOfAll &= out[x] >> 24;
            }
        }
        return alphaOfAll == 0xFF;
    }
    for (int y = 0; y < source.height; ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(bytes + std::size_t(y) * std::size_t(source.bytesPerLine));
        std::uint32_t* out = target + std::size_t(y) * std::size_t(source.width);
        switch (source.format) {
        case PixelFormat::Rgb32:
            for (int x = 0; x < source.width; ++x)
                out[x] = line[x] | 0xFF000000u;
            break;
        case PixelFormat::Argb32Premultiplied:
            std::memcpy(out, line, std::size_t(source.width) * sizeof(std::uint32_t));
            break;
        case PixelFormat::Argb32:
        case PixelFormat::Indexed8:
            for (int x = 0; x < source.width; ++x)
                out[x] = premultiplied(line[x]);
            break;
        }
        for (int x = 0; x < source.width; ++x)
            alphaOfAll &= out[x] >> 24;
    }
    return alphaOfAll == 0xFF;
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
    } else
        made.opaque = copyPremultiplied(*picture.source, target);
    GdiFlush();
    return m_bitmaps.emplace(key, std::move(made)).first->second;
}

} // namespace form_win32
