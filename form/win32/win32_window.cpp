// A window's controls built from its layout and plan, painted back to front within the area
// asked for, and its messages routed to the game's handlers.
#include "form/win32/win32_window.h"

#include "form/layout_queries.h"
#include "form/toolkit_error.h"
#include "form/win32/key_messages.h"
#include "form/win32/message_dialog.h"
#include "form/win32/wide_text.h"
#include "form/win32/win32_menu_bar.h"
#include "form/win32/win32_toolkit.h"
#include "form/win32/work_area_placement.h"

#include <algorithm>

namespace form_win32 {
namespace {

using form::ControlKind;

// A window of fixed size: the layout gives its client area. The push buttons draw themselves:
// the window's paint leaves them be.
constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr int firstControlId = 100; // plus the control's place in the layout

// A frame's caption sits in its top edge, this far in, with this much gap either side; logical
// pixels, as the Qt toolkit's hand-drawn frame.
constexpr int captionIndent = 8;
constexpr int captionPadding = 2;

RECT rectOf(const form::Rect& box)
{
    return {box.x, box.y, box.x + box.width, box.y + box.height};
}

bool meets(const form::Rect& box, const RECT& area)
{
    return box.x < area.right && area.left < box.x + box.width && box.y < area.bottom && area.top < box.y + box.height;
}

COLORREF textColour(const form::ControlLayout& control)
{
    return control.textColour ? RGB(control.textColour->red(), control.textColour->green(), control.textColour->blue())
                              : GetSysColor(COLOR_WINDOWTEXT);
}

// The name of the program's icon group of a picture id: resource names are upper case.
std::wstring iconGroupName(std::string_view id)
{
    std::wstring name = wideText(id);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](wchar_t letter) { return letter >= L'a' && letter <= L'z' ? wchar_t(letter - 32) : letter; });
    return name;
}

} // namespace

Win32Window::Win32Window(Win32Toolkit& toolkit, const form::WindowLayout& layout,
                         std::span<const form::MenuItemLayout> menu)
    : m_toolkit(toolkit), m_layout(layout), m_menu(menu)
{
    form::checkLayout(layout, menu);
    if (!layout.icon.empty() && !form::findPicture(toolkit.pictureTable(), layout.icon))
        throw form::ToolkitError("картинка не читается: " + std::string(layout.icon));
    // Planned before the window exists, at the system's DPI, which the primary monitor has: every
    // picture and frame the layout names is there, and the window is made at its size and place.
    m_dpi = int(GetDpiForSystem());
    m_plan = form::planWindow(layout, toolkit.pictureTable(), form::DeviceScale::ofDpi(m_dpi));
    for (std::size_t index = 0; index < layout.controls.size(); ++index) {
        const form::ControlLayout& control = layout.controls[index];
        m_texts.push_back(wideText(control.text));
        if (control.kind == ControlKind::Picture)
            m_pictures.push_back(std::make_unique<Win32PictureControl>(*this, control, index));
    }
    toolkit.registerWindowClass();
    Menu bar = Win32MenuBar::build(menu);
    m_frameSize = frameAround(m_plan.client, bar.get() != nullptr);
    // Where Windows opens a window of its own choosing: on the primary monitor.
    const POINT corner = placeInWorkArea(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), m_frameSize);
    HWND window =
        CreateWindowExW(0, Win32Toolkit::windowClass, wideText(layout.title).c_str(), windowStyle, corner.x, corner.y,
                        m_frameSize.cx, m_frameSize.cy, nullptr, bar.get(), GetModuleHandleW(nullptr), this);
    if (!window)
        refuseCreation("CreateWindowExW", "окно " + std::string(layout.name));
    bar.giveAway(); // the window destroys its menu bar with itself
    if (const int dpi = int(GetDpiForWindow(window)); dpi != m_dpi) {
        m_dpi = dpi;
        m_plan = form::planWindow(layout, toolkit.pictureTable(), form::DeviceScale::ofDpi(m_dpi));
    }
    createPushButtons();
    layOutAtDpi();
    renewIcons();
    toolkit.adopt(*this);
}

Win32Window::~Win32Window()
{
    m_toolkit.release(*this);
}

void Win32Window::createPushButtons()
{
    for (std::size_t index = 0; index < m_layout.controls.size(); ++index) {
        if (m_layout.controls[index].kind != ControlKind::PushButton)
            continue;
        m_toolkit.commonControls().prepare();
        // A push button stops Tab and is pressed by Space, and by Enter through DM_GETDEFID.
        const int id = firstControlId + int(index);
        HWND native = CreateWindowExW(0, L"BUTTON", m_texts[index].c_str(),
                                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, handle(),
                                      reinterpret_cast<HMENU>(INT_PTR(id)), GetModuleHandleW(nullptr), nullptr);
        if (!native)
            refuseCreation("CreateWindowExW", "кнопка " + std::string(m_layout.controls[index].name));
        m_native.push_back({index, native, id});
    }
}

void Win32Window::layOutAtDpi()
{
    const int width = m_plan.client.width, height = m_plan.client.height;
    const SIZE frame = frameAround(m_plan.client, GetMenu(handle()) != nullptr);
    RECT now{};
    GetWindowRect(handle(), &now);
    if (now.right - now.left != frame.cx || now.bottom - now.top != frame.cy) {
        m_frameSize = frame;
        SetWindowPos(handle(), nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // A menu bar that wraps onto a second line takes more than AdjustWindowRectEx counts.
    RECT client{};
    GetClientRect(handle(), &client);
    if (client.right != width || client.bottom != height) {
        m_frameSize = {m_frameSize.cx + width - client.right, m_frameSize.cy + height - client.bottom};
        SetWindowPos(handle(), nullptr, 0, 0, m_frameSize.cx, m_frameSize.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // Everything a paint draws with, made now, once for this DPI.
    m_fonts.assign(m_plan.controls.size(), nullptr);
    m_bitmaps.assign(m_plan.controls.size(), nullptr);
    for (std::size_t index = 0; index < m_plan.controls.size(); ++index) {
        const form::ControlPlan& control = m_plan.controls[index];
        if (control.picture)
            m_bitmaps[index] = &m_toolkit.pictures().bitmap(*control.picture);
        else if (control.layout->text.empty())
            continue; // a line, or a frame with no caption: no font to open
        else if (control.layout->font)
            m_fonts[index] = m_toolkit.fonts().font(*control.layout->font, control.fontPixels);
        else
            m_fonts[index] = m_toolkit.fonts().windowFont(control.fontPixels);
    }
    const WindowDc screen(handle());
    Bitmap pixels = makeCompatibleBitmap(screen.get(), m_plan.client);
    MemoryDc buffer = makeMemoryDc(screen.get());
    SelectObject(buffer.get(), pixels.get());
    SetBkMode(buffer.get(), TRANSPARENT);
    // The DC before its bitmap: a bitmap still selected into a DC cannot be deleted.
    m_buffer.dc = std::move(buffer);
    m_buffer.bitmap = std::move(pixels);
    if (!m_pictureDc)
        m_pictureDc = makeMemoryDc(screen.get());

    for (const NativeControl& native : m_native) {
        const form::ControlPlan& control = m_plan.controls[native.index];
        SendMessageW(native.window, WM_SETFONT, WPARAM(m_fonts[native.index]), FALSE);
        SetWindowPos(native.window, nullptr, control.box.x, control.box.y, control.box.width, control.box.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(handle(), nullptr, FALSE);
}

SIZE Win32Window::frameAround(form::Size client, bool hasMenu) const
{
    RECT frame{0, 0, client.width, client.height};
    AdjustWindowRectExForDpi(&frame, windowStyle, hasMenu, 0, UINT(m_dpi));
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void Win32Window::renewIcons()
{
    const std::string_view id = m_layout.icon.empty() ? m_toolkit.applicationIcon() : m_layout.icon;
    if (id.empty())
        return;
    const std::wstring group = iconGroupName(id);
    HINSTANCE program = GetModuleHandleW(nullptr);
    Icon big = loadIcon(program, group.c_str(), GetSystemMetricsForDpi(SM_CXICON, UINT(m_dpi)), id);
    Icon small = loadIcon(program, group.c_str(), GetSystemMetricsForDpi(SM_CXSMICON, UINT(m_dpi)), id);
    SendMessageW(handle(), WM_SETICON, ICON_BIG, LPARAM(big.get()));
    SendMessageW(handle(), WM_SETICON, ICON_SMALL, LPARAM(small.get()));
    // The icons before go only now that the window no longer shows them.
    m_bigIcon = std::move(big);
    m_smallIcon = std::move(small);
}

form::Rect Win32Window::placeOf(std::size_t index) const
{
    const form::ControlPlan& control = m_plan.controls[index];
    if (!control.picture)
        return control.box;
    const auto moved = std::find_if(m_pictures.begin(), m_pictures.end(),
                                    [&](const auto& picture) { return picture->index() == index; });
    return control.pictureBox((*moved)->left(), m_plan.scale);
}

void Win32Window::invalidate(const form::Rect& area)
{
    const RECT rect = rectOf(area);
    InvalidateRect(handle(), &rect, FALSE);
}

HWND Win32Window::control(std::string_view name) const
{
    for (const NativeControl& native : m_native)
        if (m_layout.controls[native.index].name == name)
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

void Win32Window::onClick(std::string_view pushButton, Handler handler)
{
    const form::ControlLayout& button = form::requireControl(m_layout, pushButton, ControlKind::PushButton);
    const auto place = std::find_if(m_native.begin(), m_native.end(), [&](const NativeControl& native) {
        return m_layout.controls[native.index].name == button.name;
    });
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
        // Centred once, in the work area of the monitor the window is on.
        RECT frame{};
        GetWindowRect(handle(), &frame);
        const POINT corner = placeInWorkArea(MonitorFromWindow(handle(), MONITOR_DEFAULTTONEAREST),
                                             {frame.right - frame.left, frame.bottom - frame.top});
        if (corner.x != frame.left || corner.y != frame.top)
            SetWindowPos(handle(), nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_placed = true;
    }
    ShowWindow(handle(), SW_SHOW);
    SetForegroundWindow(handle());
    SetActiveWindow(handle());
    HWND focus = firstFocus();
    SetFocus(focus ? focus : handle());
}

void Win32Window::hide()
{
    ShowWindow(handle(), SW_HIDE);
}

void Win32Window::showMessage(const form::MessageLayout& message)
{
    MessageDialog::run(message, handle(), m_toolkit);
    // The keyboard comes back to this window as soon as the box has gone.
    if (IsWindowVisible(handle())) {
        SetActiveWindow(handle());
        HWND focus = firstFocus();
        SetFocus(focus ? focus : handle());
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

void Win32Window::drawFrame(HDC dc, std::size_t index)
{
    const form::ControlPlan& frame = m_plan.controls[index];
    const form::Rect box = frame.box;
    // An etched border, as Windows' own group box, its top line where the plan puts it: through
    // the middle of the caption's line.
    RECT border{box.x, box.y + frame.frameBorderTop(), box.x + box.width, box.y + box.height};
    DrawEdge(dc, &border, EDGE_ETCHED, BF_RECT);
    const std::wstring& caption = m_texts[index];
    if (caption.empty())
        return;
    const Selection font(dc, m_fonts[index]);
    SIZE extent{};
    GetTextExtentPoint32W(dc, caption.c_str(), int(caption.size()), &extent);
    const int indent = form::devicePixels(captionIndent, m_plan.scale);
    const int padding = form::devicePixels(captionPadding, m_plan.scale);
    const RECT gap{box.x + indent - padding, box.y, box.x + indent + extent.cx + padding, box.y + extent.cy};
    FillRect(dc, &gap, GetSysColorBrush(COLOR_BTNFACE));
    SetTextColor(dc, textColour(*frame.layout));
    TextOutW(dc, box.x + indent, box.y, caption.c_str(), int(caption.size()));
}

void Win32Window::drawControl(HDC dc, std::size_t index)
{
    const form::ControlPlan& control = m_plan.controls[index];
    switch (control.layout->kind) {
    case ControlKind::Picture: {
        const PictureBitmap& bitmap = *m_bitmaps[index];
        const form::Rect place = placeOf(index);
        const Selection source(m_pictureDc.get(), bitmap.bitmap.get());
        // Already at its device size: copied, or blended where transparent pixels leave what
        // lies behind as it is.
        if (bitmap.opaque)
            BitBlt(dc, place.x, place.y, place.width, place.height, m_pictureDc.get(), 0, 0, SRCCOPY);
        else
            AlphaBlend(dc, place.x, place.y, place.width, place.height, m_pictureDc.get(), 0, 0, bitmap.size.width,
                       bitmap.size.height, BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
        break;
    }
    case ControlKind::Label: {
        RECT place = rectOf(control.box);
        const Selection font(dc, m_fonts[index]);
        SetTextColor(dc, textColour(*control.layout));
        const std::wstring& text = m_texts[index];
        DrawTextW(dc, text.c_str(), int(text.size()), &place, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
        break;
    }
    case ControlKind::Line: {
        const RECT stroke = rectOf(control.box);
        FillRect(dc, &stroke, GetSysColorBrush(COLOR_WINDOWTEXT));
        break;
    }
    case ControlKind::Frame: drawFrame(dc, index); break;
    case ControlKind::PushButton: break; // a native control: it draws itself
    }
}

void Win32Window::paint(HDC dc, const RECT& area)
{
    HDC buffer = m_buffer.dc.get();
    SelectClipRgn(buffer, nullptr);
    IntersectClipRect(buffer, area.left, area.top, area.right, area.bottom);
    FillRect(buffer, &area, GetSysColorBrush(COLOR_BTNFACE));
    for (std::size_t index = 0; index < m_plan.controls.size(); ++index)
        if (meets(placeOf(index), area))
            drawControl(buffer, index);
    BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, buffer, area.left, area.top,
           SRCCOPY);
}

void Win32Window::paintClient(HDC dc)
{
    paint(dc, rectOf({0, 0, m_plan.client.width, m_plan.client.height}));
}

LRESULT CALLBACK Win32Window::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->m_window = WindowOwner(window);
        SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(self));
    }
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Destroyed by the system (a creation that failed half-way): nothing is left to destroy.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->m_window.forgetDestroyed();
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->handleMessage(message, wParam, lParam);
}

LRESULT Win32Window::onPaint()
{
    const PaintDc dc(handle());
    form::runHandler(m_toolkit, [&] { paint(dc.get(), dc.area()); });
    return 0;
}

void Win32Window::onKeyRelease(UINT message, WPARAM wParam)
{
    // Windows sends a held key's release once; the menu loop and a modal box take the keys for
    // themselves, so none arrives here meanwhile. A minimised window may still be the active one
    // (its keys then come as WM_SYSKEYUP): the players cannot see the cars.
    if (isKeyRelease(message) && m_keyUp && !IsIconic(handle())) {
        const form::VirtualKeyEvent key = keyReleaseEvent(wParam, heldModifiers());
        form::runHandler(m_toolkit, [&] { m_keyUp(*this, key); });
    }
}

LRESULT Win32Window::onCommand(WPARAM wParam, LPARAM lParam)
{
    if (lParam == 0 && HIWORD(wParam) == 0)
        runWired(m_menuItems, LOWORD(wParam));
    else if (HIWORD(wParam) == BN_CLICKED)
        runWired(m_clicks, LOWORD(wParam));
    return 0;
}

LRESULT Win32Window::defaultButton() const
{
    // Enter presses the push button that has the focus (IsDialogMessage asks this).
    HWND focus = GetFocus();
    for (const NativeControl& native : m_native)
        if (native.window == focus)
            return MAKELRESULT(native.id, DC_HASDEFID);
    return 0;
}

LRESULT Win32Window::onDpiChanged(WPARAM wParam, LPARAM lParam)
{
    form::runHandler(m_toolkit, [&] {
        m_dpi = HIWORD(wParam);
        m_plan = form::planWindow(m_layout, m_toolkit.pictureTable(), form::DeviceScale::ofDpi(m_dpi));
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(handle(), nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        layOutAtDpi();
        renewIcons();
    });
    return 0;
}

LRESULT Win32Window::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: return onPaint();
    case WM_ERASEBKGND: return 1; // WM_PAINT covers every pixel
    case WM_GETOBJECT:
        if (const LRESULT object = m_accessible.answer(wParam, lParam))
            return object;
        break;
    case WM_SETFOCUS: m_accessible.focusTaken(); break;
    case WM_NCLBUTTONDBLCLK:
        // A second click on the menu bar within the double-click time ("Справка", back by Enter,
        // "Справка" again) is a double click, which the menu bar ignores: it is a click as well.
        if (wParam == HTMENU)
            return DefWindowProcW(handle(), WM_NCLBUTTONDOWN, wParam, lParam);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        onKeyRelease(message, wParam);
        if (message == WM_SYSKEYUP)
            break; // Alt and F10 still open the menu bar
        return 0;
    case WM_COMMAND: return onCommand(wParam, lParam);
    case DM_GETDEFID: return defaultButton();
    case WM_ACTIVATE:
        // The focus goes back to the first focusable control whenever the window comes back.
        if (LOWORD(wParam) != WA_INACTIVE) {
            HWND focus = firstFocus();
            SetFocus(focus ? focus : handle());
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
    case WM_GETMINMAXINFO: {
        // The layout gives the window its size, also where that is more than the screen holds.
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        limits->ptMaxTrackSize.x = std::max(limits->ptMaxTrackSize.x, m_frameSize.cx);
        limits->ptMaxTrackSize.y = std::max(limits->ptMaxTrackSize.y, m_frameSize.cy);
        return 0;
    }
    case WM_DPICHANGED: return onDpiChanged(wParam, lParam);
    default: break;
    }
    return DefWindowProcW(handle(), message, wParam, lParam);
}

} // namespace form_win32
