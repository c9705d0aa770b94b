// The rules window's layout and the switching between the two windows. Controls are
// listed back to front; none of them overlap.
#include "rules/rules_window.h"

#include <array>

namespace rules {
namespace {

using form::ControlKind;

constexpr form::FontSetting titleFont{.family = "Trebuchet MS", .hundredthsOfPoint = 1425, .weight = 700};

// Twips; the labels' places are relative to their frames.
// The table keeps one control to a line or two, as it reads.
// clang-format off
constexpr std::array<form::ControlLayout, 6> rulesControls{{
    {.name = "Label1", .kind = ControlKind::Label, .left = 1800, .top = 120, .width = 2775, .height = 375,
     .text = "Gravlan  ZARI", .font = &titleFont, .tabIndex = 0},
    {.name = "Frame1", .kind = ControlKind::Frame, .left = 240, .top = 600, .width = 5895, .height = 855,
     .text = "Управление", .tabIndex = 1},
    // The text pairs A with red and K with blue; the keys do the opposite, and both stand.
    {.name = "Label2", .kind = ControlKind::Label, .parent = "Frame1", .left = 120, .top = 240, .width = 5535,
     .height = 495,
     .text = "Для управления красным авто, жмите на латинскую \"A\". Для управления синим авто жмите латинскую \"K\"",
     .tabIndex = 2},
    {.name = "Frame2", .kind = ControlKind::Frame, .left = 240, .top = 1800, .width = 5895, .height = 855,
     .text = "Правила игры", .tabIndex = 3},
    {.name = "Label3", .kind = ControlKind::Label, .parent = "Frame2", .left = 120, .top = 240, .width = 5535,
     .height = 495, .text = "Чтобы победить соперника Вам нужно как можно чаще нажимать на свою кнопку",
     .tabIndex = 4},
    {.name = returnButton, .kind = ControlKind::PushButton, .left = 4320, .top = 4080, .width = 1935, .height = 375,
     .text = "Возвратиться к игре", .tabIndex = 5},
}};
// clang-format on

constexpr form::WindowLayout rulesLayout{
    .name = "Form2",
    .title = "Form2",
    .clientWidth = 6480,
    .clientHeight = 4620,
    .controls = rulesControls,
    .accessibleDescription = "Правила",
};

} // namespace

const form::WindowLayout& rulesWindowLayout()
{
    return rulesLayout;
}

void showRules(form::Window& raceWindow, form::Window& rulesWindow)
{
    raceWindow.hide();
    rulesWindow.showActive(); // the button takes the focus
}

void returnToRace(form::Window& raceWindow, form::Window& rulesWindow)
{
    raceWindow.showActive();
    rulesWindow.hide();
}

} // namespace rules
