// Windows of the Win32 toolkit made from the game's own layouts: their size, controls, menu,
// painted pixels, handlers and errors, as the program on Windows has them.
#include "assets/compiled_pictures.h"
#include "form/toolkit_error.h"
#include "form/win32/dpi_scale.h"
#include "form/win32/win32_fonts.h"
#include "form/win32/win32_menu_bar.h"
#include "form/win32/win32_toolkit.h"
#include "form/win32/win32_window.h"
#include "menus/main_menu.h"
#include "race/race_window.h"
#include "rules/rules_window.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using form_win32::Win32Toolkit;
using form_win32::Win32Window;

class Win32WindowTest : public ::testing::Test {
protected:
    Win32Toolkit toolkit{{.name = "Gravlan ZARI", .version = "1.00", .organizationDomain = "", .desktopId = ""},
                         {.pictures = assets::compiledPictures(),
                          .reportError = [this](std::string_view message) { errors.emplace_back(message); }}};
    std::vector<std::string> errors;

    std::unique_ptr<form::Window> raceWindow() { return toolkit.makeWindow(race::raceWindowLayout(), menus::mainMenu); }
    std::unique_ptr<form::Window> rulesWindow() { return toolkit.makeWindow(rules::rulesWindowLayout()); }
};

SIZE clientSize(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

std::wstring menuText(HMENU menu, int position)
{
    wchar_t text[64]{};
    GetMenuStringW(menu, UINT(position), text, 64, MF_BYPOSITION);
    return text;
}

// The client area as the window paints it, read back as 0xRRGGBB.
class PaintedClient {
public:
    explicit PaintedClient(Win32Window& window)
    {
        const SIZE size = clientSize(window.handle());
        m_width = size.cx;
        HDC screen = GetDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HBITMAP pixels = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HDC dc = CreateCompatibleDC(screen);
        HGDIOBJ before = SelectObject(dc, pixels);
        window.paintClient(dc);
        GdiFlush();
        const auto* words = static_cast<const std::uint32_t*>(bits);
        m_pixels.assign(words, words + size.cx * size.cy);
        SelectObject(dc, before);
        DeleteDC(dc);
        DeleteObject(pixels);
        ReleaseDC(nullptr, screen);
    }
    std::uint32_t at(int x, int y) const { return m_pixels[std::size_t(y * m_width + x)] & 0xFFFFFF; }

private:
    int m_width = 0;
    std::vector<std::uint32_t> m_pixels;
};

std::uint32_t picturePixel(std::string_view id, int x, int y)
{
    return form::pixelAt(form::findPicture(assets::compiledPictures(), id)->picture, x, y);
}

TEST_F(Win32WindowTest, TheRaceWindowHasItsClientAreaTitleAndMenuBar)
{
    auto window = raceWindow();
    Win32Window& race = Win32Toolkit::win32Window(*window);
    const SIZE client = clientSize(race.handle());
    EXPECT_EQ(client.cx, form_win32::devicePixelsFromTwips(9765, race.dpi()));
    EXPECT_EQ(client.cy, form_win32::devicePixelsFromTwips(3555, race.dpi()));
    wchar_t title[32]{};
    GetWindowTextW(race.handle(), title, 32);
    EXPECT_STREQ(title, L"Form1");

    HMENU bar = GetMenu(race.handle());
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(menuText(bar, 0), L"Файл");
    EXPECT_EQ(menuText(bar, 1), L"Справка");
    EXPECT_EQ(GetSubMenu(bar, 1), nullptr) << "\"Справка\" acts at once";
    HMENU file = GetSubMenu(bar, 0);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(GetMenuItemCount(file), 2);
    EXPECT_EQ(menuText(file, 0), L"О программе");
    EXPECT_EQ(menuText(file, 1), L"Выход");
    EXPECT_NE(SendMessageW(race.handle(), WM_GETICON, ICON_BIG, 0), 0);
}

TEST_F(Win32WindowTest, ControlsAreFoundByNameAndMissingOnesNamed)
{
    auto window = raceWindow();
    Win32Window& race = Win32Toolkit::win32Window(*window);
    EXPECT_NE(race.control("Frame1"), nullptr);
    EXPECT_EQ(race.control("Image1"), nullptr) << "pictures are drawn by the window itself";
    EXPECT_EQ(window->picture("Image1").left(), 240.0f);
    EXPECT_EQ(window->picture("Image2").left(), 240.0f);

    struct Case {
        std::function<void()> step;
        std::string message;
    };
    const Case cases[] = {
        {[&] { window->picture("Image9"); }, "нет картинки Image9 в окне Form1"},
        {[&] { window->picture("Label1"); }, "нет картинки Label1 в окне Form1"},
        {[&] { window->onClick("Command1", {}); }, "нет кнопки Command1 в окне Form1"},
        {[&] { window->onMenuItem("zz", {}); }, "нет пункта меню zz в окне Form1"},
    };
    for (const Case& entry : cases) {
        try {
            entry.step();
            ADD_FAILURE() << "no error for " << entry.message;
        } catch (const form::ToolkitError& error) {
            EXPECT_EQ(std::string(error.what()), entry.message);
        }
    }
}

TEST_F(Win32WindowTest, ALayoutWithAMissingPictureMakesNoWindow)
{
    const form::ControlLayout controls[] = {{.name = "Image1", .kind = form::ControlKind::Picture, .picture = "nope"}};
    const form::WindowLayout layout{
        .name = "Form9", .title = "Form9", .clientWidth = 1500, .clientHeight = 1500, .controls = controls};
    try {
        toolkit.makeWindow(layout);
        ADD_FAILURE() << "a window without its picture";
    } catch (const form::ToolkitError& error) {
        EXPECT_EQ(std::string(error.what()), "картинка не читается: nope");
    }
}

TEST_F(Win32WindowTest, TheRaceIsPaintedBackToFrontWithTransparentPixelsLeftUndrawn)
{
    auto window = raceWindow();
    Win32Window& race = Win32Toolkit::win32Window(*window);
    ASSERT_EQ(race.dpi(), 96) << "the pixels below are those of 96 dpi";
    const PaintedClient client(race);
    // The red car's picture at (16, 24): its top-left pixel is transparent, the road shows.
    EXPECT_EQ(client.at(16, 24), picturePixel("doroga", 16, 24) & 0xFFFFFF);
    EXPECT_EQ(client.at(16 + 30, 24 + 20), picturePixel("red_car", 30, 20) & 0xFFFFFF);
    // The start line (x 95..97) lies over the road and over the red car's lane.
    for (int x : {95, 96, 97})
        EXPECT_EQ(client.at(x, 40), 0x000000u) << x;
    EXPECT_NE(client.at(94, 40), 0x000000u);
    EXPECT_NE(client.at(98, 40), 0x000000u);
}

TEST_F(Win32WindowTest, AMovedPictureKeepsItsExactLeftAndIsPaintedThere)
{
    auto window = raceWindow();
    Win32Window& race = Win32Toolkit::win32Window(*window);
    form::PictureControl& blue = window->picture("Image1");
    blue.setLeft(290.0f); // 19.33 px: column 19
    EXPECT_EQ(blue.left(), 290.0f);
    const PaintedClient client(race);
    EXPECT_EQ(client.at(19 + 30, 128 + 20), picturePixel("blue_car", 30, 20) & 0xFFFFFF);
    EXPECT_EQ(client.at(18, 128 + 20), picturePixel("doroga", 18, 128 + 20) & 0xFFFFFF);

    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 3.0e38f}) {
        EXPECT_THROW(blue.setLeft(bad), form::ToolkitError) << bad;
        EXPECT_EQ(blue.left(), 290.0f) << "a failed set leaves the picture where it was";
    }
}

TEST_F(Win32WindowTest, EveryLabelFitsItsBoxAtEveryDpi)
{
    form_win32::Win32Fonts fonts;
    HDC dc = CreateCompatibleDC(nullptr);
    for (const form::WindowLayout* layout : {&race::raceWindowLayout(), &rules::rulesWindowLayout()})
        for (const form::ControlLayout& control : layout->controls) {
            if (control.kind != form::ControlKind::Label && control.kind != form::ControlKind::PushButton)
                continue;
            for (int dpi : {96, 120, 144, 192}) {
                SCOPED_TRACE(std::string(layout->name) + "." + std::string(control.name) + " at "
                             + std::to_string(dpi));
                HGDIOBJ before =
                    SelectObject(dc, control.font ? fonts.font(*control.font, dpi) : fonts.windowFont(dpi));
                const int length =
                    MultiByteToWideChar(CP_UTF8, 0, control.text.data(), int(control.text.size()), nullptr, 0);
                std::wstring wide(std::size_t(length), L'\0');
                MultiByteToWideChar(CP_UTF8, 0, control.text.data(), int(control.text.size()), wide.data(), length);
                // A push button's caption has its border and a little air around it.
                const int inset = control.kind == form::ControlKind::PushButton ? 2 * dpi / 96 * 3 : 0;
                const int boxWidth = form_win32::devicePixelsFromTwips(control.width, dpi) - inset;
                const int boxHeight = form_win32::devicePixelsFromTwips(control.height, dpi);
                RECT box{0, 0, boxWidth, 0};
                DrawTextW(dc, wide.c_str(), length, &box, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
                RECT line{0, 0, boxWidth, 0};
                DrawTextW(dc, L"X", 1, &line, DT_CALCRECT | DT_NOPREFIX);
                EXPECT_LE(box.right, boxWidth);
                // As many lines as the box holds; a single line's capitals fit where its
                // descent would not ("СТАРТ" at 27 px in a box of 33).
                EXPECT_LE(box.bottom / line.bottom, std::max(1, int(boxHeight / line.bottom)));
                SelectObject(dc, before);
            }
        }
    DeleteDC(dc);
}

TEST_F(Win32WindowTest, TheRulesWindowsButtonHasTheFocusAndEnterPressesIt)
{
    auto window = rulesWindow();
    Win32Window& rules = Win32Toolkit::win32Window(*window);
    int clicks = 0;
    window->onClick(rules::returnButton, [&](form::Window&) { ++clicks; });
    window->showActive();
    toolkit.processPendingMessages();
    HWND button = rules.control(rules::returnButton);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(GetFocus(), button);
    const SIZE client = clientSize(rules.handle());
    EXPECT_EQ(client.cx, form_win32::devicePixelsFromTwips(6480, rules.dpi()));
    EXPECT_EQ(client.cy, form_win32::devicePixelsFromTwips(4620, rules.dpi()));

    // Enter, as the keyboard sends it: through the dialog manager, which asks DM_GETDEFID.
    PostMessageW(button, WM_KEYDOWN, VK_RETURN, 1);
    PostMessageW(button, WM_KEYUP, VK_RETURN, LPARAM(0xC0000001));
    toolkit.processPendingMessages();
    EXPECT_EQ(clicks, 1);
    window->hide();
}

TEST_F(Win32WindowTest, KeyReleasesAndMenuCommandsReachTheirHandlersAndErrorsAreReported)
{
    auto window = raceWindow();
    Win32Window& race = Win32Toolkit::win32Window(*window);
    std::vector<std::uint16_t> keys;
    window->onKeyUp([&](form::Window&, const form::VirtualKeyEvent& key) { keys.push_back(key.keyCode); });
    int exits = 0;
    window->onMenuItem(menus::exitItem, [&](form::Window&) { ++exits; });
    window->onMenuItem(menus::helpItem, [](form::Window&) { throw form::ToolkitError("сбой"); });

    PostMessageW(race.handle(), WM_KEYDOWN, 'A', 1);
    PostMessageW(race.handle(), WM_KEYUP, 'A', LPARAM(0xC0000001));
    PostMessageW(race.handle(), WM_KEYUP, 'K', LPARAM(0xC0000001));
    PostMessageW(race.handle(), WM_COMMAND,
                 WPARAM(form_win32::Win32MenuBar::commandOf(menus::mainMenu, menus::exitItem)), 0);
    PostMessageW(race.handle(), WM_COMMAND,
                 WPARAM(form_win32::Win32MenuBar::commandOf(menus::mainMenu, menus::helpItem)), 0);
    toolkit.processPendingMessages();
    EXPECT_EQ(keys, (std::vector<std::uint16_t>{'A', 'K'}));
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(errors, (std::vector<std::string>{"сбой"}));
}

TEST_F(Win32WindowTest, ClosingByTheTitleBarRunsTheHandlerOrHides)
{
    auto race = raceWindow();
    auto rules = rulesWindow();
    int closes = 0;
    race->onClose([&](form::Window&) { ++closes; });
    for (form::Window* window : {race.get(), rules.get()})
        window->showActive();
    for (form::Window* window : {race.get(), rules.get()})
        SendMessageW(Win32Toolkit::win32Window(*window).handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(IsWindowVisible(Win32Toolkit::win32Window(*race).handle())) << "the handler decides";
    EXPECT_FALSE(IsWindowVisible(Win32Toolkit::win32Window(*rules).handle())) << "no handler: hidden";
}

} // namespace
