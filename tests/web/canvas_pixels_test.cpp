// The bytes the page's canvas gets for a picture: the colour order ImageData wants, straight
// alpha, transparent pixels transparent, and the twin chosen and shrunk by the plan.
#include "assets/compiled_pictures.h"
#include "form/picture_scaling.h"
#include "form/web/canvas_pixels.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

std::array<std::uint8_t, 4> bytesAt(const std::vector<std::uint8_t>& bytes, int width, int x, int y)
{
    const std::size_t at = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    return {bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
}

TEST(CanvasPixels, PremultipliedWordsBecomeStraightRgbaBytes)
{
    // 0xAARRGGBB premultiplied: opaque orange, half-transparent red, a quarter of blue, nothing.
    const std::uint32_t words[] = {0xFFFF8000u, 0x80400000u, 0x40000020u, 0x00000000u};
    const form::PictureData picture{.width = 2, .height = 2, .bytesPerLine = 8,
                                    .format = form::PixelFormat::Argb32Premultiplied, .pixels = words};
    const form::PicturePlan plan{.source = &picture, .fromTwin = false, .device = {2, 2}};
    const std::vector<std::uint8_t> bytes = form_web::canvasPixels(plan);
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(bytesAt(bytes, 2, 0, 0), (std::array<std::uint8_t, 4>{255, 128, 0, 255}));
    EXPECT_EQ(bytesAt(bytes, 2, 1, 0), (std::array<std::uint8_t, 4>{128, 0, 0, 128}));
    EXPECT_EQ(bytesAt(bytes, 2, 0, 1), (std::array<std::uint8_t, 4>{0, 0, 128, 64}));
    EXPECT_EQ(bytesAt(bytes, 2, 1, 1), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
}

TEST(CanvasPixels, CarsTransparentWhereTheirPicturesAreAndTheirOwnColoursElsewhere)
{
    const form::CompiledPicture* car = form::findPicture(assets::compiledPictures(), "blue_car");
    ASSERT_NE(car, nullptr);
    const form::PicturePlan plan = form::planPicture(*car, {1});
    const std::vector<std::uint8_t> bytes = form_web::canvasPixels(plan);
    ASSERT_EQ(bytes.size(), std::size_t(car->picture.width * car->picture.height * 4));
    for (int y = 0; y < car->picture.height; ++y)
        for (int x = 0; x < car->picture.width; ++x) {
            const std::uint32_t pixel = form::pixelAt(car->picture, x, y);
            const std::array<std::uint8_t, 4> expected =
                pixel >> 24 == 0 ? std::array<std::uint8_t, 4>{0, 0, 0, 0}
                                 : std::array<std::uint8_t, 4>{std::uint8_t(pixel >> 16), std::uint8_t(pixel >> 8),
                                                               std::uint8_t(pixel), std::uint8_t(pixel >> 24)};
            ASSERT_EQ(bytesAt(bytes, car->picture.width, x, y), expected) << x << ", " << y;
        }
}

struct ScaleCase {
    double scale;
    bool rescaled; // drawn at a size other than its source's
};

class CanvasPixelsAtScale : public testing::TestWithParam<ScaleCase> {};

// Above scale 1 the road comes from its twin: at 2 as it is, at 1.5 shrunk smoothly; the bytes
// are the shrink's, colour for colour.
TEST_P(CanvasPixelsAtScale, TheRoadIsTheShrunkTwinsPixels)
{
    const form::CompiledPicture* road = form::findPicture(assets::compiledPictures(), "doroga");
    ASSERT_NE(road, nullptr);
    const form::PicturePlan plan = form::planPicture(*road, {GetParam().scale});
    ASSERT_TRUE(plan.fromTwin);
    ASSERT_EQ(plan.rescaled(), GetParam().rescaled);
    const std::vector<std::uint8_t> bytes = form_web::canvasPixels(plan);
    const form::ScaledPicture shrunk = form::scaledPicture(*plan.source, plan.device);
    ASSERT_EQ(bytes.size(), shrunk.pixels.size() * 4);
    for (int y = 0; y < plan.device.height; y += 7)
        for (int x = 0; x < plan.device.width; x += 5) {
            const std::uint32_t pixel = shrunk.pixels[std::size_t(y) * std::size_t(plan.device.width) + std::size_t(x)];
            const std::array<std::uint8_t, 4> expected{std::uint8_t(pixel >> 16), std::uint8_t(pixel >> 8),
                                                       std::uint8_t(pixel), 255};
            ASSERT_EQ(bytesAt(bytes, plan.device.width, x, y), expected) << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Scales, CanvasPixelsAtScale, testing::Values(ScaleCase{2, false}, ScaleCase{1.5, true}));

} // namespace
