// Which control of a layout has the focus when its window is shown: the focusable control with
// the lowest tab index, whatever the order of the table.
#include "form/layout_queries.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace {

using form::ControlKind;

struct FocusCase {
    const char* what;
    std::array<form::ControlLayout, 3> controls;
    std::string_view first; // empty: no control takes the focus
};

class FirstFocus : public testing::TestWithParam<FocusCase> {};

TEST_P(FirstFocus, IsTheFocusableControlWithTheLowestTabIndex)
{
    const form::WindowLayout layout{.name = "Form9", .controls = GetParam().controls};
    const form::ControlLayout* first = form::firstFocus(layout);
    if (GetParam().first.empty()) {
        EXPECT_EQ(first, nullptr);
        return;
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, GetParam().first);
}

constexpr form::ControlLayout button(std::string_view name, int tabIndex)
{
    return {.name = name, .kind = ControlKind::PushButton, .tabIndex = tabIndex};
}
constexpr form::ControlLayout label(std::string_view name, int tabIndex)
{
    return {.name = name, .kind = ControlKind::Label, .tabIndex = tabIndex};
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Layouts, FirstFocus, testing::Values(
    FocusCase{"lower_index_listed_first", {button("Command1", 1), button("Command2", 2), label("Label1", 0)}, "Command1"},
    FocusCase{"lower_index_listed_last", {button("Command1", 5), label("Label1", 0), button("Command2", 3)}, "Command2"},
    FocusCase{"labels_never_take_it", {label("Label1", 0), label("Label2", 1), button("Command1", 9)}, "Command1"},
    FocusCase{"none_can_take_it", {label("Label1", 0), label("Label2", 1), label("Label3", 2)}, ""}),
    [](const testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.what); });
// clang-format on

} // namespace
