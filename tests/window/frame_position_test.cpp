// Where a new window's frame goes in the screen's available area.
#include "form/frame_position.h"

#include <gtest/gtest.h>

namespace {

// One row of the table below. The first list is the available area as left, top, width and height,
// the second the frame's size, the third the expected top-left corner.
struct Placement {
    // Becomes the test's name, so it has to be unique and hold only letters, digits and
    // underscores.
    const char* what;
    form::Rect available;
    form::Size frame;
    form::Point corner;
};

class FramePosition : public testing::TestWithParam<Placement> {};

TEST_P(FramePosition, PlacesTheFrame)
{
    // The axes are placed apart: 738 - 283 leaves 455, half of it rounded down is 227, and the
    // area's top of 30 makes that 257.
    const form::Point corner = form::framePosition(GetParam().available, GetParam().frame);
    EXPECT_EQ(corner.x, GetParam().corner.x);
    EXPECT_EQ(corner.y, GetParam().corner.y);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Frames, FramePosition, testing::Values(
    Placement{"fits_centred", {0, 0, 1024, 768}, {653, 283}, {185, 242}},
    Placement{"fits_beside_a_panel_centred_in_what_is_left", {0, 30, 1024, 738}, {653, 283}, {185, 257}},
    Placement{"exactly_as_wide_at_the_edge", {0, 0, 1024, 768}, {1024, 283}, {0, 242}},
    // Scale 2 on a 1280 x 1024 screen.
    Placement{"wider_at_the_left_edge_centred_from_top_to_bottom", {0, 0, 640, 512}, {652, 268}, {0, 122}},
    Placement{"taller_at_the_top_edge_centred_across", {0, 0, 1024, 400}, {653, 560}, {185, 0}},
    Placement{"larger_both_ways_at_the_areas_top_left_corner", {50, 30, 600, 400}, {700, 500}, {50, 30}}),
    [](const testing::TestParamInfo<Placement>& info) { return std::string(info.param.what); });
// clang-format on

} // namespace
