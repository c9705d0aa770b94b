// A picture with an alpha channel, and its output as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> samples; // red, green, blue, alpha per pixel, row by row from the top

    std::uint8_t* pixel(int column, int row) { return &samples[static_cast<std::size_t>((row * width + column) * 4)]; }
    const std::uint8_t* pixel(int column, int row) const
    {
        return &samples[static_cast<std::size_t>((row * width + column) * 4)];
    }
};

// 8 bits per sample, straight (not premultiplied) alpha, no time stamp: the same picture always
// gives the same bytes.
void writePng(const RgbaPicture& picture, const std::string& path);
