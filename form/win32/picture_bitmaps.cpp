// DIB sections and icons made from the compiled pixels, once each.
#include "form/win32/picture_bitmaps.h"

#include "form/toolkit_error.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace form_win32 {
namespace {

using form::PixelFormat;

// A 32-bit top-down DIB section of the picture's size; `bits` receives its pixels.
HBITMAP makeSection(int width, int height, void** bits)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down, as the table's scan lines
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
    if (!section)
        throw form::ToolkitError("нет памяти для картинки");
    return section;
}

std::uint32_t premultiplied(std::uint32_t pixel)
{
    const std::uint32_t alpha = pixel >> 24;
    const auto channel = [&](int shift) { return (((pixel >> shift) & 0xFF) * alpha + 127) / 255 << shift; };
    return (alpha << 24) | channel(16) | channel(8) | channel(0);
}

} // namespace

PictureBitmaps::~PictureBitmaps()
{
    for (auto& [id, entry] : m_bitmaps)
        DeleteObject(entry.bitmap);
    for (auto& [id, icon] : m_icons)
        DestroyIcon(icon);
}

const form::PictureData& PictureBitmaps::pictureData(std::string_view id, bool twin) const
{
    const form::CompiledPicture* picture = form::findPicture(m_table, id);
    if (!picture)
        throw form::ToolkitError("картинка не читается: " + std::string(id));
    return twin && picture->twin ? *picture->twin : picture->picture;
}

SIZE PictureBitmaps::logicalSize(std::string_view id) const
{
    const form::PictureData& data = pictureData(id, false);
    return {data.width, data.height};
}

const PictureBitmap& PictureBitmaps::bitmap(std::string_view id, bool twin)
{
    const form::PictureData& data = pictureData(id, twin);
    const std::string key = std::string(id) + (&data == &pictureData(id, false) ? "" : "@2x");
    if (auto found = m_bitmaps.find(key); found != m_bitmaps.end())
        return found->second;
    void* bits = nullptr;
    PictureBitmap entry{makeSection(data.width, data.height, &bits), data.width, data.height, true};
    // The word 0xAARRGGBB is the DIB's own B, G, R, A byte order in memory.
    auto* target = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < data.height; ++y)
        for (int x = 0; x < data.width; ++x) {
            std::uint32_t pixel = form::pixelAt(data, x, y);
            entry.opaque = entry.opaque && (pixel >> 24) == 0xFF;
            if (data.format == PixelFormat::Argb32 || data.format == PixelFormat::Indexed8)
                pixel = premultiplied(pixel);
            target[y * data.width + x] = pixel;
        }
    GdiFlush();
    return m_bitmaps.emplace(key, entry).first->second;
}

HICON PictureBitmaps::icon(std::string_view id, bool twin)
{
    const form::PictureData& data = pictureData(id, twin);
    const std::string key = std::string(id) + (&data == &pictureData(id, false) ? "" : "@2x");
    if (auto found = m_icons.find(key); found != m_icons.end())
        return found->second;
    // An icon's colour bitmap keeps straight alpha; the mask is unused where alpha is given.
    void* bits = nullptr;
    HBITMAP colour = makeSection(data.width, data.height, &bits);
    auto* target = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < data.height; ++y)
        for (int x = 0; x < data.width; ++x) {
            std::uint32_t pixel = form::pixelAt(data, x, y);
            if (data.format == PixelFormat::Argb32Premultiplied && (pixel >> 24) != 0) {
                const std::uint32_t alpha = pixel >> 24;
                const auto channel = [&](int shift) {
                    return std::min<std::uint32_t>(255, ((pixel >> shift) & 0xFF) * 255 / alpha) << shift;
                };
                pixel = (alpha << 24) | channel(16) | channel(8) | channel(0);
            }
            target[y * data.width + x] = pixel;
        }
    GdiFlush();
    const std::vector<unsigned char> clearMask(std::size_t((data.width + 15) / 16 * 2 * data.height), 0);
    HBITMAP mask = CreateBitmap(data.width, data.height, 1, 1, clearMask.data()); // rows of whole words
    ICONINFO info{TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(colour);
    if (!icon)
        throw form::ToolkitError("картинка не читается: " + key);
    return m_icons.emplace(key, icon).first->second;
}

} // namespace form_win32
