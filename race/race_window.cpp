// The race window's layout. Controls are listed back to front: the road first, the cars
// on it, then the labels, the lines over the cars, and the credit frame on top.
#include "race/race_window.h"

#include "form/window.h"
#include "race/car_position_value.h"
#include "race/race_announcements.h"
#include "race/race_geometry.h"

#include <array>
#include <string>

namespace race {
namespace {

using form::ControlKind;
using race_logic::Car;
using namespace race::geometry;

constexpr form::FontSetting startFont{.family = "Trebuchet MS", .hundredthsOfPoint = 2025, .weight = 700};
constexpr form::FontSetting finishFont{.family = "Trebuchet MS", .hundredthsOfPoint = 1800, .weight = 700};

constexpr form::Colour pureRed{0x000000FF};
constexpr form::Colour pureBlue{0x00FF0000};

// Twips, 15 to the pixel at 96 dpi.
// The table keeps one control to a line or two, as it reads.
// clang-format off
constexpr std::array<form::ControlLayout, 8> raceControls{{
    {.name = "doroga", .kind = ControlKind::Picture, .left = 0, .top = 0, .width = 9780, .height = 2970,
     .picture = "doroga", .accessibleName = "Дорога"},
    {.name = "Image2", .kind = ControlKind::Picture, .left = carStartLeft, .top = 360, .width = carWidth,
     .height = 630, .picture = "red_car", .accessibleName = "Красная машина", .accessibleValue = carPositionValue},
    {.name = "Image1", .kind = ControlKind::Picture, .left = carStartLeft, .top = 1920, .width = carWidth,
     .height = 630, .picture = "blue_car", .accessibleName = "Синяя машина", .accessibleValue = carPositionValue},
    {.name = "Label1", .kind = ControlKind::Label, .left = 0, .top = 3000, .width = 1455, .height = 495,
     .text = "СТАРТ", .textColour = pureRed, .font = &startFont},
    // The lines reach 45 twips below the client area, so they cross its whole height.
    {.name = "Line1", .kind = ControlKind::Line, .x1 = startLineX, .y1 = 3600, .x2 = startLineX, .y2 = 0,
     .lineWidth = 3, .accessibleName = "Линия старта"},
    {.name = "Line2", .kind = ControlKind::Line, .x1 = finishLineX, .y1 = 3600, .x2 = finishLineX, .y2 = 0,
     .lineWidth = 3, .accessibleName = "Линия финиша"},
    {.name = "Label2", .kind = ControlKind::Label, .left = 8160, .top = 3000, .width = 1575, .height = 495,
     .text = "ФИНИШ", .textColour = pureBlue, .font = &finishFont},
    {.name = "Frame1", .kind = ControlKind::Frame, .left = 1560, .top = 3120, .width = 6375, .height = 375,
     .text = "", .accessibleName = "Рамка"},
}};
// clang-format on

struct CarControl {
    Car car;
    std::string_view control;
};

// The cars that the key bindings move, and the pictures that show them.
constexpr std::array<CarControl, 2> carControls{{
    {Car::Blue, "Image1"}, // lower lane
    {Car::Red, "Image2"},  // upper lane
}};

// Read from the car pictures themselves, where the positions live.
std::string raceWindowSummary(form::Window& window)
{
    return raceSummary(
        {.red = window.picture(carControl(Car::Red)).left(), .blue = window.picture(carControl(Car::Blue)).left()});
}

constexpr form::WindowLayout raceWindow{
    .name = "Form1",
    .title = "Form1",
    .clientWidth = 9765,
    .clientHeight = 3555,
    .icon = "race_window",
    .controls = raceControls,
    .accessibleDescription = "Гонка",
    .accessibleSummary = raceWindowSummary,
};

} // namespace

const form::WindowLayout& raceWindowLayout()
{
    return raceWindow;
}

std::string_view carControl(Car car)
{
    for (const CarControl& entry : carControls)
        if (entry.car == car)
            return entry.control;
    return {};
}

} // namespace race
