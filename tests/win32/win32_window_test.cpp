// Windows of the Win32 toolkit made from the game's own layouts: their size, controls, menu,
// painted pixels, handlers and errors, as the program on Windows has them.
#include "assets/compiled_pictures.h"
#include "form/toolkit_error.h"
#include "form/win32/win32_fonts.h"
#include "form/win32/win32_menu_bar.h"
#include "form/win32/win32_toolkit.h"
#include "form/win32/win32_window.h"
#include "form/window_plan.h"
#include "menus/main_menu.h"
#include "race/race_window.h"
#include "rules/rules_window.h"

#include <gtest/gtest.h>

#include <windows.h>

#include "form/win32/win32_handles.h"
#include "menus/about_box.h"
#include "planned_window.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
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

// The client area as the window paints it, read back as 0xRRGGBB: all of it, or only `area`
// painted over a picture filled with `fill` first.
class PaintedClient {
public:
    explicit PaintedClient(Win32Window& window, std::optional<RECT> area = std::nullopt, std::uint32_t fill = 0)
    {
        const SIZE size = clientSize(window.handle());
        m_width = size.cx;
        m_height = size.cy;
        void* bits = nullptr;
        const form_win32::Bitmap pixels = form_win32::makeDibSection({m_width, m_height}, &bits);
        const form_win32::MemoryDc dc = form_win32::makeMemoryDc(nullptr);
        const form_win32::Selection selected(dc.get(), pixels.get());
        auto* words = static_cast<std::uint32_t*>(bits);
        std::fill(words, words + m_width * m_height, fill);
        if (area)
            window.paint(dc.get(), *area);
        else
            window.paintClient(dc.get());
        GdiFlush();
        m_pixels.assign(words, words + m_width * m_height);
    }
    int width() const { return m_width; }
    int height() const { return m_height; }
    std::uint32_t at(int x, int y) const { return m_pixels[std::size_t(y * m_width + x)] & 0xFFFFFF; }

private:
    int m_width = 0, m_height = 0;
    std::vector<std::uint32_t> m_pixels;
};

std::uint32_t rgbOf(COLORREF colour)
{
    return std::uint32_t(GetRValue(colour)) << 16 | std::uint32_t(GetGValue(colour)) << 8 | GetBValue(colour);
}

// The DPIs a monitor commonly has: scales 1, 1.25, 1.5, 1.75 and 2.
constexpr int dpis[] = {96, 120, 144, 168, 192};

std::uint32_t picturePixel(std::string_view id, int x, int y)
{
    return form::pixelAt(form::findPicture(assets::compiledPictures(), id)->picture, x, y);
}

TEST_F(Win32WindowTest, TheRaceWindowHasItsClientAreaTitleAndMenuBar)
{
    auto window = raceWindow();
    Win32Window& race = Win32Toolkit::win32Window(*window);
    ASSERT_EQ(race.dpi(), 96) << "the tests' prefix is at 96 dpi";
    const SIZE client = clientSize(race.handle());
    EXPECT_EQ(client.cx, 651); // 9765 twips
    EXPECT_EQ(client.cy, 237); // 3555 twips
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
    EXPECT_EQ(race.control("Frame1"), nullptr) << "frames are drawn by the window itself";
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

// The game's top-level windows on this thread: none is left by a window that could not be made.
int gameWindowsOfThisThread()
{
    int count = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            wchar_t name[64]{};
            GetClassNameW(window, name, 64);
            *reinterpret_cast<int*>(found) += std::wstring(name) == Win32Toolkit::windowClass;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

TEST_F(Win32WindowTest, ALayoutThatCannotBeMadeLeavesNoWindowAndNoHandleBehind)
{
    const form::ControlLayout missingPicture[] = {
        {.name = "Image1", .kind = form::ControlKind::Picture, .picture = "nope"}};
    const form::ControlLayout oneLabel[] = {{.name = "Label1", .kind = form::ControlKind::Label, .text = "СТАРТ"}};
    struct Case {
        const char* what;
        form::WindowLayout layout;
        std::string message;
    };
    const Case cases[] = {
        {"a picture the game lacks",
         {.name = "Form9", .title = "Form9", .clientWidth = 1500, .clientHeight = 1500, .controls = missingPicture},
         "картинка не читается: nope"},
        {"an icon the game lacks",
         {.name = "Form9",
          .title = "Form9",
          .clientWidth = 1500,
          .clientHeight = 1500,
          .icon = "nope",
          .controls = oneLabel},
         "картинка не читается: nope"},
        // Found only once the window exists: no bitmap holds a client area 100 million px wide.
        {"a client area no bitmap holds",
         {.name = "Form9", .title = "Form9", .clientWidth = 1500000000, .clientHeight = 1500, .controls = oneLabel},
         "сбой CreateCompatibleBitmap"},
    };
    rulesWindow(); // the fonts at 96 dpi, which the toolkit keeps for good
    const int windowsBefore = gameWindowsOfThisThread();
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.what);
        const form_win32::HandleCounts before = form_win32::liveHandles();
        try {
            toolkit.makeWindow(entry.layout);
            ADD_FAILURE() << "a window was made";
        } catch (const form::ToolkitError& error) {
            EXPECT_EQ(std::string(error.what()).substr(0, entry.message.size()), entry.message) << error.what();
        }
        toolkit.processPendingMessages();
        EXPECT_EQ(gameWindowsOfThisThread(), windowsBefore);
        EXPECT_EQ(form_win32::liveHandles(), before);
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
        for (int dpi : dpis) {
            const form::WindowPlan plan =
                form::planWindow(*layout, assets::compiledPictures(), form::DeviceScale::ofDpi(dpi));
            for (const form::ControlPlan& control : plan.controls) {
                const form::ControlLayout& setting = *control.layout;
                if (setting.kind != form::ControlKind::Label && setting.kind != form::ControlKind::PushButton)
                    continue;
                SCOPED_TRACE(std::string(layout->name) + "." + std::string(setting.name) + " at "
                             + std::to_string(dpi));
                HGDIOBJ before = SelectObject(dc, setting.font ? fonts.font(*setting.font, control.fontPixels)
                                                               : fonts.windowFont(control.fontPixels));
                const int length =
                    MultiByteToWideChar(CP_UTF8, 0, setting.text.data(), int(setting.text.size()), nullptr, 0);
                std::wstring wide(std::size_t(length), L'\0');
                MultiByteToWideChar(CP_UTF8, 0, setting.text.data(), int(setting.text.size()), wide.data(), length);
                // A push button's caption has its border and a little air around it.
                const int inset = setting.kind == form::ControlKind::PushButton ? 2 * dpi / 96 * 3 : 0;
                const int boxWidth = control.box.width - inset;
                RECT box{0, 0, boxWidth, 0};
                DrawTextW(dc, wide.c_str(), length, &box, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
                RECT line{0, 0, boxWidth, 0};
                DrawTextW(dc, L"X", 1, &line, DT_CALCRECT | DT_NOPREFIX);
                EXPECT_LE(box.right, boxWidth);
                // As many lines as the box holds; a single line's capitals fit where its
                // descent would not ("СТАРТ" at 27 px in a box of 33).
                EXPECT_LE(box.bottom / line.bottom, std::max(1, int(control.box.height / line.bottom)));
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
    EXPECT_EQ(client.cx, 432); // 6480 twips at 96 dpi
    EXPECT_EQ(client.cy, 308); // 4620 twips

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

    // Minimised, the window may stay active and get its keys as WM_SYSKEYUP: none counts,
    // and once restored keys count again.
    window->showActive();
    ShowWindow(race.handle(), SW_MINIMIZE);
    toolkit.processPendingMessages();
    ASSERT_TRUE(IsIconic(race.handle()));
    PostMessageW(race.handle(), WM_SYSKEYUP, 'A', LPARAM(0xC0000001));
    PostMessageW(race.handle(), WM_KEYUP, 'K', LPARAM(0xC0000001));
    toolkit.processPendingMessages();
    EXPECT_EQ(keys.size(), 2u) << "a release counted while the window was minimised";
    ShowWindow(race.handle(), SW_RESTORE);
    PostMessageW(race.handle(), WM_KEYUP, 'K', LPARAM(0xC0000001));
    toolkit.processPendingMessages();
    EXPECT_EQ(keys, (std::vector<std::uint16_t>{'A', 'K', 'K'}));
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

// The window as a monitor of another DPI has it: Windows sends WM_DPICHANGED when the window moves
// there or the monitor's scale changes.
void changeDpi(Win32Window& window, int dpi)
{
    RECT frame{};
    GetWindowRect(window.handle(), &frame);
    SendMessageW(window.handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), LPARAM(&frame));
}

planned_window::Pixels pixelsOf(const PaintedClient& painted)
{
    return [&painted](int x, int y) { return painted.at(x, y); };
}

// A label's text lies within its box, at its font's size: the box of its ink lies inside, and
// its capitals are more than half the font's pixel size high.
void expectInkInside(const PaintedClient& painted, const form::WindowPlan& plan, const form::ControlPlan& label)
{
    SCOPED_TRACE(std::string(label.layout->name));
    const std::uint32_t colour = label.layout->textColour ? std::uint32_t(label.layout->textColour->red()) << 16
                                                                | std::uint32_t(label.layout->textColour->green()) << 8
                                                                | std::uint32_t(label.layout->textColour->blue())
                                                          : rgbOf(GetSysColor(COLOR_WINDOWTEXT));
    const std::optional<form::Rect> ink =
        planned_window::inkBox(pixelsOf(painted), {painted.width(), painted.height()}, plan, label, colour);
    ASSERT_TRUE(ink) << "no text drawn";
    const form::Rect& box = label.box;
    EXPECT_TRUE(planned_window::inside(ink->x, ink->y, box)
                && planned_window::inside(ink->x + ink->width - 1, ink->y + ink->height - 1, box))
        << "ink " << ink->x << "," << ink->y << " " << ink->width << " x " << ink->height << " outside the box "
        << box.x << "," << box.y << " " << box.width << " x " << box.height;
    EXPECT_GT(2 * ink->height, label.fontPixels) << "text " << ink->height << " px high";
}

// A frame's etched border on its box's edges: a dark line with a light one inside it on the left,
// a light line with a dark one inside it on the right and at the bottom.
void expectEtchedBorder(const PaintedClient& painted, const form::ControlPlan& frame)
{
    SCOPED_TRACE(std::string(frame.layout->name));
    const std::uint32_t shadow = rgbOf(GetSysColor(COLOR_BTNSHADOW)), light = rgbOf(GetSysColor(COLOR_BTNHIGHLIGHT));
    const form::Rect box = frame.box;
    const int row = box.y + box.height * 3 / 4, column = box.x + box.width / 2;
    EXPECT_EQ(painted.at(box.x, row), shadow);
    EXPECT_EQ(painted.at(box.x + 1, row), light);
    EXPECT_NE(painted.at(box.x - 1, row), shadow);
    EXPECT_EQ(painted.at(box.x + box.width - 1, row), light);
    EXPECT_EQ(painted.at(box.x + box.width - 2, row), shadow);
    EXPECT_EQ(painted.at(column, box.y + box.height - 1), light);
    EXPECT_EQ(painted.at(column, box.y + box.height - 2), shadow);
    if (box.y + box.height < painted.height()) {
        EXPECT_NE(painted.at(column, box.y + box.height), light);
    }
}

// The size of an icon's colour bitmap.
SIZE iconSize(HICON icon)
{
    ICONINFO parts{};
    if (!GetIconInfo(icon, &parts))
        return {0, 0};
    BITMAP bitmap{};
    GetObjectW(parts.hbmColor ? parts.hbmColor : parts.hbmMask, sizeof(bitmap), &bitmap);
    if (parts.hbmColor)
        DeleteObject(parts.hbmColor);
    DeleteObject(parts.hbmMask);
    return {bitmap.bmWidth, parts.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2};
}

// Worked by hand at each DPI, so that neither the plan nor the window can drift with the other:
// the race window's client area (9765 x 3555 twips), a car's first column (240 twips) and its
// column after one release (290 twips), a car picture's width (78 px at 96 dpi).
struct WorkedDpi {
    int dpi;
    int clientWidth, clientHeight;
    int carStart, carAfterOneRelease, carWidth;
};
constexpr WorkedDpi workedDpis[] = {
    {96, 651, 237, 16, 19, 78},    {120, 814, 296, 20, 24, 98},   {144, 977, 356, 24, 29, 117},
    {168, 1139, 415, 28, 34, 137}, {192, 1302, 474, 32, 39, 156},
};

TEST_F(Win32WindowTest, AtEveryDpiTheRaceIsDrawnWhereThePlanPutsItFromThePlannedPictures)
{
    auto window = raceWindow();
    Win32Window& race = Win32Toolkit::win32Window(*window);
    for (const WorkedDpi& worked : workedDpis) {
        SCOPED_TRACE(std::to_string(worked.dpi) + " dpi");
        changeDpi(race, worked.dpi);
        ASSERT_EQ(race.dpi(), worked.dpi);
        const form::WindowPlan plan = form::planWindow(race::raceWindowLayout(), assets::compiledPictures(),
                                                       form::DeviceScale::ofDpi(worked.dpi));
        const SIZE client = clientSize(race.handle());
        EXPECT_EQ(client.cx, worked.clientWidth);
        EXPECT_EQ(client.cy, worked.clientHeight);
        EXPECT_EQ(plan.client, (form::Size{worked.clientWidth, worked.clientHeight}));
        EXPECT_EQ(plan.control("Image1").box.x, worked.carStart);
        EXPECT_EQ(plan.control("Image1").box.width, worked.carWidth);

        // The road band, pixel for pixel: the road, both cars and the lines, at the start and
        // with the cars moved (one release; and the red car across the finish line).
        const int rows = plan.control("doroga").box.height;
        for (const auto& lefts : {planned_window::Lefts{{"Image1", 240.0f}, {"Image2", 240.0f}},
                                  planned_window::Lefts{{"Image1", 290.0f}, {"Image2", 6890.0f}}}) {
            for (const auto& [name, left] : lefts)
                window->picture(name).setLeft(left);
            EXPECT_EQ(plan.control("Image1").pictureBox(lefts.at("Image1"), plan.scale).x,
                      lefts.at("Image1") == 290.0f ? worked.carAfterOneRelease : worked.carStart);
            const PaintedClient painted(race);
            const std::vector<std::uint32_t> planned = planned_window::plannedRows(
                plan, rows, lefts, rgbOf(GetSysColor(COLOR_BTNFACE)), rgbOf(GetSysColor(COLOR_WINDOWTEXT)));
            EXPECT_EQ(planned_window::differences(pixelsOf(painted), painted.width(), rows, planned),
                      std::vector<std::string>{})
                << "blue car at " << lefts.at("Image1") << " twips, red at " << lefts.at("Image2");
        }
        const PaintedClient painted(race);
        expectInkInside(painted, plan, plan.control("Label1"));
        expectInkInside(painted, plan, plan.control("Label2"));
        expectEtchedBorder(painted, plan.control("Frame1"));

        // The icons of the program's icon group, at this DPI's sizes.
        const SIZE big = iconSize(reinterpret_cast<HICON>(SendMessageW(race.handle(), WM_GETICON, ICON_BIG, 0)));
        const SIZE small = iconSize(reinterpret_cast<HICON>(SendMessageW(race.handle(), WM_GETICON, ICON_SMALL, 0)));
        EXPECT_EQ(big.cx, GetSystemMetricsForDpi(SM_CXICON, UINT(worked.dpi)));
        EXPECT_EQ(small.cx, GetSystemMetricsForDpi(SM_CXSMICON, UINT(worked.dpi)));
    }
}

TEST_F(Win32WindowTest, AtEveryDpiTheRulesWindowsFramesLabelsAndButtonStandWhereThePlanPutsThem)
{
    auto window = rulesWindow();
    Win32Window& rules = Win32Toolkit::win32Window(*window);
    for (int dpi : dpis) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        changeDpi(rules, dpi);
        const form::WindowPlan plan =
            form::planWindow(rules::rulesWindowLayout(), assets::compiledPictures(), form::DeviceScale::ofDpi(dpi));
        const SIZE client = clientSize(rules.handle());
        EXPECT_EQ(client.cx, plan.client.width);
        EXPECT_EQ(client.cy, plan.client.height);
        const PaintedClient painted(rules);
        for (const char* frame : {"Frame1", "Frame2"})
            expectEtchedBorder(painted, plan.control(frame));
        for (const char* label : {"Label1", "Label2", "Label3"})
            expectInkInside(painted, plan, plan.control(label));
        RECT button{};
        GetWindowRect(rules.control(rules::returnButton), &button);
        MapWindowPoints(nullptr, rules.handle(), reinterpret_cast<POINT*>(&button), 2);
        const form::Rect planned = plan.control(rules::returnButton).box;
        EXPECT_EQ(button.left, planned.x);
        EXPECT_EQ(button.top, planned.y);
        EXPECT_EQ(button.right - button.left, planned.width);
        EXPECT_EQ(button.bottom - button.top, planned.height);
    }
}

TEST_F(Win32WindowTest, AMovedCarRepaintsOnlyWhereItWasAndWhereItIsAndAPaintOnlyItsArea)
{
    auto window = raceWindow();
    Win32Window& race = Win32Toolkit::win32Window(*window);
    window->showActive(); // a hidden window keeps no update region
    for (int dpi : dpis) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        changeDpi(race, dpi);
        ValidateRect(race.handle(), nullptr);
        const form::ControlPlan& blue = race.plan().control("Image1");
        form::PictureControl& car = window->picture("Image1");
        const form::Rect before = blue.pictureBox(car.left(), race.plan().scale);
        car.setLeft(car.left() + 50.0f);
        const form::Rect after = blue.pictureBox(car.left(), race.plan().scale);
        const form_win32::Region update(CreateRectRgn(0, 0, 0, 0));
        ASSERT_NE(GetUpdateRgn(race.handle(), update.get(), FALSE), ERROR);
        const form_win32::Region wanted(
            CreateRectRgn(before.x, before.y, before.x + before.width, before.y + before.height));
        const form_win32::Region added(CreateRectRgn(after.x, after.y, after.x + after.width, after.y + after.height));
        CombineRgn(wanted.get(), wanted.get(), added.get(), RGN_OR);
        RECT box{};
        GetRgnBox(update.get(), &box);
        EXPECT_TRUE(EqualRgn(update.get(), wanted.get()))
            << "the update region, within " << box.left << "," << box.top << " " << box.right << "," << box.bottom
            << ", is not the car's two places";
        ValidateRect(race.handle(), nullptr);

        // Areas through a car, a line and a label's edge: painted over magenta, nothing outside
        // them changes, and inside them the pixels are those of a whole paint.
        const PaintedClient whole(race);
        const form::Rect start = race.plan().control("Line1").box;
        for (const RECT area :
             {RECT{after.x + 3, after.y + 5, after.x + after.width / 2, after.y + after.height - 2},
              RECT{start.x - 2, 10, start.x + start.width + 7, race.plan().client.height}, RECT{0, 0, 1, 1}}) {
            const PaintedClient part(race, area, 0xFF00FF);
            int outside = 0, wrong = 0;
            for (int y = 0; y < part.height(); ++y)
                for (int x = 0; x < part.width(); ++x) {
                    const bool within = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
                    outside += !within && part.at(x, y) != 0xFF00FF;
                    wrong += within && part.at(x, y) != whole.at(x, y);
                }
            EXPECT_EQ(outside, 0) << "pixels painted outside " << area.left << "," << area.top << " " << area.right
                                  << "," << area.bottom;
            EXPECT_EQ(wrong, 0) << "pixels unlike a whole paint inside the area";
        }
    }
}

// Closes the message box that is about to open, from within its own modal loop.
void closeTheBoxSoon()
{
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM) {
                wchar_t name[16]{};
                GetClassNameW(window, name, 16);
                if (std::wstring(name) == L"#32770")
                    PostMessageW(window, WM_COMMAND, IDOK, 0);
                return TRUE;
            },
            0);
    });
}

TEST_F(Win32WindowTest, PaintsMovesDpiChangesTheAboutBoxAndTheRulesRoundTripHoldNoMoreHandlesThanOnce)
{
    auto race = raceWindow();
    auto rules = rulesWindow();
    Win32Window& raceWindow = Win32Toolkit::win32Window(*race);
    toolkit.useIconOf(*race);
    race->showActive();
    const auto round = [&] {
        for (int paint = 0; paint < 5; ++paint) {
            InvalidateRect(raceWindow.handle(), nullptr, FALSE);
            UpdateWindow(raceWindow.handle());
        }
        for (int release = 0; release < 20; ++release) {
            race->picture("Image1").setLeft(240.0f + 50.0f * float(release));
            UpdateWindow(raceWindow.handle());
        }
        for (int dpi : dpis)
            changeDpi(raceWindow, dpi);
        changeDpi(raceWindow, 96);
        closeTheBoxSoon();
        race->showMessage(menus::aboutBox);
        rules::showRules(*race, *rules);
        toolkit.processPendingMessages();
        rules::returnToRace(*race, *rules);
        toolkit.processPendingMessages();
        const auto another = rulesWindow();
        another->showActive();
        toolkit.processPendingMessages();
    };
    // The first round makes what is kept for good: fonts, the pictures at each DPI, the common
    // controls.
    round();
    const form_win32::HandleCounts before = form_win32::liveHandles();
    const DWORD gdiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    const DWORD userBefore = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    for (int again = 0; again < 3; ++again)
        round();
    const form_win32::HandleCounts after = form_win32::liveHandles();
    EXPECT_EQ(after.gdiObjects, before.gdiObjects);
    EXPECT_EQ(after.deviceContexts, before.deviceContexts);
    EXPECT_EQ(after.icons, before.icons);
    EXPECT_EQ(after.menus, before.menus);
    EXPECT_EQ(after.windows, before.windows);
    EXPECT_EQ(after.libraries, before.libraries);
    std::printf("handles held: %ld GDI objects, %ld DCs, %ld icons, %ld menus, %ld windows, %ld libraries; "
                "GetGuiResources: %lu GDI, %lu USER\n",
                after.gdiObjects, after.deviceContexts, after.icons, after.menus, after.windows, after.libraries,
                GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS),
                GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
    // Where the system counts them too (Windows; Wine reads 0).
    if (gdiBefore != 0) {
        EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdiBefore);
    }
    if (userBefore != 0) {
        EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), userBefore);
    }
}

} // namespace
