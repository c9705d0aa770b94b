// The Win32 toolkit's translations: key messages to the game's key events, a window's place in
// its monitor's work area.
#include "form/win32/key_messages.h"
#include "form/win32/work_area_placement.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

using namespace form_win32;

TEST(KeyMessages, AReleaseCarriesWindowsOwnVirtualKeyCodeAndTheModifiers)
{
    struct Case {
        unsigned message;
        WPARAM wParam;
        std::uint16_t modifiers;
        bool isRelease;
    };
    const Case cases[] = {
        {WM_KEYUP, 'A', 0, true},
        {WM_KEYUP, 'K', form::modifierShift, true},
        {WM_SYSKEYUP, 'A', form::modifierAlt, true}, // a release while Alt is held
        {WM_KEYDOWN, 'A', 0, false},
        {WM_CHAR, 'a', 0, false},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.message);
        EXPECT_EQ(isKeyRelease(entry.message), entry.isRelease);
        const form::VirtualKeyEvent event = keyReleaseEvent(entry.wParam, entry.modifiers);
        EXPECT_EQ(event.keyCode, entry.wParam);
        EXPECT_EQ(event.modifiers, entry.modifiers);
    }
}

TEST(KeyMessages, TheModifierMaskFollowsTheKeyboardStateOfTheThread)
{
    BYTE state[256]{};
    GetKeyboardState(state);
    BYTE held[256]{};
    std::copy(std::begin(state), std::end(state), held);
    held[VK_SHIFT] = 0x80;
    held[VK_CONTROL] = 0x80;
    held[VK_MENU] = 0;
    SetKeyboardState(held);
    EXPECT_EQ(heldModifiers(), form::modifierShift | form::modifierCtrl);
    held[VK_SHIFT] = held[VK_CONTROL] = 0;
    SetKeyboardState(held);
    EXPECT_EQ(heldModifiers(), 0);
    SetKeyboardState(state);
}

TEST(Placement, AFrameIsCentredInItsMonitorsWorkAreaOrKeptAtItsStart)
{
    HMONITOR desktop = MonitorFromWindow(GetDesktopWindow(), MONITOR_DEFAULTTONEAREST);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    ASSERT_TRUE(GetMonitorInfoW(desktop, &monitor));
    const RECT area = monitor.rcWork;
    const LONG width = area.right - area.left, height = area.bottom - area.top;
    struct Case {
        SIZE frame;
        POINT corner;
    };
    const Case cases[] = {
        {{657, 281}, {area.left + (width - 657) / 2, area.top + (height - 281) / 2}},
        {{width, height}, {area.left, area.top}},
        {{width + 100, 200}, {area.left, area.top + (height - 200) / 2}}, // wider than the area
    };
    for (const Case& entry : cases) {
        const POINT corner = placeInWorkArea(desktop, entry.frame);
        EXPECT_EQ(corner.x, entry.corner.x) << entry.frame.cx << " x " << entry.frame.cy;
        EXPECT_EQ(corner.y, entry.corner.y) << entry.frame.cx << " x " << entry.frame.cy;
    }
}

} // namespace
