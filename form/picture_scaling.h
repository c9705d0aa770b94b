// A picture drawn at a size other than its own, worked out the same way for every toolkit.
#pragma once

#include "form/geometry.h"
#include "form/picture_data.h"

#include <cstdint>
#include <vector>

namespace form {

struct ScaledPicture {
    int width = 0, height = 0;         // pixels
    std::vector<std::uint32_t> pixels; // 0xAARRGGBB premultiplied, one line after another
};

// `source` at `size`: each pixel the average of the area of the source it covers, weighed by how
// much of each source pixel lies in it, so that a twin shrunk to 1.25 or 1.5 keeps smooth edges.
// Transparent pixels count as such: colours are averaged premultiplied, and a half-covered edge
// pixel comes out half transparent. Exact integer arithmetic: every toolkit gets the same bytes.
ScaledPicture scaledPicture(const PictureData& source, Size size);

} // namespace form
