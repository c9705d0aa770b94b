// A top-level Win32 window built from its layout: pictures, labels and lines drawn by the window
// itself, frames and push buttons as native controls, the menu bar as a native menu.
#pragma once

#include "form/layout.h"
#include "form/win32/win32_picture_control.h"
#include "form/win32/window_accessible.h"
#include "form/window.h"

#include <windows.h>

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace form_win32 {

class Win32Toolkit;

class Win32Window final : public form::Window {
public:
    // Builds every control of the layout and the menu bar from `menu` (none if empty), sized at
    // the DPI of the monitor it opens on. Throws ToolkitError if a picture is missing or the
    // layout names a frame or a menu it does not hold; no window is left behind then.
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

    HWND handle() const { return m_window; }
    int dpi() const { return m_dpi; }
    const form::WindowLayout& layout() const { return m_layout; }
    // The native control (frame or push button) of that name, or nullptr.
    HWND control(std::string_view name) const;
    // Whether Enter, Space and Tab go through the dialog manager: a window with push buttons.
    bool hasPushButtons() const;
    void setIcons(HICON big, HICON small);

    // Where a control lies in the client area, in device pixels, through the frames it lies in.
    RECT controlRect(const form::ControlLayout& control) const;
    RECT pictureRect(const Win32PictureControl& picture) const;
    // Where any control is drawn: a picture where it stands now, a line's stroke, else its box.
    RECT controlBox(const form::ControlLayout& control) const;
    // What screen readers read of the client area (window_accessible.h).
    WindowAccessible& accessible() { return m_accessible; }
    void invalidate(const RECT& area);
    // Draws the client area, back to front, into `dc` as WM_PAINT does on the screen.
    void paintClient(HDC dc);

    // The procedure of the game's window class: messages to the window they are for.
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct NativeControl {
        std::string_view name;
        HWND window;
        int id;
    };
    struct Wired {
        int id; // command or control id
        Handler handler;
    };

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void createNativeControls();
    void layOutAtDpi();
    void drawControls(HDC dc);
    void run(const Handler& handler);
    void runWired(const std::vector<Wired>& handlers, int id);
    HWND firstFocus() const;

    Win32Toolkit& m_toolkit;
    form::WindowLayout m_layout;
    std::span<const form::MenuItemLayout> m_menu;
    HWND m_window = nullptr;
    int m_dpi = 96;
    bool m_placed = false; // centred once, when first shown
    std::vector<std::unique_ptr<Win32PictureControl>> m_pictures;
    std::vector<NativeControl> m_native;
    KeyUpHandler m_keyUp;
    Handler m_close;
    std::vector<Wired> m_clicks;
    std::vector<Wired> m_menuItems;
    WindowAccessible m_accessible{*this}; // after the layout, which it reads
};

} // namespace form_win32
