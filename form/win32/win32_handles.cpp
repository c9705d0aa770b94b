// The handle counts, the DC owners and the checked creating calls.
#include "form/win32/win32_handles.h"

#include "form/toolkit_error.h"

#include <array>

namespace form_win32 {
namespace {

// One count per kind of handle; the process holds the handles, so it holds their count.
std::array<std::atomic<long>, 6> counts{};

} // namespace

std::atomic<long>& liveHandleCount(HandleKind kind)
{
    return counts[std::size_t(kind)];
}

HandleCounts liveHandles()
{
    const auto of = [](HandleKind kind) { return liveHandleCount(kind).load(); };
    return {of(HandleKind::GdiObject), of(HandleKind::DeviceContext), of(HandleKind::Icon),
            of(HandleKind::Menu),      of(HandleKind::Window),        of(HandleKind::Library)};
}

void refuseCreation(std::string_view call, std::string_view what)
{
    throw form::ToolkitError("сбой " + std::string(call) + ": " + std::string(what));
}

WindowDc::WindowDc(HWND window) : m_window(window), m_dc(GetDC(window))
{
    if (!m_dc)
        refuseCreation("GetDC", "контекст окна");
    ++liveHandleCount(HandleKind::DeviceContext);
}

WindowDc::~WindowDc()
{
    ReleaseDC(m_window, m_dc);
    --liveHandleCount(HandleKind::DeviceContext);
}

PaintDc::PaintDc(HWND window) : m_window(window), m_dc(BeginPaint(window, &m_paint))
{
    ++liveHandleCount(HandleKind::DeviceContext);
}

PaintDc::~PaintDc()
{
    EndPaint(m_window, &m_paint);
    --liveHandleCount(HandleKind::DeviceContext);
}

namespace {

std::string sizeText(form::Size size)
{
    return std::to_string(size.width) + " × " + std::to_string(size.height) + " px";
}

} // namespace

Bitmap makeCompatibleBitmap(HDC dc, form::Size size)
{
    HBITMAP bitmap = size.width > 0 && size.height > 0 ? CreateCompatibleBitmap(dc, size.width, size.height) : nullptr;
    if (!bitmap)
        refuseCreation("CreateCompatibleBitmap", "растр " + sizeText(size));
    return Bitmap(bitmap);
}

Bitmap makeDibSection(form::Size size, void** bits)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.width;
    info.bmiHeader.biHeight = -size.height; // top-down, as the pictures' scan lines
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HBITMAP section = size.width > 0 && size.height > 0
                          ? CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0)
                          : nullptr;
    if (!section)
        refuseCreation("CreateDIBSection", "картинка " + sizeText(size));
    return Bitmap(section);
}

MemoryDc makeMemoryDc(HDC like)
{
    HDC dc = CreateCompatibleDC(like);
    if (!dc)
        refuseCreation("CreateCompatibleDC", "контекст в памяти");
    return MemoryDc(dc);
}

Font makeFont(const LOGFONTW& setting)
{
    HFONT font = CreateFontIndirectW(&setting);
    if (!font)
        refuseCreation("CreateFontIndirectW", "шрифт " + std::to_string(-setting.lfHeight) + " px");
    return Font(font);
}

Menu makeMenu(bool popup)
{
    HMENU menu = popup ? CreatePopupMenu() : CreateMenu();
    if (!menu)
        refuseCreation(popup ? "CreatePopupMenu" : "CreateMenu", "меню");
    return Menu(menu);
}

Icon loadIcon(HINSTANCE module, const wchar_t* name, int size, std::string_view what)
{
    // Not shared: the icon of exactly this size, the nearest of the group's scaled to it.
    HICON icon = static_cast<HICON>(LoadImageW(module, name, IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    if (!icon)
        refuseCreation("LoadImageW", "значок " + std::string(what) + " " + std::to_string(size) + " px");
    return Icon(icon);
}

} // namespace form_win32
