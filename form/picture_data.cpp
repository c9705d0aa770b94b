// Finding a compiled-in picture by its id.
#include "form/picture_data.h"

#include <cstring>

namespace form {

std::uint32_t pixelAt(const PictureData& picture, int x, int y)
{
    const auto* line =
        static_cast<const unsigned char*>(picture.pixels) + std::size_t(y) * std::size_t(picture.bytesPerLine);
    if (picture.format == PixelFormat::Indexed8)
        return picture.colours[line[x]];
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, line + std::size_t(x) * 4, 4);
    return picture.format == PixelFormat::Rgb32 ? (pixel | 0xFF000000u) : pixel;
}

const CompiledPicture* findPicture(PictureTable table, std::string_view id)
{
    for (const CompiledPicture& picture : table)
        if (picture.id == id)
            return &picture;
    return nullptr;
}

} // namespace form
