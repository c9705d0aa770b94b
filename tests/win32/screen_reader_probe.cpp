// What a Windows screen reader hears of the game, for the whole-program test under Wine: run in
// the game's Wine session, it reads the race window over MSAA from a process of its own, as
// NVDA or JAWS do, and prints one line per thing heard, tab-separated, as it comes:
//   name    <the client area's name>          once the race window has the keyboard
//   news    <its name as it changed>          on each EVENT_OBJECT_NAMECHANGE
//   focus   <its name as it took the focus>   on each EVENT_OBJECT_FOCUS of the client area
// It ends once the race window is gone, or gives up after the hang guard with status 2.
#include "accessible_reading.h"

#include <cstdio>
#include <string>

namespace {

using accessible_reading::child;
using accessible_reading::utf8;

constexpr DWORD hangGuardMs = 15000;
HWND race = nullptr;

// The client area's object, asked for afresh, as a screen reader does on each event.
IAccessible* clientArea()
{
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(race, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))))
        return nullptr;
    return object;
}

void say(const char* what)
{
    IAccessible* object = clientArea();
    if (!object)
        return;
    BSTR name = nullptr;
    if (SUCCEEDED(object->get_accName(child(CHILDID_SELF), &name)))
        std::printf("%s\t%s\n", what, utf8(name).c_str());
    std::fflush(stdout);
    object->Release();
}

bool focused()
{
    IAccessible* object = clientArea();
    if (!object)
        return false;
    VARIANT state;
    VariantInit(&state);
    const bool has = SUCCEEDED(object->get_accState(child(CHILDID_SELF), &state)) && state.vt == VT_I4
                     && (state.lVal & STATE_SYSTEM_FOCUSED);
    object->Release();
    return has;
}

void CALLBACK heard(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (window != race || object != OBJID_CLIENT || child != CHILDID_SELF)
        return;
    say(event == EVENT_OBJECT_NAMECHANGE ? "news" : "focus");
}

} // namespace

int main()
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const DWORD start = GetTickCount();
    while (!(race = FindWindowW(nullptr, L"Form1")) || !focused()) {
        if (GetTickCount() - start > hangGuardMs) {
            std::fprintf(stderr, "screen_reader_probe: no race window with the keyboard\n");
            return 2;
        }
        Sleep(50);
    }
    DWORD game = 0;
    GetWindowThreadProcessId(race, &game);
    // Out of context: the events come through this thread's message loop, from the game's process.
    HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_NAMECHANGE, nullptr, heard, game, 0, WINEVENT_OUTOFCONTEXT);
    if (!hook) {
        std::fprintf(stderr, "screen_reader_probe: no event hook\n");
        return 2;
    }
    say("name");
    SetTimer(nullptr, 0, 100, nullptr);
    MSG message;
    while (IsWindow(race) && GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    UnhookWinEvent(hook);
    CoUninitialize();
    return 0;
}
