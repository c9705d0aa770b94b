// The correction the page draws the road with: what it writes and reads back, steps that wrap,
// streams it must refuse, and the road itself, drawn here as the page's WebAssembly draws it,
// made equal to the desktop's compiled pixels.
#include "assets/compiled_pictures.h"
#include "assets/drawn_pictures.h"
#include "assets/picture_correction.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using assets::GreyPicture;

GreyPicture flat(int width, int height, std::uint8_t level)
{
    return {width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height), level)};
}

GreyPicture with(GreyPicture picture, std::initializer_list<std::pair<std::size_t, std::uint8_t>> levels)
{
    for (const auto& [pixel, level] : levels)
        picture.levels[pixel] = level;
    return picture;
}

// A case's words as a test's name: letters and digits, the rest underscores.
std::string caseName(const char* words)
{
    std::string name;
    for (; *words; ++words)
        name += std::isalnum(static_cast<unsigned char>(*words)) ? *words : '_';
    return name;
}

struct RoundTrip {
    const char* what;
    GreyPicture drawn;
    GreyPicture wanted;
};

class CorrectionRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(CorrectionRoundTrip, TurnsTheDrawingIntoTheWantedPicture)
{
    GreyPicture picture = GetParam().drawn;
    ASSERT_TRUE(assets::applyCorrection(picture, assets::correctionBetween(GetParam().drawn, GetParam().wanted)));
    EXPECT_EQ(picture, GetParam().wanted);
}

const GreyPicture grey = flat(7, 3, 100);

INSTANTIATE_TEST_SUITE_P(
    Pictures, CorrectionRoundTrip,
    testing::Values(RoundTrip{"nothing changed", grey, grey},
                    RoundTrip{"the first and the last pixel", grey, with(grey, {{0, 101}, {20, 99}})},
                    RoundTrip{"neighbours", grey, with(grey, {{8, 99}, {9, 101}, {10, 101}})},
                    RoundTrip{"steps that wrap past white and black", with(grey, {{3, 255}, {4, 0}}),
                              with(grey, {{3, 0}, {4, 255}})},
                    RoundTrip{"the largest steps, 128 up and down", with(grey, {{5, 0}, {6, 200}}),
                              with(grey, {{5, 128}, {6, 72}})},
                    RoundTrip{"one change after a long flat run", flat(5000, 2, 141),
                              with(flat(5000, 2, 141), {{9999, 142}})},
                    RoundTrip{"every pixel", flat(4, 2, 10), flat(4, 2, 13)}),
    [](const testing::TestParamInfo<RoundTrip>& info) { return caseName(info.param.what); });

// A correction for a 7 x 3 picture with pixels 2 and 9 one level up, then spoilt one way each.
struct Spoilt {
    const char* what;
    void (*spoil)(std::vector<std::uint8_t>& stream);
};

class SpoiltCorrection : public testing::TestWithParam<Spoilt> {};

TEST_P(SpoiltCorrection, IsRefusedAndLeavesThePictureAsItWas)
{
    std::vector<std::uint8_t> stream = assets::correctionBetween(grey, with(grey, {{2, 101}, {9, 101}}));
    GetParam().spoil(stream);
    GreyPicture picture = grey;
    EXPECT_FALSE(assets::applyCorrection(picture, stream));
    EXPECT_EQ(picture, grey);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, SpoiltCorrection,
    testing::Values(Spoilt{"shorter than its header", [](std::vector<std::uint8_t>& s) { s.resize(9); }},
                    Spoilt{"for another width", [](std::vector<std::uint8_t>& s) { s[0] = 8; }},
                    Spoilt{"for another height", [](std::vector<std::uint8_t>& s) { s[2] = 2; }},
                    Spoilt{"cut short", [](std::vector<std::uint8_t>& s) { s.pop_back(); }},
                    Spoilt{"with bytes beyond its end", [](std::vector<std::uint8_t>& s) { s.push_back(0); }},
                    Spoilt{"more pixels than the picture has", [](std::vector<std::uint8_t>& s) { s[6] = 22; }},
                    // One corrected pixel 23 pixels on: the quotient 2 ("110"), the remainder 7 ("111").
                    Spoilt{"a gap past the last pixel",
                           [](std::vector<std::uint8_t>& s) { s = {7, 0, 3, 0, 3, 0, 1, 0, 0, 0, 0xDC}; }},
                    Spoilt{"a quotient past the last pixel",
                           [](std::vector<std::uint8_t>& s) { s = {7, 0, 3, 0, 3, 0, 1, 0, 0, 0, 0xFF, 0xFF}; }},
                    Spoilt{"remainders wider than any gap", [](std::vector<std::uint8_t>& s) { s[4] = 25; }},
                    Spoilt{"steps wider than a level", [](std::vector<std::uint8_t>& s) { s[5] = 8; }}),
    [](const testing::TestParamInfo<Spoilt>& info) { return caseName(info.param.what); });

TEST(CorrectionBetween, RefusesPicturesOfTwoSizes)
{
    EXPECT_THROW(assets::correctionBetween(flat(4, 2, 0), flat(2, 4, 0)), std::invalid_argument);
}

// The road as the page gets it: drawn by the game's code compiled for the browser (32-bit sizes),
// corrected to the desktop's decoded JPEG pixels, at both scales.
TEST(DrawnRoad, ComesToTheCompiledPixelsWithItsCorrection)
{
    const form::CompiledPicture* road = form::findPicture(assets::compiledPictures(), "doroga");
    ASSERT_NE(road, nullptr);
    ASSERT_NE(road->twin, nullptr);
    for (const auto& [id, compiled] : {std::pair{"doroga", &road->picture}, std::pair{"doroga@2x", road->twin}}) {
        GreyPicture wanted{compiled->width, compiled->height, {}};
        for (int y = 0; y < compiled->height; ++y)
            for (int x = 0; x < compiled->width; ++x)
                wanted.levels.push_back(std::uint8_t(form::pixelAt(*compiled, x, y)));
        const std::optional<GreyPicture> drawn = assets::drawPicture(id);
        ASSERT_TRUE(drawn) << id;
        EXPECT_NE(*drawn, wanted) << id << ": the JPEG file changed nothing, so there is nothing to correct";
        EXPECT_EQ(assets::drawCorrected(id, assets::correctionBetween(*drawn, wanted)), wanted) << id;
    }
    EXPECT_FALSE(assets::drawPicture("blue_car"));
}

} // namespace
