// The process set up for the game's windows, the event loop run and ended.
#include "form/win32/win32_toolkit.h"

#include "form/win32/runtime_error_report.h"
#include "form/win32/win32_window.h"

#include <algorithm>

namespace form_win32 {

Win32Toolkit::Win32Toolkit(const form::ApplicationIdentity&, Parts parts)
    : m_pictureTable(parts.pictures),
      m_reportError(parts.reportError ? std::move(parts.reportError) : reportRuntimeError)
{
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

void Win32Toolkit::registerWindowClass()
{
    if (m_classRegistered)
        return;
    WNDCLASSEXW windowKind{};
    windowKind.cbSize = sizeof(windowKind);
    windowKind.lpfnWndProc = Win32Window::procedure;
    windowKind.hInstance = GetModuleHandleW(nullptr);
    windowKind.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowKind.lpszClassName = windowClass;
    if (!RegisterClassExW(&windowKind))
        refuseCreation("RegisterClassExW", "класс окон игры");
    m_classRegistered = true;
}

Win32Toolkit::~Win32Toolkit()
{
    if (m_classRegistered)
        UnregisterClassW(windowClass, GetModuleHandleW(nullptr));
}

std::unique_ptr<form::Window> Win32Toolkit::makeWindow(const form::WindowLayout& layout,
                                                       std::span<const form::MenuItemLayout> menu)
{
    return std::make_unique<Win32Window>(*this, layout, menu);
}

void Win32Toolkit::useIconOf(form::Window& window)
{
    m_applicationIcon = win32Window(window).layout().icon;
    for (Win32Window* other : m_windows)
        if (other->layout().icon.empty())
            other->renewIcons();
}

void Win32Toolkit::dispatch(MSG& message)
{
    // Enter, Space and Tab in a window with push buttons go through the dialog manager.
    HWND top = GetAncestor(message.hwnd, GA_ROOT);
    for (Win32Window* window : m_windows)
        if (window->handle() == top && window->hasPushButtons() && IsDialogMessageW(top, &message))
            return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int Win32Toolkit::runEventLoop()
{
    MSG message{};
    BOOL got = 0;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0)
        dispatch(message);
    return got == 0 ? int(message.wParam) : 1;
}

void Win32Toolkit::processPendingMessages()
{
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(int(message.wParam)); // left for the event loop
            return;
        }
        dispatch(message);
    }
}

void Win32Toolkit::endProgram()
{
    for (Win32Window* window : m_windows)
        window->hide();
    PostQuitMessage(0);
}

void Win32Toolkit::reportError(std::string_view message)
{
    m_reportError(message);
}

Win32Window& Win32Toolkit::win32Window(form::Window& window)
{
    return dynamic_cast<Win32Window&>(window);
}

void Win32Toolkit::release(Win32Window& window)
{
    std::erase(m_windows, &window);
}

} // namespace form_win32
