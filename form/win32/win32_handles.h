// Owners of GDI and USER handles, and the checked calls that make them: each handle is freed once
// by its owner, so that none can be forgotten, and every owner is counted while it holds one.
#pragma once

#include "form/geometry.h"

#include <windows.h>

#include <atomic>
#include <string>
#include <string_view>
#include <utility>

namespace form_win32 {

// What the owners hold at a moment, by the call that frees it.
struct HandleCounts {
    long gdiObjects = 0;     // bitmaps, fonts, brushes, regions: DeleteObject
    long deviceContexts = 0; // memory DCs (DeleteDC), window and paint DCs (ReleaseDC, EndPaint)
    long icons = 0;          // DestroyIcon
    long menus = 0;          // DestroyMenu, until a window takes its menu bar
    long windows = 0;        // DestroyWindow
    long libraries = 0;      // FreeLibrary
    friend bool operator==(const HandleCounts&, const HandleCounts&) = default;
};

enum class HandleKind { GdiObject, DeviceContext, Icon, Menu, Window, Library };

// Handles belong to the process, and so does their count: Windows keeps one per process too
// (GetGuiResources), which Wine does not give.
HandleCounts liveHandles();
std::atomic<long>& liveHandleCount(HandleKind kind);

// A handle and the call that frees it; moved, never copied. `Free` is a type with a static
// `kind` and a call operator that says whether the handle was freed: one that could not be (a
// bitmap still selected into a DC) stays counted.
template <typename Handle, typename Free>
class Owner {
public:
    Owner() = default;
    explicit Owner(Handle handle) : m_handle(handle)
    {
        if (m_handle)
            ++liveHandleCount(Free::kind);
    }
    Owner(Owner&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    Owner& operator=(Owner&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_handle = std::exchange(other.m_handle, nullptr);
        }
        return *this;
    }
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    ~Owner() { reset(); }

    Handle get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }
    void reset()
    {
        if (m_handle) {
            if (Free{}(m_handle))
                --liveHandleCount(Free::kind);
            m_handle = nullptr;
        }
    }

protected:
    // For an owner whose handle something else takes over: it is no longer counted here.
    Handle handOver()
    {
        if (m_handle)
            --liveHandleCount(Free::kind);
        return std::exchange(m_handle, nullptr);
    }

private:
    Handle m_handle = nullptr;
};

// A handle freed by one system call that says whether it could.
template <auto freeCall, HandleKind handleKind>
struct FreeBy {
    static constexpr HandleKind kind = handleKind;
    template <typename Handle>
    bool operator()(Handle handle) const
    {
        return freeCall(handle);
    }
};
using FreeGdiObject = FreeBy<DeleteObject, HandleKind::GdiObject>;
using FreeMemoryDc = FreeBy<DeleteDC, HandleKind::DeviceContext>;
using FreeIcon = FreeBy<DestroyIcon, HandleKind::Icon>;
using FreeMenu = FreeBy<DestroyMenu, HandleKind::Menu>;
using FreeLibraryModule = FreeBy<FreeLibrary, HandleKind::Library>;

// No message reaches the object behind a window while it goes: its pointer is taken off first.
struct FreeWindow {
    static constexpr HandleKind kind = HandleKind::Window;
    bool operator()(HWND window) const
    {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return DestroyWindow(window);
    }
};

using Bitmap = Owner<HBITMAP, FreeGdiObject>;
using Font = Owner<HFONT, FreeGdiObject>;
using Region = Owner<HRGN, FreeGdiObject>;
using MemoryDc = Owner<HDC, FreeMemoryDc>;
using Icon = Owner<HICON, FreeIcon>;
using Window = Owner<HWND, FreeWindow>;
using Library = Owner<HMODULE, FreeLibraryModule>;

// A menu until the bar or the window it is set on takes it, and destroys it with itself.
class Menu : public Owner<HMENU, FreeMenu> {
public:
    using Owner::Owner;
    HMENU giveAway() { return handOver(); }
};

// The DC of a window's client area (or of the screen, for no window), released when done.
class WindowDc {
public:
    explicit WindowDc(HWND window);
    ~WindowDc();
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};

// WM_PAINT's DC, from BeginPaint to EndPaint.
class PaintDc {
public:
    explicit PaintDc(HWND window);
    ~PaintDc();
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    HDC get() const { return m_dc; }
    const RECT& area() const { return m_paint.rcPaint; }

private:
    HWND m_window;
    PAINTSTRUCT m_paint{};
    HDC m_dc;
};

// An object selected into a DC, and the one it replaced selected back when done.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : m_dc(dc), m_before(SelectObject(dc, object)) {}
    ~Selection() { SelectObject(m_dc, m_before); }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_before;
};

// The creating calls, checked: each throws ToolkitError naming the call and what it was to make.
Bitmap makeCompatibleBitmap(HDC dc, form::Size size);
// A 32-bit top-down DIB section; `bits` receives its pixels, 0xAARRGGBB words a line after another.
Bitmap makeDibSection(form::Size size, void** bits);
MemoryDc makeMemoryDc(HDC like);
Font makeFont(const LOGFONTW& setting);
Menu makeMenu(bool popup);
// An icon of the module's icon group `name` (nullptr: the system's icons) at `size` px square.
Icon loadIcon(HINSTANCE module, const wchar_t* name, int size, std::string_view what);
// Throws the ToolkitError of a creating call that failed: "сбой CALL: WHAT".
[[noreturn]] void refuseCreation(std::string_view call, std::string_view what);

} // namespace form_win32
