// A dialog built in memory with no controls of its own; the icon, the text and OK are placed in
// pixels at the dialog's DPI when it opens.
#include "form/win32/message_dialog.h"

#include "form/win32/wide_text.h"
#include "form/win32/win32_handles.h"
#include "form/win32/win32_toolkit.h"
#include "form/window_plan.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace form_win32 {
namespace {

// Logical pixels, as Windows' own message box spaces them.
constexpr int margin = 12;
constexpr int buttonWidth = 75, buttonHeight = 23;
constexpr int titleAllowance = 64; // the caption's close box and its insets
constexpr int textWidthLimit = 400;

constexpr DWORD dialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

struct DialogState {
    const form::MessageLayout* message;
    Win32Toolkit* toolkit;
    Icon icon;                    // shown by the dialog's icon control until the dialog has gone
    std::exception_ptr failure{}; // what stopped the dialog from opening
};

SIZE textExtent(HDC dc, HFONT font, const std::wstring& text, int widthLimit)
{
    if (text.empty())
        return {0, 0};
    const Selection selected(dc, font);
    RECT box{0, 0, widthLimit, 0};
    DrawTextW(dc, text.c_str(), int(text.size()), &box, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    return {box.right, box.bottom};
}

// The caption's own font, at the dialog's DPI.
Font captionFont(int dpi)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, UINT(dpi));
    return makeFont(metrics.lfCaptionFont);
}

HWND addControl(HWND dialog, const wchar_t* kind, const wchar_t* text, DWORD style, RECT place, int id, HFONT font)
{
    HWND control = CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                                   place.right - place.left, place.bottom - place.top, dialog,
                                   reinterpret_cast<HMENU>(INT_PTR(id)), GetModuleHandleW(nullptr), nullptr);
    if (!control)
        refuseCreation("CreateWindowExW", "элемент окна сообщения");
    SendMessageW(control, WM_SETFONT, WPARAM(font), FALSE);
    return control;
}

void layOut(HWND dialog, DialogState& state)
{
    const int dpi = int(GetDpiForWindow(dialog));
    const form::DeviceScale scale = form::DeviceScale::ofDpi(dpi);
    const auto scaled = [scale](int logical) { return form::devicePixels(logical, scale); };
    // The font every window gives the controls that name none, at this DPI.
    HFONT font = state.toolkit->fonts().windowFont(form::planWindow({}, {}, scale).windowFontPixels);
    const std::wstring title = wideText(state.message->title);
    const std::wstring text = wideText(state.message->text);
    // The system's own size of an icon at the monitor's DPI.
    const int iconSize = GetSystemMetricsForDpi(SM_CXICON, UINT(dpi));

    SIZE textSize{}, titleSize{};
    {
        const WindowDc dc(dialog);
        textSize = textExtent(dc.get(), font, text, scaled(textWidthLimit));
        const Font caption = captionFont(dpi);
        titleSize = textExtent(dc.get(), caption.get(), title, 1 << 20);
    }

    const int contentWidth = iconSize + (textSize.cx ? scaled(margin) + textSize.cx : 0);
    const int clientWidth = std::max({scaled(margin) * 2 + contentWidth, scaled(margin) * 2 + scaled(buttonWidth),
                                      int(titleSize.cx) + scaled(titleAllowance)});
    const int contentHeight = std::max(iconSize, int(textSize.cy));
    const int buttonTop = scaled(margin) * 2 + contentHeight;
    const int clientHeight = buttonTop + scaled(buttonHeight) + scaled(margin);

    const int iconLeft = (clientWidth - contentWidth) / 2;
    state.icon = state.toolkit->commonControls().systemIcon(IDI_INFORMATION, iconSize);
    HWND icon = addControl(dialog, L"STATIC", nullptr, SS_ICON,
                           {iconLeft, scaled(margin), iconLeft + iconSize, scaled(margin) + iconSize}, -1, font);
    SendMessageW(icon, STM_SETICON, WPARAM(state.icon.get()), 0);
    if (!text.empty()) {
        const int textLeft = iconLeft + iconSize + scaled(margin);
        addControl(dialog, L"STATIC", text.c_str(), SS_LEFT | SS_NOPREFIX,
                   {textLeft, scaled(margin), textLeft + textSize.cx, scaled(margin) + textSize.cy}, -1, font);
    }
    const int buttonLeft = (clientWidth - scaled(buttonWidth)) / 2;
    HWND ok = addControl(dialog, L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON,
                         {buttonLeft, buttonTop, buttonLeft + scaled(buttonWidth), buttonTop + scaled(buttonHeight)},
                         IDOK, font);

    // The whole box centred over its owner.
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectExForDpi(&frame, dialogStyle, FALSE, WS_EX_DLGMODALFRAME, UINT(dpi));
    RECT owner{};
    GetWindowRect(GetWindow(dialog, GW_OWNER), &owner);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    SetWindowPos(dialog, nullptr, (owner.left + owner.right - width) / 2, (owner.top + owner.bottom - height) / 2,
                 width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    SetFocus(ok);
}

INT_PTR CALLBACK dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        auto& state = *reinterpret_cast<DialogState*>(lParam);
        try {
            layOut(dialog, state);
        } catch (...) {
            state.failure = std::current_exception(); // told once the dialog has gone
            EndDialog(dialog, IDABORT);
        }
        return FALSE; // the focus is set: on OK
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) { // Escape and the close box give IDCANCEL
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

// A DLGTEMPLATE with no menu, the default class, the title and no controls, in 16-bit words.
std::vector<WORD> dialogTemplate(const std::wstring& title)
{
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
    DLGTEMPLATE header{};
    header.style = dialogStyle;
    header.dwExtendedStyle = WS_EX_DLGMODALFRAME;
    header.cx = 100; // dialog units; the real size is set when it opens
    header.cy = 50;
    std::memcpy(words.data(), &header, sizeof(header));
    words.push_back(0); // no menu
    words.push_back(0); // the dialog class
    words.insert(words.end(), title.begin(), title.end());
    words.push_back(0);
    return words;
}

} // namespace

void MessageDialog::run(const form::MessageLayout& message, HWND owner, Win32Toolkit& toolkit)
{
    toolkit.commonControls().prepare();
    DialogState state{&message, &toolkit, {}};
    const std::vector<WORD> words = dialogTemplate(wideText(message.title));
    const INT_PTR result =
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(words.data()), owner,
                                dialogProcedure, reinterpret_cast<LPARAM>(&state));
    if (state.failure)
        std::rethrow_exception(state.failure);
    if (result == -1 || result == 0)
        refuseCreation("DialogBoxIndirectParamW", "окно " + std::string(message.title));
}

} // namespace form_win32
