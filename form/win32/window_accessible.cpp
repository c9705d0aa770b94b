// The client area's IAccessible: the window's controls as its children, painted ones as simple
// elements, push buttons as their own windows; its own name the window's state or news.
#include "form/win32/window_accessible.h"

#include "form/win32/accessibility_libraries.h"
#include "form/win32/wide_text.h"
#include "form/win32/win32_toolkit.h"
#include "form/win32/win32_window.h"

#include <oleacc.h>

// Interface ids by __uuidof: oleacc.dll also exports IID_IAccessible, and its import library's
// thunk of that name would stand in for the id itself.

namespace form_win32 {
namespace {

using form::ControlKind;

long roleOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Picture: return ROLE_SYSTEM_GRAPHIC;
    case ControlKind::Label: return ROLE_SYSTEM_STATICTEXT;
    case ControlKind::Line: return ROLE_SYSTEM_SEPARATOR;
    case ControlKind::Frame: return ROLE_SYSTEM_GROUPING;
    case ControlKind::PushButton: return ROLE_SYSTEM_PUSHBUTTON;
    }
    return ROLE_SYSTEM_CLIENT;
}

// What a control is called: its own text where it shows one, else its accessible name.
std::string_view nameOf(const form::ControlLayout& control)
{
    const bool showsText = control.kind == ControlKind::Label || control.kind == ControlKind::Frame
                           || control.kind == ControlKind::PushButton;
    return showsText && !control.text.empty() ? control.text : control.accessibleName;
}

} // namespace

// The COM object itself. It holds the window only while the window lives; a screen reader may
// keep it longer, and is then told the object is gone.
class ClientAreaObject final : public IAccessible {
public:
    ClientAreaObject(WindowAccessible& owner, Win32Window& window, const AccessibilityLibraries& libraries)
        : m_owner(&owner), m_window(&window), m_libraries(libraries)
    {
    }
    void forget()
    {
        m_owner = nullptr;
        m_window = nullptr;
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (IsEqualIID(id, __uuidof(IUnknown)) || IsEqualIID(id, __uuidof(IDispatch))
            || IsEqualIID(id, __uuidof(IAccessible))) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&m_references)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&m_references);
        if (left == 0)
            delete this;
        return ULONG(left);
    }

    // IDispatch: screen readers call IAccessible directly; nothing is scripted.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (count)
            *count = 0;
        return count ? S_OK : E_POINTER;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        if (!m_window)
            return RPC_E_DISCONNECTED;
        return m_libraries.objectFromWindow(m_window->handle(), DWORD(OBJID_WINDOW), __uuidof(IDispatch),
                                            reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        if (!m_window)
            return RPC_E_DISCONNECTED;
        *count = long(m_window->layout().controls.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        *object = nullptr;
        return about(child, [&](const form::ControlLayout* control) {
            if (!control)
                return E_INVALIDARG;
            // A push button is a window of its own, the one that holds the focus; the rest are
            // painted and have no object of their own.
            if (control->kind == ControlKind::PushButton)
                if (HWND button = m_window->control(control->name))
                    if (SUCCEEDED(m_libraries.objectFromWindow(button, DWORD(OBJID_WINDOW), __uuidof(IDispatch),
                                                               reinterpret_cast<void**>(object))))
                        return S_OK;
            *object = nullptr; // where the system has no object for it, this one answers for it
            return S_FALSE;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        *name = nullptr;
        return about(child, [&](const form::ControlLayout* control) {
            // The window's state or news where it stands for one thing; else its title.
            if (!control)
                *name = m_owner->speech().standsForTheWindow() ? bstr(m_owner->spokenText())
                                                               : bstr(m_window->layout().title);
            else
                *name = bstr(nameOf(*control));
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        *value = nullptr;
        return about(child, [&](const form::ControlLayout* control) {
            if (!control || !control->accessibleValue)
                return DISP_E_MEMBERNOTFOUND;
            // Read from the picture's place now: the sentence a screen reader says as the value.
            *value = bstr(control->accessibleValue(m_window->picture(control->name).left()).text);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        *description = nullptr;
        return about(child, [&](const form::ControlLayout* control) {
            if (control || m_window->layout().accessibleDescription.empty())
                return S_FALSE;
            *description = bstr(m_window->layout().accessibleDescription);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        return about(child, [&](const form::ControlLayout* control) {
            role->vt = VT_I4;
            // An animation, as on Linux: the race, whose name a screen reader says as it changes.
            role->lVal = control
                             ? roleOf(control->kind)
                             : (m_owner->speech().standsForTheWindow() ? ROLE_SYSTEM_ANIMATION : ROLE_SYSTEM_CLIENT);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        return about(child, [&](const form::ControlLayout* control) {
            HWND window = m_window->handle();
            long flags = IsWindowVisible(window) ? 0 : STATE_SYSTEM_INVISIBLE;
            if (control)
                flags |= STATE_SYSTEM_READONLY;
            else if (m_owner->speech().standsForTheWindow())
                flags |= STATE_SYSTEM_FOCUSABLE | (GetFocus() == window ? STATE_SYSTEM_FOCUSED : 0);
            state->vt = VT_I4;
            state->lVal = flags;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override
    {
        *help = nullptr;
        return m_window ? S_FALSE : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override
    {
        *file = nullptr;
        *topic = 0;
        return m_window ? S_FALSE : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override
    {
        *shortcut = nullptr;
        return m_window ? S_FALSE : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override
    {
        if (!m_window)
            return RPC_E_DISCONNECTED;
        focus->vt = VT_EMPTY;
        HWND focused = GetFocus();
        if (focused == m_window->handle()) {
            focus->vt = VT_I4;
            focus->lVal = CHILDID_SELF;
        } else if (focused && IsChild(m_window->handle(), focused)) {
            IDispatch* object = nullptr;
            if (SUCCEEDED(m_libraries.objectFromWindow(focused, DWORD(OBJID_WINDOW), __uuidof(IDispatch),
                                                       reinterpret_cast<void**>(&object)))) {
                focus->vt = VT_DISPATCH;
                focus->pdispVal = object;
            }
        }
        return focus->vt == VT_EMPTY ? S_FALSE : S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override
    {
        selection->vt = VT_EMPTY;
        return m_window ? S_FALSE : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR* action) override
    {
        *action = nullptr;
        return m_window ? S_FALSE : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override
    {
        return about(child, [&](const form::ControlLayout* control) {
            if (control || !(flags & SELFLAG_TAKEFOCUS))
                return DISP_E_MEMBERNOTFOUND;
            SetFocus(m_window->handle());
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        return about(child, [&](const form::ControlLayout* control) {
            RECT place{};
            if (control) {
                const form::Rect box = m_window->placeOf(std::size_t(childIdOf(m_window->layout(), *control) - 1));
                place = {box.x, box.y, box.x + box.width, box.y + box.height};
            } else
                GetClientRect(m_window->handle(), &place);
            MapWindowPoints(m_window->handle(), nullptr, reinterpret_cast<POINT*>(&place), 2);
            *left = place.left;
            *top = place.top;
            *width = place.right - place.left;
            *height = place.bottom - place.top;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT* end) override
    {
        end->vt = VT_EMPTY;
        return m_window ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override
    {
        child->vt = VT_EMPTY;
        if (!m_window)
            return RPC_E_DISCONNECTED;
        POINT point{x, y};
        ScreenToClient(m_window->handle(), &point);
        RECT client{};
        GetClientRect(m_window->handle(), &client);
        if (!PtInRect(&client, point))
            return S_FALSE;
        // The topmost control there: the layout lists them back to front.
        child->vt = VT_I4;
        child->lVal = CHILDID_SELF;
        const auto& controls = m_window->layout().controls;
        for (std::size_t index = controls.size(); index-- > 0;) {
            const form::Rect box = m_window->placeOf(index);
            if (point.x >= box.x && point.x < box.x + box.width && point.y >= box.y && point.y < box.y + box.height) {
                child->lVal = long(index) + 1;
                break;
            }
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override
    {
        return m_window ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    ~ClientAreaObject() = default;

    // Answers a question about the child `child` names: `answer` gets its control, or nullptr
    // for the client area itself; an id that names nothing, or a window that is gone, fails.
    template <class Answer>
    HRESULT about(const VARIANT& child, Answer answer) const
    {
        if (!m_window)
            return RPC_E_DISCONNECTED;
        if (child.vt != VT_I4)
            return E_INVALIDARG;
        if (child.lVal == CHILDID_SELF)
            return answer(nullptr);
        const auto& controls = m_window->layout().controls;
        if (child.lVal < 1 || std::size_t(child.lVal) > controls.size())
            return E_INVALIDARG;
        return answer(&controls[std::size_t(child.lVal) - 1]);
    }

    BSTR bstr(std::string_view utf8) const { return m_libraries.string(wideText(utf8)); }

    WindowAccessible* m_owner;
    Win32Window* m_window;
    const AccessibilityLibraries& m_libraries; // the toolkit's; used only while the window lives
    LONG m_references = 1;
};

WindowAccessible::WindowAccessible(Win32Window& window) : m_window(window), m_speech(window.layout().accessibleSummary)
{
}

WindowAccessible::~WindowAccessible()
{
    if (m_object) {
        m_object->forget();
        m_object->Release();
    }
}

LRESULT WindowAccessible::answer(WPARAM wParam, LPARAM lParam)
{
    // The toolkit's libraries, which outlive its windows.
    AccessibilityLibraries& libraries = m_window.toolkit().accessibility();
    if (LONG(lParam) != OBJID_CLIENT || !libraries.prepare())
        return 0;
    if (!m_object)
        m_object = new ClientAreaObject(*this, m_window, libraries);
    return libraries.resultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(m_object));
}

std::string WindowAccessible::spokenText()
{
    return m_speech.spokenText(m_window);
}

void WindowAccessible::announce(std::string_view text)
{
    if (!m_speech.standsForTheWindow())
        return;
    m_speech.announce(text);
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, m_window.handle(), OBJID_CLIENT, CHILDID_SELF);
}

void WindowAccessible::valueChanged(const form::ControlLayout& picture)
{
    if (picture.accessibleValue)
        NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_window.handle(), OBJID_CLIENT,
                       childIdOf(m_window.layout(), picture));
}

} // namespace form_win32
