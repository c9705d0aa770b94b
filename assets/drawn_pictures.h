// The pictures the game's own code draws: the road, pixel by pixel. The generator writes its
// files from this drawing, and the web page draws it too rather than fetching it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace assets {

struct GreyPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> levels; // grey level per pixel, row by row from the top

    friend bool operator==(const GreyPicture&, const GreyPicture&) = default;
};

// 652 x 198 px at scale 1; `scale` times that each way at a higher scale.
GreyPicture drawRoad(int scale);

// The drawing behind a picture id of the table ("doroga", its twin "doroga@2x"), or nullopt
// for a picture the game's code does not draw.
std::optional<GreyPicture> drawPicture(std::string_view id);

// The drawing of `id` made exact by `correction` (picture_correction.h): the compiled picture's
// grey levels, or nullopt where there is no such drawing or the correction does not fit it.
std::optional<GreyPicture> drawCorrected(std::string_view id, std::span<const std::uint8_t> correction);

} // namespace assets
