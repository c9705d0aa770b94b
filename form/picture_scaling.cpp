// Area-weighted rescaling of a picture, one axis after the other, in exact integers.
#include "form/picture_scaling.h"

#include <algorithm>
#include <array>

namespace form {
namespace {

using Channels = std::array<std::uint64_t, 4>; // alpha, then red, green and blue times alpha

// How much of each source pixel falls into each target pixel along one axis. A target pixel t
// covers the source from t * from / to to (t + 1) * from / to; counted in units of 1 / to of a
// source pixel, every overlap is a whole number and a target pixel's overlaps add up to `from`.
struct Overlap {
    int source;
    std::uint64_t weight;
};

std::vector<std::vector<Overlap>> overlaps(int from, int to)
{
    std::vector<std::vector<Overlap>> table(std::size_t(std::max(to, 0)));
    for (int target = 0; target < to; ++target) {
        const std::int64_t start = std::int64_t(target) * from, end = start + from;
        for (std::int64_t source = start / to; source < from && source * to < end; ++source) {
            const std::int64_t overlap = std::min(end, (source + 1) * to) - std::max(start, source * to);
            if (overlap > 0)
                table[std::size_t(target)].push_back({int(source), std::uint64_t(overlap)});
        }
    }
    return table;
}

// A source pixel premultiplied at full precision: each colour times alpha, up to 255 * 255;
// alpha times 255 so that all four channels share that scale.
Channels premultipliedChannels(const PictureData& source, int x, int y)
{
    const std::uint32_t pixel = pixelAt(source, x, y);
    const std::uint64_t alpha = pixel >> 24;
    const std::uint64_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
    if (source.format == PixelFormat::Argb32Premultiplied)
        return {alpha * 255, red * 255, green * 255, blue * 255};
    return {alpha * 255, red * alpha, green * alpha, blue * alpha};
}

std::uint32_t rounded(std::uint64_t sum, std::uint64_t whole)
{
    return std::uint32_t(std::min<std::uint64_t>(255, (sum + whole / 2) / whole));
}

} // namespace

ScaledPicture scaledPicture(const PictureData& source, Size size)
{
    ScaledPicture scaled{.width = size.width, .height = size.height, .pixels = {}};
    if (size.width <= 0 || size.height <= 0 || source.width <= 0 || source.height <= 0)
        return {};
    const auto columns = overlaps(source.width, size.width);
    const auto rows = overlaps(source.height, size.height);
    // Along each source line first, kept unrounded: a sum of weights `source.width` each.
    std::vector<Channels> across(std::size_t(size.width) * std::size_t(source.height));
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            Channels sum{};
            for (const Overlap& part : columns[std::size_t(x)]) {
                const Channels pixel = premultipliedChannels(source, part.source, y);
                for (std::size_t channel = 0; channel < 4; ++channel)
                    sum[channel] += pixel[channel] * part.weight;
            }
            across[std::size_t(y) * std::size_t(size.width) + std::size_t(x)] = sum;
        }
    // Then down each column, rounding once at the end.
    const std::uint64_t whole = std::uint64_t(source.width) * std::uint64_t(source.height) * 255;
    scaled.pixels.resize(std::size_t(size.width) * std::size_t(size.height));
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            Channels sum{};
            for (const Overlap& part : rows[std::size_t(y)])
                for (std::size_t channel = 0; channel < 4; ++channel)
                    sum[channel] += across[std::size_t(part.source) * std::size_t(size.width) + std::size_t(x)][channel]
                                    * part.weight;
            const std::uint32_t alpha = rounded(sum[0], whole);
            // A colour never exceeds its alpha once premultiplied, whatever the rounding did.
            const auto colour = [&](std::size_t channel) { return std::min(alpha, rounded(sum[channel], whole)); };
            scaled.pixels[std::size_t(y) * std::size_t(size.width) + std::size_t(x)] =
                alpha << 24 | colour(1) << 16 | colour(2) << 8 | colour(3);
        }
    return scaled;
}

} // namespace form
