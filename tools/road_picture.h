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

GreyPicture drawRoad();

// Baseline JFIF with three components; every pixel decodes to R = G = B.
void writeRoadJpeg(const GreyPicture &road, const std::string &path);
