// A top-level Win32 window built from its layout and planned at its monitor's DPI: pictures,
// labels, lines and frames drawn by the window itself, push buttons as native controls, the menu
// bar as a native menu.
#pragma once

#include "form/layout.h"
#include "form/win32/picture_bitmaps.h"
#include "form/win32/win32_handles.h"
#include "form/win32/win32_picture_control.h"
#include "form/win32/window_accessible.h"
#include "form/window.h"
#include "form/window_plan.h"

#include <windows.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace form_win32 {

class Win32Toolkit;

class Win32Window final : public form::Window {
public:
    // Builds every control of the layout and the menu bar from `menu` (none if empty), planned
    // at the DPI of the monitor it opens on. Throws ToolkitError if the layout names a picture,
    // an icon, a frame or a menu item it does not hold, or if a window, bitmap or font cannot be
    // made; no window is left behind then.
    Win32Window(Win32Toolkit& toolkit, const form::WindowLayout& layout, std::span<const form::MenuItemLayout> menu);
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    void onKeyUp(KeyUpHandler handler) override { m_keyUp = std::move(handler); }
    void onClose(Handler handler) override { m_close = std::move(handler); }
    void onClick(std::string_view pushButton, Handler handler) override;
    void onMenuItem(std::string_view item, Handler handler) override;
    form::PictureControl& picture(std::string_view name) override;
    void showActive() override;
    void hide() override;
    void showMessage(const form::MessageLayout& message) override;
    void announce(std::string_view text) override { m_accessible.announce(text); }

    HWND handle() const { return m_window.get(); }
    int dpi() const { return m_dpi; }
    const form::WindowLayout& layout() const { return m_layout; }
    // Where every control lies at the window's DPI.
    const form::WindowPlan& plan() const { return m_plan; }
    // The native control (a push button) of that name, or nullptr.
    HWND control(std::string_view name) const;
    // Whether Enter, Space and Tab go through the dialog manager: a window with push buttons.
    bool hasPushButtons() const;
    // The window's icons, large and small, from the program's icon group at the window's DPI:
    // its layout's, else the application's; none where neither names one.
    void renewIcons();

    void invalidate(const form::Rect& area);
    // Where the control of that index is drawn now: a moved picture where it stands.
    form::Rect placeOf(std::size_t index) const;
    // What screen readers read of the client area (window_accessible.h).
    WindowAccessible& accessible() { return m_accessible; }
    Win32Toolkit& toolkit() const { return m_toolkit; }
    // Draws `area` of the client area, back to front, into `dc` as WM_PAINT does on the screen;
    // nothing outside it changes.
    void paint(HDC dc, const RECT& area);
    void paintClient(HDC dc);

    // The procedure of the game's window class: messages to the window they are for.
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct NativeControl {
        std::size_t index; // in the layout and the plan
        HWND window;       // destroyed with the window
        int id;
    };
    struct Wired {
        int id; // command or control id
        Handler handler;
    };
    // The client area drawn off the screen, then copied in one go: nothing flickers.
    struct BackBuffer {
        Bitmap bitmap;
        MemoryDc dc; // goes first, so that the bitmap is no longer selected when it goes
    };
    // The window, until it is destroyed by its owner or by the system.
    class WindowOwner : public Owner<HWND, FreeWindow> {
    public:
        using Owner::Owner;
        void forgetDestroyed() { handOver(); }
    };

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onPaint();
    void onKeyRelease(UINT message, WPARAM wParam);
    LRESULT onCommand(WPARAM wParam, LPARAM lParam);
    LRESULT defaultButton() const;
    LRESULT onDpiChanged(WPARAM wParam, LPARAM lParam);
    void createPushButtons();
    void layOutAtDpi();
    // The window's size with its frame and menu bar around a client area of `client` at its DPI.
    SIZE frameAround(form::Size client, bool hasMenu) const;
    void drawControl(HDC dc, std::size_t index);
    void drawFrame(HDC dc, std::size_t index);
    void run(const Handler& handler);
    void runWired(const std::vector<Wired>& handlers, int id);
    HWND firstFocus() const;

    Win32Toolkit& m_toolkit;
    form::WindowLayout m_layout;
    std::span<const form::MenuItemLayout> m_menu;
    int m_dpi = 96;
    form::WindowPlan m_plan;
    SIZE m_frameSize{};    // the window with its frame and menu bar around the planned client area
    bool m_placed = false; // centred in its monitor's work area once, when first shown
    std::vector<std::unique_ptr<Win32PictureControl>> m_pictures;
    std::vector<std::wstring> m_texts;           // each control's text, by its index
    std::vector<HFONT> m_fonts;                  // each control's font at the DPI, owned by the toolkit
    std::vector<const PictureBitmap*> m_bitmaps; // each picture's at the DPI, owned by the toolkit
    std::vector<NativeControl> m_native;
    KeyUpHandler m_keyUp;
    Handler m_close;
    std::vector<Wired> m_clicks;
    std::vector<Wired> m_menuItems;
    BackBuffer m_buffer;
    MemoryDc m_pictureDc; // the pictures' bitmaps are selected into it to be drawn
    Icon m_bigIcon, m_smallIcon;
    WindowAccessible m_accessible{*this}; // after the layout it reads; it outlives the window it answers for
    WindowOwner m_window;                 // destroyed first: nothing it draws with goes before it
};

} // namespace form_win32
