// A window's controls built from its layout, painted back to front, and its messages routed to
// the game's handlers.
#include "form/win32/win32_window.h"

#include "form/layout_queries.h"
#include "form/toolkit_error.h"
#include "form/win32/dpi_scale.h"
#include "form/win32/key_messages.h"
#include "form/win32/message_dialog.h"
#include "form/win32/wide_text.h"
#include "form/win32/win32_menu_bar.h"
#include "form/win32/win32_toolkit.h"
#include "form/win32/work_area_placement.h"

#include <algorithm>
#include <cstdlib>

namespace form_win32 {
namespace {

using form::ControlKind;

// A window of fixed size: the layout gives its client area.
constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int firstControlId = 100; // plus the control's place in the layout

bool isNative(ControlKind kind)
{
    return kind == ControlKind::Frame || kind == ControlKind::PushButton;
}

// The pixels a line's stroke covers: an odd width is centred on the line (3 px at x covers
// x-1 to x+1); the far end is not drawn, as in any raster line.
RECT strokeBox(POINT first, POINT second, int strokeWidth)
{
    const int before = strokeWidth / 2;
    if (first.x == second.x)
        return {first.x - before, std::min(first.y, second.y), first.x - before + strokeWidth,
                std::max(first.y, second.y)};
    return {std::min(first.x, second.x), first.y - before, std::max(first.x, second.x), first.y - before + strokeWidth};
}

} // namespace

Win32Window::Win32Window(Win32Toolkit& toolkit, const form::WindowLayout& layout,
                         std::span<const form::MenuItemLayout> menu)
    : m_toolkit(toolkit), m_layout(layout), m_menu(menu)
{
    form::checkLayout(layout, menu);
    for (const form::ControlLayout& control : layout.controls)
        if (control.kind == ControlKind::Picture) {
            toolkit.pictures().logicalSize(control.picture); // throws for a picture the game lacks
            m_pictures.push_back(std::make_unique<Win32PictureControl>(*this, control));
        }
    HMENU bar = Win32MenuBar::build(menu);
    m_window = CreateWindowExW(0, Win32Toolkit::windowClass, wideText(layout.title).c_str(), windowStyle, CW_USEDEFAULT,
                               CW_USEDEFAULT, 100, 100, nullptr, bar, GetModuleHandleW(nullptr), this);
    if (!m_window) {
        if (bar)
            DestroyMenu(bar);
        throw form::ToolkitError("окно " + std::string(layout.name) + " не создано");
    }
    m_dpi = int(GetDpiForWindow(m_window));
    createNativeControls();
    layOutAtDpi();
    if (!layout.icon.empty()) {
        HICON big = toolkit.pictures().icon(layout.icon, usesTwinAt(m_dpi));
        setIcons(big, toolkit.pictures().icon(layout.icon, false));
    } else if (toolkit.applicationIcon())
        setIcons(toolkit.applicationIcon(), toolkit.applicationIcon());
    toolkit.adopt(*this);
}

Win32Window::~Win32Window()
{
    m_toolkit.release(*this);
    DestroyWindow(m_window); // its controls and its menu bar go with it
}

void Win32Window::createNativeControls()
{
    for (std::size_t index = 0; index < m_layout.controls.size(); ++index) {
        const form::ControlLayout& control = m_layout.controls[index];
        if (!isNative(control.kind))
            continue;
        // Frames take no focus and let what the window paints inside them show; a push
        // button stops Tab and is pressed by Space, and by Enter through DM_GETDEFID.
        const DWORD style = control.kind == ControlKind::Frame ? DWORD(BS_GROUPBOX) : DWORD(WS_TABSTOP | BS_PUSHBUTTON);
        const int id = firstControlId + int(index);
        HWND native =
            CreateWindowExW(0, L"BUTTON", wideText(control.text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                            m_window, reinterpret_cast<HMENU>(INT_PTR(id)), GetModuleHandleW(nullptr), nullptr);
        m_native.push_back({control.name, native, id});
    }
}

void Win32Window::layOutAtDpi()
{
    const int width = devicePixelsFromTwips(m_layout.clientWidth, m_dpi);
    const int height = devicePixelsFromTwips(m_layout.clientHeight, m_dpi);
    const bool hasMenu = GetMenu(m_window) != nullptr;
    RECT frame{0, 0, width, height};
    AdjustWindowRectExForDpi(&frame, windowStyle, hasMenu, 0, UINT(m_dpi));
    SetWindowPos(m_window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A menu bar that wraps onto a second line takes more than AdjustWindowRectEx counts.
    RECT client{};
    GetClientRect(m_window, &client);
    if (client.right != width || client.bottom != height)
        SetWindowPos(m_window, nullptr, 0, 0, frame.right - frame.left + width - client.right,
                     frame.bottom - frame.top + height - client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const NativeControl& native : m_native) {
        const form::ControlLayout& control = form::requireControl(
            m_layout, native.name, m_layout.controls[std::size_t(native.id - firstControlId)].kind);
        const RECT place = controlRect(control);
        HFONT font = control.font ? m_toolkit.fonts().font(*control.font, m_dpi) : m_toolkit.fonts().windowFont(m_dpi);
        SendMessageW(native.window, WM_SETFONT, WPARAM(font), FALSE);
        SetWindowPos(native.window, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(m_window, nullptr, FALSE);
}

RECT Win32Window::controlRect(const form::ControlLayout& control) const
{
    int left = control.left, top = control.top;
    for (std::string_view parent = control.parent; !parent.empty();) {
        const form::ControlLayout& frame = form::requireControl(m_layout, parent, ControlKind::Frame);
        left += frame.left;
        top += frame.top;
        parent = frame.parent;
    }
    const int x = devicePixelsFromTwips(left, m_dpi), y = devicePixelsFromTwips(top, m_dpi);
    return {x, y, x + devicePixelsFromTwips(control.width, m_dpi), y + devicePixelsFromTwips(control.height, m_dpi)};
}

RECT Win32Window::pictureRect(const Win32PictureControl& picture) const
{
    // The picture keeps its own logical size, whatever box the layout gives it.
    const SIZE size = m_toolkit.pictures().logicalSize(picture.layout().picture);
    const RECT box = controlRect(picture.layout());
    const double column = devicePixelColumn(picture.left(), m_dpi);
    const int parentOffset = box.left - devicePixelsFromTwips(picture.layout().left, m_dpi);
    const int x = int(column) + parentOffset;
    return {x, box.top, x + devicePixelsFromLogical(size.cx, m_dpi), box.top + devicePixelsFromLogical(size.cy, m_dpi)};
}

void Win32Window::invalidate(const RECT& area)
{
    InvalidateRect(m_window, &area, FALSE);
}

HWND Win32Window::control(std::string_view name) const
{
    for (const NativeControl& native : m_native)
        if (native.name == name)
            return native.window;
    return nullptr;
}

bool Win32Window::hasPushButtons() const
{
    return form::firstFocus(m_layout) != nullptr;
}

HWND Win32Window::firstFocus() const
{
    const form::ControlLayout* first = form::firstFocus(m_layout);
    return first ? control(first->name) : nullptr;
}

void Win32Window::setIcons(HICON big, HICON small)
{
    SendMessageW(m_window, WM_SETICON, ICON_BIG, LPARAM(big));
    SendMessageW(m_window, WM_SETICON, ICON_SMALL, LPARAM(small));
}

void Win32Window::onClick(std::string_view pushButton, Handler handler)
{
    const form::ControlLayout& button = form::requireControl(m_layout, pushButton, ControlKind::PushButton);
    const auto place = std::find_if(m_native.begin(), m_native.end(),
                                    [&](const NativeControl& native) { return native.name == button.name; });
    m_clicks.push_back({place->id, std::move(handler)});
}

void Win32Window::onMenuItem(std::string_view item, Handler handler)
{
    const form::MenuItemLayout& entry = form::requireMenuItem(m_layout, m_menu, item);
    m_menuItems.push_back({Win32MenuBar::commandOf(m_menu, entry.name), std::move(handler)});
}

form::PictureControl& Win32Window::picture(std::string_view name)
{
    form::requireControl(m_layout, name, ControlKind::Picture);
    for (const auto& picture : m_pictures)
        if (picture->layout().name == name)
            return *picture;
    throw form::ToolkitError("нет картинки " + std::string(name) + " в окне " + std::string(m_layout.name));
}

void Win32Window::showActive()
{
    if (!m_placed) {
        RECT frame{};
        GetWindowRect(m_window, &frame);
        const POINT corner = placeInWorkArea({frame.right - frame.left, frame.bottom - frame.top});
        SetWindowPos(m_window, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_placed = true;
    }
    ShowWindow(m_window, SW_SHOW);
    SetForegroundWindow(m_window);
    SetActiveWindow(m_window);
    HWND focus = firstFocus();
    SetFocus(focus ? focus : m_window);
}

void Win32Window::hide()
{
    ShowWindow(m_window, SW_HIDE);
}

void Win32Window::showMessage(const form::MessageLayout& message)
{
    MessageDialog::run(message, m_window, m_toolkit.fonts());
    // The keyboard comes back to this window as soon as the box has gone.
    if (IsWindowVisible(m_window)) {
        SetActiveWindow(m_window);
        HWND focus = firstFocus();
        SetFocus(focus ? focus : m_window);
    }
}

void Win32Window::run(const Handler& handler)
{
    form::runHandler(m_toolkit, [&] { handler(*this); });
}

void Win32Window::runWired(const std::vector<Wired>& handlers, int id)
{
    for (const Wired& entry : handlers)
        if (entry.id == id) {
            run(entry.handler);
            return;
        }
}

void Win32Window::drawControls(HDC dc)
{
    SetBkMode(dc, TRANSPARENT);
    HDC source = CreateCompatibleDC(dc);
    std::size_t pictureIndex = 0;
    for (const form::ControlLayout& control : m_layout.controls) {
        switch (control.kind) {
        case ControlKind::Picture: {
            const PictureBitmap& bitmap = m_toolkit.pictures().bitmap(control.picture, usesTwinAt(m_dpi));
            const RECT place = pictureRect(*m_pictures[pictureIndex++]);
            HGDIOBJ before = SelectObject(source, bitmap.bitmap);
            // Transparent pixels leave what lies behind as it is.
            const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, BYTE(bitmap.opaque ? 0 : AC_SRC_ALPHA)};
            AlphaBlend(dc, place.left, place.top, place.right - place.left, place.bottom - place.top, source, 0, 0,
                       bitmap.width, bitmap.height, blend);
            SelectObject(source, before);
            break;
        }
        case ControlKind::Label: {
            RECT place = controlRect(control);
            HFONT font =
                control.font ? m_toolkit.fonts().font(*control.font, m_dpi) : m_toolkit.fonts().windowFont(m_dpi);
            HGDIOBJ before = SelectObject(dc, font);
            SetTextColor(dc, control.textColour ? RGB(control.textColour->red(), control.textColour->green(),
                                                      control.textColour->blue())
                                                : GetSysColor(COLOR_WINDOWTEXT));
            const std::wstring text = wideText(control.text);
            DrawTextW(dc, text.c_str(), int(text.size()), &place, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
            SelectObject(dc, before);
            break;
        }
        case ControlKind::Line: {
            const RECT stroke =
                strokeBox({devicePixelsFromTwips(control.x1, m_dpi), devicePixelsFromTwips(control.y1, m_dpi)},
                          {devicePixelsFromTwips(control.x2, m_dpi), devicePixelsFromTwips(control.y2, m_dpi)},
                          devicePixelsFromLogical(control.lineWidth, m_dpi));
            FillRect(dc, &stroke, GetSysColorBrush(COLOR_WINDOWTEXT));
            break;
        }
        case ControlKind::Frame:
        case ControlKind::PushButton: break; // native controls draw themselves, over what the window drew
        }
    }
    DeleteDC(source);
}

void Win32Window::paintClient(HDC dc)
{
    RECT client{};
    GetClientRect(m_window, &client);
    // Drawn off the screen first, then copied in one go: nothing flickers.
    HDC buffer = CreateCompatibleDC(dc);
    HBITMAP pixels = CreateCompatibleBitmap(dc, client.right, client.bottom);
    HGDIOBJ before = SelectObject(buffer, pixels);
    FillRect(buffer, &client, GetSysColorBrush(COLOR_BTNFACE));
    drawControls(buffer);
    // A push button is opaque and draws itself: the copy leaves it be.
    for (const NativeControl& native : m_native)
        if (m_layout.controls[std::size_t(native.id - firstControlId)].kind == ControlKind::PushButton) {
            const RECT place = controlRect(m_layout.controls[std::size_t(native.id - firstControlId)]);
            ExcludeClipRect(dc, place.left, place.top, place.right, place.bottom);
        }
    BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
    SelectObject(buffer, before);
    DeleteObject(pixels);
    DeleteDC(buffer);
}

LRESULT CALLBACK Win32Window::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(self));
    }
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->handleMessage(message, wParam, lParam);
}

LRESULT Win32Window::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(m_window, &paint);
        form::runHandler(m_toolkit, [&] { paintClient(dc); });
        EndPaint(m_window, &paint);
        return 0;
    }
    case WM_ERASEBKGND: return 1; // WM_PAINT covers every pixel
    case WM_NCLBUTTONDBLCLK:
        // A second click on the menu bar within the double-click time ("Справка", back by Enter,
        // "Справка" again) is a double click, which the menu bar ignores: it is a click as well.
        if (wParam == HTMENU)
            return DefWindowProcW(m_window, WM_NCLBUTTONDOWN, wParam, lParam);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        // Windows sends a held key's release once; the menu loop and a modal box take the
        // keys for themselves, so none arrives here meanwhile. A minimised window may still be
        // the active one (its keys then come as WM_SYSKEYUP): the players cannot see the cars.
        if (isKeyRelease(message) && m_keyUp && !IsIconic(m_window)) {
            const form::VirtualKeyEvent key = keyReleaseEvent(wParam, heldModifiers());
            form::runHandler(m_toolkit, [&] { m_keyUp(*this, key); });
        }
        if (message == WM_SYSKEYUP)
            break; // Alt and F10 still open the menu bar
        return 0;
    case WM_COMMAND:
        if (lParam == 0 && HIWORD(wParam) == 0)
            runWired(m_menuItems, LOWORD(wParam));
        else if (HIWORD(wParam) == BN_CLICKED)
            runWired(m_clicks, LOWORD(wParam));
        return 0;
    case DM_GETDEFID: {
        // Enter presses the push button that has the focus (IsDialogMessage asks this).
        HWND focus = GetFocus();
        for (const NativeControl& native : m_native)
            if (native.window == focus
                && m_layout.controls[std::size_t(native.id - firstControlId)].kind == ControlKind::PushButton)
                return MAKELRESULT(native.id, DC_HASDEFID);
        return 0;
    }
    case WM_ACTIVATE:
        // The focus goes back to the first focusable control whenever the window comes back.
        if (LOWORD(wParam) != WA_INACTIVE) {
            HWND focus = firstFocus();
            SetFocus(focus ? focus : m_window);
            return 0;
        }
        break;
    case WM_CLOSE:
        // The window's own close handler decides what closing means; the window stays.
        if (m_close)
            run(m_close);
        else
            hide();
        return 0;
    case WM_DPICHANGED: {
        m_dpi = HIWORD(wParam);
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(m_window, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        layOutAtDpi();
        return 0;
    }
    default: break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

} // namespace form_win32
