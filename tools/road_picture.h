// The road: a grey two-lane road seen from above with a dashed centre line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GreyPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> levels; // grey level per pixel, row by row from the top
};

// 652 x 198 px at scale 1; `scale` times that each way at a higher scale.
GreyPicture drawRoad(int scale);

// Baseline JFIF with three components; every pixel decodes to R = G = B.
void writeRoadJpeg(const GreyPicture& road, const std::string& path);
