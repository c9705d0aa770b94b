// The race and rules windows planned at every scale a screen commonly has: what the race promises
// at 96 dpi (lines over the cars, the worked positions, nothing overlapping) holds at all of them.
#include "assets/compiled_pictures.h"
#include "form/toolkit_error.h"
#include "form/window_plan.h"
#include "race/race_window.h"
#include "rules/rules_window.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using form::DeviceScale;
using form::Rect;
using form::WindowPlan;

// 96, 120, 144, 168 and 192 dpi; Qt's scale factors 1, 1.25, 1.5, 1.75 and 2 are the same.
constexpr std::array<int, 5> dpis{96, 120, 144, 168, 192};

int right(const Rect& box)
{
    return box.x + box.width; // the first column past it
}
int bottom(const Rect& box)
{
    return box.y + box.height;
}
bool overlap(const Rect& first, const Rect& second)
{
    return first.x < right(second) && second.x < right(first) && first.y < bottom(second) && second.y < bottom(first);
}

class WindowPlanTest : public ::testing::TestWithParam<int> {
protected:
    DeviceScale scale() const { return DeviceScale::ofDpi(GetParam()); }
    WindowPlan race() const { return form::planWindow(race::raceWindowLayout(), assets::compiledPictures(), scale()); }
    WindowPlan rules() const
    {
        return form::planWindow(rules::rulesWindowLayout(), assets::compiledPictures(), scale());
    }
    // The device column of a logical one: 96 px at 1.5 is 144.
    int device(double logicalPixels) const { return form::devicePixels(logicalPixels, scale()); }
};

TEST_P(WindowPlanTest, picturesComeFromTheirTwinsAboveScaleOneAndAreNeverStretchedUp)
{
    const WindowPlan plan = race();
    for (const form::ControlPlan& control : plan.controls) {
        if (!control.picture)
            continue;
        SCOPED_TRACE(std::string(control.layout->name));
        const form::PicturePlan& picture = *control.picture;
        EXPECT_EQ(picture.fromTwin, GetParam() > 96);
        EXPECT_GE(picture.source->width, picture.device.width);
        EXPECT_GE(picture.source->height, picture.device.height);
        // At 96 and 192 dpi a picture is drawn pixel for pixel; in between it is shrunk.
        EXPECT_EQ(picture.rescaled(), GetParam() != 96 && GetParam() != 192);
        EXPECT_EQ(control.box.width, picture.device.width);
    }
}

TEST_P(WindowPlanTest, bothLinesCrossTheWholeClientAreaCentredOnTheirPlace)
{
    const WindowPlan plan = race();
    for (const auto& [name, logicalColumn] : {std::pair{"Line1", 96}, std::pair{"Line2", 536}}) {
        SCOPED_TRACE(name);
        const Rect stroke = plan.control(name).box;
        EXPECT_EQ(stroke.width, device(3));
        EXPECT_LE(stroke.y, 0);
        EXPECT_GE(bottom(stroke), plan.client.height);
        EXPECT_EQ(stroke.x + stroke.width / 2, device(logicalColumn));
    }
}

// A car's front against the lines and the window's edge after n releases of its key, as the
// players see it at 96 dpi; front and rear are the car picture's last and first columns.
struct WorkedPosition {
    int releases;
    enum Place { BeforeStart, PastStart, RearOnStart, BeforeFinish, PastFinish, Inside, CutOff, Visible, Gone } place;
};

constexpr std::array<WorkedPosition, 11> workedPositions{{
    {0, WorkedPosition::BeforeStart},
    {1, WorkedPosition::PastStart},
    {24, WorkedPosition::RearOnStart},
    {132, WorkedPosition::BeforeFinish},
    {133, WorkedPosition::PastFinish},
    {156, WorkedPosition::PastFinish},
    {167, WorkedPosition::Inside},
    {168, WorkedPosition::CutOff},
    {190, WorkedPosition::Visible},
    {191, WorkedPosition::Gone},
    {1000, WorkedPosition::Gone},
}};

TEST_P(WindowPlanTest, theWorkedPositionsHoldOnTheScreen)
{
    const WindowPlan plan = race();
    const Rect start = plan.control("Line1").box;
    const Rect finish = plan.control("Line2").box;
    for (const char* car : {"Image1", "Image2"}) {
        const form::ControlPlan& picture = plan.control(car);
        for (const WorkedPosition& position : workedPositions) {
            SCOPED_TRACE(std::string(car) + " after " + std::to_string(position.releases) + " releases");
            const Rect box = picture.pictureBox(float(240 + 50 * position.releases), scale());
            const int front = right(box) - 1;
            switch (position.place) {
            case WorkedPosition::BeforeStart: EXPECT_LT(front, start.x); break;
            case WorkedPosition::PastStart: EXPECT_GE(front, start.x + start.width / 2); break;
            case WorkedPosition::RearOnStart: EXPECT_TRUE(box.x >= start.x && box.x < right(start)); break;
            case WorkedPosition::BeforeFinish: EXPECT_LT(front, finish.x); break;
            case WorkedPosition::PastFinish: EXPECT_GE(front, finish.x + finish.width / 2); break;
            case WorkedPosition::Inside: EXPECT_LT(front, plan.client.width); break;
            case WorkedPosition::CutOff:
                EXPECT_GE(front, plan.client.width);
                EXPECT_LT(box.x, plan.client.width);
                break;
            case WorkedPosition::Visible: EXPECT_LT(box.x, plan.client.width); break;
            case WorkedPosition::Gone: EXPECT_GE(box.x, plan.client.width); break;
            }
        }
    }
}

TEST_P(WindowPlanTest, aMovedCarStandsWhereItsTwipsPutItAtTheScale)
{
    const WindowPlan plan = race();
    const form::ControlPlan& car = plan.control("Image1");
    for (int releases = 0; releases <= 200; ++releases) {
        const int column = car.pictureBox(float(240 + 50 * releases), scale()).x;
        // Never further off than half a pixel from where the exact twips would put it, so no step
        // is lost to rounding twice (through a whole logical pixel first).
        EXPECT_LE(std::abs(column - (16 + releases * 10.0 / 3) * scale().factor), 0.5) << releases << " releases";
    }
}

TEST_P(WindowPlanTest, theRaceWindowsControlsOverlapOnlyWhereTheRaceMeansThemTo)
{
    const WindowPlan plan = race();
    const Rect road = plan.control("doroga").box;
    const Rect start = plan.control("Line1").box;
    const Rect finish = plan.control("Line2").box;
    const Rect startLabel = plan.control("Label1").box;
    const Rect finishLabel = plan.control("Label2").box;
    const Rect credit = plan.control("Frame1").box;
    // The start line lies over the right end of the start label's box, and no further.
    EXPECT_TRUE(overlap(start, startLabel));
    EXPECT_LT(start.x, right(startLabel));
    EXPECT_GE(right(start), right(startLabel));
    // The finish label and the credit frame stand clear of the lines; labels and frame lie under the road.
    EXPECT_LT(right(finish), finishLabel.x);
    EXPECT_LT(right(start), credit.x);
    EXPECT_LT(right(credit), finish.x);
    for (const Rect& below : {startLabel, finishLabel, credit})
        EXPECT_LT(bottom(road), below.y);
    // The road's last column lies past the client area's right edge.
    EXPECT_GT(right(road), plan.client.width);
    EXPECT_FALSE(overlap(plan.control("Image1").box, plan.control("Image2").box));
}

TEST_P(WindowPlanTest, theRulesWindowsLabelsLieInsideTheirFramesAndNothingElseOverlaps)
{
    const WindowPlan plan = rules();
    for (const auto& [label, frame] : {std::pair{"Label2", "Frame1"}, std::pair{"Label3", "Frame2"}}) {
        SCOPED_TRACE(label);
        const Rect inner = plan.control(label).box, outer = plan.control(frame).box;
        EXPECT_EQ(plan.control(label).parentOrigin, (form::Point{outer.x, outer.y}));
        EXPECT_TRUE(inner.x > outer.x && inner.y > outer.y && right(inner) < right(outer)
                    && bottom(inner) < bottom(outer));
    }
    for (const char* first : {"Label1", "Frame1", "Frame2", "Command1"})
        for (const char* second : {"Label1", "Frame1", "Frame2", "Command1"})
            if (std::string_view(first) < second) {
                EXPECT_FALSE(overlap(plan.control(first).box, plan.control(second).box)) << first << " and " << second;
            }
    const Rect button = plan.control("Command1").box;
    EXPECT_LE(right(button), plan.client.width);
    EXPECT_LE(bottom(button), plan.client.height);
}

TEST_P(WindowPlanTest, fontsGrowWithTheScreen)
{
    const WindowPlan plan = race();
    EXPECT_EQ(plan.control("Label1").fontPixels, device(27)); // 20.25 pt
    EXPECT_EQ(plan.control("Label2").fontPixels, device(24)); // 18 pt
    EXPECT_EQ(plan.control("Frame1").fontPixels, device(12)); // the window's 9 pt
}

INSTANTIATE_TEST_SUITE_P(EveryCommonDpi, WindowPlanTest, ::testing::ValuesIn(dpis),
                         [](const auto& info) { return std::to_string(info.param) + "dpi"; });

TEST(WindowPlan, aPictureTheGameLacksIsAToolkitErrorNamingIt)
{
    constexpr std::array<form::ControlLayout, 1> controls{
        {{.name = "Image9", .kind = form::ControlKind::Picture, .width = 15, .height = 15, .picture = "no_such"}}};
    const form::WindowLayout layout{.name = "Form9", .clientWidth = 150, .clientHeight = 150, .controls = controls};
    try {
        form::planWindow(layout, assets::compiledPictures(), {});
        FAIL() << "planned a window with a missing picture";
    } catch (const form::ToolkitError& error) {
        EXPECT_NE(std::string(error.what()).find("no_such"), std::string::npos) << error.what();
    }
}

TEST(WindowPlan, aLeftCoordinateThatIsNoNumberHasNoColumn)
{
    EXPECT_FALSE(std::isfinite(form::pictureColumn(std::nanf(""), DeviceScale::ofDpi(144))));
    EXPECT_FALSE(std::isfinite(form::pictureColumn(INFINITY, {})));
}

} // namespace
