// Pictures as plain pixels, decoded when the game is built and compiled in, found by their id.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace form {

// 32-bit pixels as words 0xAARRGGBB, one scan line after another.
enum class PixelFormat {
    Rgb32,               // alpha ignored: an opaque picture
    Argb32,              // straight alpha; 0 is a transparent pixel
    Argb32Premultiplied, // colour already multiplied by alpha
};

struct PictureData {
    int width = 0, height = 0; // pixels
    int bytesPerLine = 0;
    PixelFormat format = PixelFormat::Rgb32;
    const std::uint32_t* pixels = nullptr;
};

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
