// A palette picture: what the GIF and icon writers take in.
#pragma once

#include <cstdint>
#include <vector>

struct PaletteColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend constexpr bool operator==(const PaletteColour&, const PaletteColour&) = default;
};

struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // palette indices, row by row from the top
    std::vector<PaletteColour> palette;
    int transparentIndex = -1; // -1: every pixel is opaque

    std::uint8_t& at(int column, int row) { return pixels[static_cast<std::size_t>(row * width + column)]; }
    std::uint8_t at(int column, int row) const { return pixels[static_cast<std::size_t>(row * width + column)]; }
};
