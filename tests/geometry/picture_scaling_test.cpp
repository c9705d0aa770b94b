// Pictures shrunk to a screen's size: small pictures whose every output pixel is known, and the
// game's own twins, whose opacity and colours must survive the shrinking.
#include "assets/compiled_pictures.h"
#include "form/picture_scaling.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using form::PictureData;
using form::PixelFormat;

PictureData argb(const std::uint32_t* pixels, int width, int height)
{
    return {.width = width,
            .height = height,
            .bytesPerLine = width * 4,
            .format = PixelFormat::Argb32,
            .pixels = pixels,
            .colours = {}};
}

struct KnownCase {
    const char* what;
    std::array<std::uint32_t, 4> source; // 0xAARRGGBB, straight alpha
    int width, height;                   // of the source
    form::Size size;
    std::array<std::uint32_t, 2> expected; // premultiplied
};

const KnownCase knownCases[] = {
    {"the same size, premultiplied", {0x80FF0000, 0xFF00FF00, 0, 0}, 2, 1, {2, 1}, {0x80800000, 0xFF00FF00}},
    {"halved across", {0xFFFF0000, 0xFF0000FF, 0, 0}, 2, 1, {1, 1}, {0xFF800080, 0}},
    {"halved down", {0xFFFFFFFF, 0xFF000000, 0, 0}, 1, 2, {1, 1}, {0xFF808080, 0}},
    // Transparent pixels lend no colour: half of an opaque red is a half-transparent red.
    {"an edge against transparency", {0xFFFF0000, 0x00FFFFFF, 0, 0}, 2, 1, {1, 1}, {0x80800000, 0}},
    {"four into one", {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, 2, 2, {1, 1}, {0xFFBFBFBF, 0}},
    // Three pixels into two: each target takes one and a half source pixels.
    {"three into two", {0xFF000000, 0xFFFFFFFF, 0xFF000000, 0}, 3, 1, {2, 1}, {0xFF555555, 0xFF555555}},
};

TEST(PictureScaling, everyPixelOfSmallKnownPictures)
{
    for (const KnownCase& known : knownCases) {
        SCOPED_TRACE(known.what);
        const form::ScaledPicture scaled =
            form::scaledPicture(argb(known.source.data(), known.width, known.height), known.size);
        ASSERT_EQ(scaled.pixels.size(), std::size_t(known.size.width * known.size.height));
        for (std::size_t index = 0; index < scaled.pixels.size(); ++index)
            EXPECT_EQ(scaled.pixels[index], known.expected[index]) << std::hex << "pixel " << index;
    }
}

TEST(PictureScaling, anEmptySizeGivesNoPixels)
{
    const std::uint32_t pixel = 0xFFFFFFFF;
    EXPECT_TRUE(form::scaledPicture(argb(&pixel, 1, 1), {0, 3}).pixels.empty());
}

// A twin shrunk to 1.25, 1.5 and 1.75 of the picture: as much of it is opaque as before (by
// area), and where the picture is wholly opaque it keeps its colours.
TEST(PictureScaling, theGamesTwinsKeepTheirOpacityAndColours)
{
    for (const form::CompiledPicture& picture : assets::compiledPictures()) {
        if (!picture.twin)
            continue;
        for (const double scale : {1.25, 1.5, 1.75}) {
            SCOPED_TRACE(std::string(picture.id) + " at " + std::to_string(scale));
            const PictureData& twin = *picture.twin;
            const form::Size size{int(picture.picture.width * scale + 0.5), int(picture.picture.height * scale + 0.5)};
            const form::ScaledPicture scaled = form::scaledPicture(twin, size);
            double twinOpacity = 0, scaledOpacity = 0;
            for (int y = 0; y < twin.height; ++y)
                for (int x = 0; x < twin.width; ++x)
                    twinOpacity += form::pixelAt(twin, x, y) >> 24;
            for (const std::uint32_t pixel : scaled.pixels)
                scaledOpacity += pixel >> 24;
            const double areaRatio = double(twin.width) * twin.height / (double(size.width) * size.height);
            EXPECT_NEAR(scaledOpacity * areaRatio / twinOpacity, 1.0, 0.002);
            // The middle of each output pixel's area, in the twin: an opaque output pixel there
            // is near that twin pixel's colour (the pictures have no hard one-pixel detail).
            int compared = 0, far = 0;
            for (int y = 0; y < size.height; ++y)
                for (int x = 0; x < size.width; ++x) {
                    const std::uint32_t out = scaled.pixels[std::size_t(y * size.width + x)];
                    const std::uint32_t in = form::pixelAt(twin, (2 * x + 1) * twin.width / (2 * size.width),
                                                           (2 * y + 1) * twin.height / (2 * size.height));
                    if (out >> 24 != 0xFF || in >> 24 != 0xFF)
                        continue;
                    ++compared;
                    for (const int shift : {16, 8, 0})
                        if (std::abs(int((out >> shift) & 0xFF) - int((in >> shift) & 0xFF)) > 64) {
                            ++far;
                            break;
                        }
                }
            EXPECT_GT(compared, 0);
            EXPECT_LT(far, compared / 20) << far << " of " << compared << " opaque pixels changed colour";
        }
    }
}

} // namespace
