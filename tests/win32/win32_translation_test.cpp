// The Win32 toolkit's translations: key messages to the game's key events, twips to device
// pixels at each DPI a monitor commonly has, a window's place in the work area.
#include "form/win32/dpi_scale.h"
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

TEST(DpiScale, TwipsBecomeDevicePixelsAtTheMonitorsDpi)
{
    struct Case {
        int dpi;
        int raceWidth, raceHeight; // the race window's client area, 9765 x 3555 twips
        int carLeft;               // Image1's first place, 240 twips
        int carWidth;              // a car picture, 78 logical pixels
        bool twin;
    };
    const Case cases[] = {
        {96, 651, 237, 16, 78, false},
        {120, 814, 296, 20, 98, false},
        {144, 977, 356, 24, 117, true},
        {192, 1302, 474, 32, 156, true},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.dpi);
        EXPECT_EQ(devicePixelsFromTwips(9765, entry.dpi), entry.raceWidth);
        EXPECT_EQ(devicePixelsFromTwips(3555, entry.dpi), entry.raceHeight);
        EXPECT_EQ(devicePixelColumn(240.0f, entry.dpi), entry.carLeft);
        EXPECT_EQ(devicePixelsFromLogical(78, entry.dpi), entry.carWidth);
        EXPECT_EQ(usesTwinAt(entry.dpi), entry.twin);
    }
}

TEST(DpiScale, APicturesColumnIsTheNearestPixelHalvesUp)
{
    EXPECT_EQ(devicePixelColumn(290.0f, 96), 19);   // 19.33 px
    EXPECT_EQ(devicePixelColumn(112.5f, 96), 8);    // 7.5 px
    EXPECT_EQ(devicePixelColumn(-7.5f, 96), 0);     // -0.5 px
    EXPECT_EQ(devicePixelColumn(6890.0f, 96), 459); // 132 steps: 459.33 px
    EXPECT_EQ(devicePixelColumn(6890.0f, 192), 919);
}

TEST(Placement, AFrameIsCentredInTheWorkAreaOrKeptAtItsStart)
{
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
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
        const POINT corner = placeInWorkArea(entry.frame);
        EXPECT_EQ(corner.x, entry.corner.x) << entry.frame.cx << " x " << entry.frame.cy;
        EXPECT_EQ(corner.y, entry.corner.y) << entry.frame.cx << " x " << entry.frame.cy;
    }
}

} // namespace
