// Pictures as plain pixels, decoded when the game is built and compiled in, found by their id.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace form {

// How a picture's pixels are held, one scan line after another: as 32-bit words 0xAARRGGBB, or
// as bytes that index a table of such words.
enum class PixelFormat {
    Rgb32,               // alpha ignored: an opaque picture
    Argb32,              // straight alpha; 0 is a transparent pixel
    Argb32Premultiplied, // colour already multiplied by alpha
    Indexed8,            // at most 256 colours: a byte a pixel, an index into `colours`
};

struct PictureData {
    int width = 0, height = 0; // pixels
    int bytesPerLine = 0;      // a multiple of 4 in every format
    PixelFormat format = PixelFormat::Rgb32;
    const void* pixels = nullptr;           // words, or bytes for Indexed8
    std::span<const std::uint32_t> colours; // Indexed8: 0xAARRGGBB, straight alpha; empty otherwise
};

// The pixel at column `x` of scan line `y` as 0xAARRGGBB, alpha as the format holds it (straight,
// or premultiplied for Argb32Premultiplied); Rgb32's alpha reads 0xFF. Both must lie inside the
// picture.
std::uint32_t pixelAt(const PictureData& picture, int x, int y);

// One picture of the game and, for screens of device pixel ratio 1.5 and more, its twin of
// twice the pixels each way, drawn over the same logical pixels.
struct CompiledPicture {
    std::string_view id; // what the layouts call it: "doroga"
    PictureData picture;
    const PictureData* twin = nullptr; // nullptr where the game holds none
};

using PictureTable = std::span<const CompiledPicture>;

// The picture of that id in `table`, or nullptr.
const CompiledPicture* findPicture(PictureTable table, std::string_view id);

} // namespace form
