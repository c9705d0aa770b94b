// The game's windows as Windows' screen readers read them, through MSAA as a screen reader asks
// for it (AccessibleObjectFromWindow): the race as one focused object with its state and news,
// every control with its name, role, value and place, and the events a screen reader hears.
#include "accessible_reading.h"
#include "assets/compiled_pictures.h"
#include "form/window_plan.h"
#include "form/win32/win32_toolkit.h"
#include "form/win32/win32_window.h"
#include "menus/main_menu.h"
#include "race/race_controls.h"
#include "race/race_window.h"
#include "rules/rules_window.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

namespace {

using accessible_reading::child;
using accessible_reading::utf8;
using form_win32::Win32Toolkit;
using form_win32::Win32Window;

// One object of a window as a screen reader reaches it, and its children by id.
class Object {
public:
    Object(HWND window, LONG id)
    {
        const HRESULT found =
            AccessibleObjectFromWindow(window, DWORD(id), __uuidof(IAccessible), reinterpret_cast<void**>(&m_object));
        if (FAILED(found))
            m_object = nullptr;
    }
    explicit Object(IDispatch* dispatch)
    {
        EXPECT_EQ(dispatch->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&m_object)), S_OK);
        dispatch->Release();
    }
    ~Object()
    {
        if (m_object)
            m_object->Release();
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool valid() const { return m_object != nullptr; }
    IAccessible& operator*() const { return *m_object; }

    std::string name(long id = CHILDID_SELF) const
    {
        BSTR text = nullptr;
        return m_object && SUCCEEDED(m_object->get_accName(child(id), &text)) ? utf8(text) : "(failed)";
    }
    std::string value(long id) const
    {
        BSTR text = nullptr;
        return m_object && m_object->get_accValue(child(id), &text) == S_OK ? utf8(text) : "";
    }
    std::string description(long id = CHILDID_SELF) const
    {
        BSTR text = nullptr;
        return m_object && m_object->get_accDescription(child(id), &text) == S_OK ? utf8(text) : "";
    }
    long role(long id = CHILDID_SELF) const
    {
        VARIANT role;
        VariantInit(&role);
        return m_object && SUCCEEDED(m_object->get_accRole(child(id), &role)) && role.vt == VT_I4 ? role.lVal : -1;
    }
    long state(long id = CHILDID_SELF) const
    {
        VARIANT state;
        VariantInit(&state);
        return m_object && SUCCEEDED(m_object->get_accState(child(id), &state)) && state.vt == VT_I4 ? state.lVal : -1;
    }
    long childCount() const
    {
        long count = -1;
        if (m_object)
            m_object->get_accChildCount(&count);
        return count;
    }
    RECT location(long id) const
    {
        long left = 0, top = 0, width = 0, height = 0;
        if (m_object)
            m_object->accLocation(&left, &top, &width, &height, child(id));
        return {left, top, left + width, top + height};
    }

private:
    IAccessible* m_object = nullptr;
};

// The events screen readers hear from this process, as they come through the message loop.
class HeardEvents {
public:
    HeardEvents()
    {
        s_heard = &m_events;
        m_hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, heard,
                                 GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    }
    ~HeardEvents()
    {
        UnhookWinEvent(m_hook);
        s_heard = nullptr;
    }
    bool hooked() const { return m_hook != nullptr; }

    struct Event {
        DWORD event;
        LONG object;
        LONG child;
        bool operator==(const Event&) const = default;
    };
    const std::vector<Event>& events() const { return m_events; }

private:
    static void CALLBACK heard(HWINEVENTHOOK, DWORD event, HWND, LONG object, LONG child, DWORD, DWORD)
    {
        if (s_heard && (event == EVENT_OBJECT_NAMECHANGE || event == EVENT_OBJECT_VALUECHANGE))
            s_heard->push_back({event, object, child});
    }
    static inline std::vector<Event>* s_heard = nullptr;
    std::vector<Event> m_events;
    HWINEVENTHOOK m_hook = nullptr;
};

class Win32AccessibleTest : public ::testing::Test {
protected:
    Win32Toolkit toolkit{{.name = "Gravlan ZARI", .version = "1.00", .organizationDomain = "", .desktopId = ""},
                         {.pictures = assets::compiledPictures(), .reportError = [](std::string_view) {}}};

    std::unique_ptr<form::Window> raceWindow() { return toolkit.makeWindow(race::raceWindowLayout(), menus::mainMenu); }
    std::unique_ptr<form::Window> rulesWindow() { return toolkit.makeWindow(rules::rulesWindowLayout()); }

    // Shows the window as the game does and lets it settle; its handle.
    HWND shown(form::Window& window)
    {
        window.showActive();
        toolkit.processPendingMessages();
        return Win32Toolkit::win32Window(window).handle();
    }
};

struct Expected {
    const char* name;
    long role;
    const char* value; // "" where the control stands for no quantity
};

TEST_F(Win32AccessibleTest, TheRaceWindowReadsAsTheRaceWithEveryControlItsRoleAndValue)
{
    auto window = raceWindow();
    const HWND race = shown(*window);
    const Object client(race, OBJID_CLIENT);
    ASSERT_TRUE(client.valid());
    EXPECT_EQ(client.name(), "Гонка: красная 0 шагов, синяя 0 шагов");
    EXPECT_EQ(client.description(), "Гонка");
    EXPECT_EQ(client.role(), ROLE_SYSTEM_ANIMATION);
    EXPECT_TRUE(client.state() & STATE_SYSTEM_FOCUSABLE);
    EXPECT_EQ(bool(client.state() & STATE_SYSTEM_FOCUSED), GetFocus() == race);

    const Expected controls[] = {
        {"Дорога", ROLE_SYSTEM_GRAPHIC, ""},
        {"Красная машина", ROLE_SYSTEM_GRAPHIC, "0 шагов, перед линией старта"},
        {"Синяя машина", ROLE_SYSTEM_GRAPHIC, "0 шагов, перед линией старта"},
        {"СТАРТ", ROLE_SYSTEM_STATICTEXT, ""},
        {"Линия старта", ROLE_SYSTEM_SEPARATOR, ""},
        {"Линия финиша", ROLE_SYSTEM_SEPARATOR, ""},
        {"ФИНИШ", ROLE_SYSTEM_STATICTEXT, ""},
        {"Рамка", ROLE_SYSTEM_GROUPING, ""},
    };
    ASSERT_EQ(client.childCount(), long(std::size(controls)));
    for (long id = 1; id <= long(std::size(controls)); ++id) {
        const Expected& expected = controls[id - 1];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(client.name(id), expected.name);
        EXPECT_EQ(client.role(id), expected.role);
        EXPECT_EQ(client.value(id), expected.value);
    }
    // The painted controls have no object of their own: a screen reader asks their parent.
    IDispatch* painted = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ((*client).get_accChild(child(2), &painted), S_FALSE);
    EXPECT_EQ(painted, nullptr);
}

TEST_F(Win32AccessibleTest, TheRulesWindowReadsItsPaintedTextsAndItsButtonIsAWindowOfItsOwn)
{
    auto window = rulesWindow();
    const Object client(shown(*window), OBJID_CLIENT);
    ASSERT_TRUE(client.valid());
    EXPECT_EQ(client.name(), "Form2");
    EXPECT_EQ(client.description(), "Правила");
    EXPECT_EQ(client.role(), ROLE_SYSTEM_CLIENT);
    EXPECT_FALSE(client.state() & STATE_SYSTEM_FOCUSABLE) << "the button takes the focus";
    ASSERT_EQ(client.childCount(), 6);
    EXPECT_EQ(client.name(1), "Gravlan  ZARI");
    EXPECT_EQ(client.name(2), "Управление");
    EXPECT_EQ(client.role(2), ROLE_SYSTEM_GROUPING);
    EXPECT_EQ(client.name(3).rfind("Для управления красным авто", 0), 0u) << client.name(3);
    EXPECT_EQ(client.role(3), ROLE_SYSTEM_STATICTEXT);
    EXPECT_EQ(client.name(4), "Правила игры");
    EXPECT_EQ(client.name(6), "Возвратиться к игре");
    EXPECT_EQ(client.role(6), ROLE_SYSTEM_PUSHBUTTON);
    // The button is the window that holds the focus: a screen reader finds it as that window,
    // whose own object the system makes (Wine's reads the button's text as its client's name).
    IDispatch* button = nullptr;
    ASSERT_EQ((*client).get_accChild(child(6), &button), S_OK);
    ASSERT_NE(button, nullptr);
    button->Release();
    const Object buttonClient(Win32Toolkit::win32Window(*window).control(rules::returnButton), OBJID_CLIENT);
    EXPECT_EQ(buttonClient.name(), "Возвратиться к игре");
}

TEST_F(Win32AccessibleTest, ACarsValueAndPlaceFollowItsStepsAndTheNewsIsHeardAsTheRacesName)
{
    auto window = raceWindow();
    const Object client(shown(*window), OBJID_CLIENT);
    ASSERT_TRUE(client.valid());
    const int dpi = Win32Toolkit::win32Window(*window).dpi();
    const RECT start = client.location(3); // the blue car
    HeardEvents heard;
    ASSERT_TRUE(heard.hooked());
    race::RaceControls controls(*window);
    for (int release = 0; release < 2; ++release)
        controls.keyUp({.keyCode = 0x41}); // A
    toolkit.processPendingMessages();

    EXPECT_EQ(client.value(3), "2 шага, между линиями старта и финиша");
    EXPECT_EQ(client.value(2), "0 шагов, перед линией старта");
    const RECT moved = client.location(3);
    // Two steps of 50 twips: from 240 to 340 twips, the columns the window draws the car at.
    const form::DeviceScale scale = form::DeviceScale::ofDpi(dpi);
    EXPECT_EQ(moved.left - start.left, long(form::pictureColumn(340, scale)) - long(form::pictureColumn(240, scale)));
    EXPECT_EQ(moved.right - moved.left, start.right - start.left);
    // The first release makes news, the second none; each moves the car, which tells its value.
    EXPECT_EQ(client.name(), "Синяя пересекла старт и вышла вперёд");
    using Event = HeardEvents::Event;
    EXPECT_EQ(heard.events(), (std::vector<Event>{{EVENT_OBJECT_VALUECHANGE, OBJID_CLIENT, 3},
                                                  {EVENT_OBJECT_NAMECHANGE, OBJID_CLIENT, CHILDID_SELF},
                                                  {EVENT_OBJECT_VALUECHANGE, OBJID_CLIENT, 3}}));
    // A screen reader's pointer over the car finds it, over the road the road.
    VARIANT found;
    VariantInit(&found);
    ASSERT_EQ((*client).accHitTest((moved.left + moved.right) / 2, (moved.top + moved.bottom) / 2, &found), S_OK);
    EXPECT_EQ(found.vt, VT_I4);
    EXPECT_EQ(found.lVal, 3);
    ASSERT_EQ((*client).accHitTest(moved.right + 2, moved.top + 2, &found), S_OK);
    EXPECT_EQ(found.lVal, 1);

    // The space bar: where both cars stand, said each time it is asked.
    controls.keyUp({.keyCode = 0x20});
    controls.keyUp({.keyCode = 0x20});
    toolkit.processPendingMessages();
    EXPECT_EQ(client.name(), "Гонка: красная 0 шагов, синяя 2 шага");
    EXPECT_EQ(heard.events().size(), 5u);
}

TEST_F(Win32AccessibleTest, BackWithTheKeyboardTheRaceReadsWhereItStandsNotOldNews)
{
    auto race = raceWindow();
    auto rules = rulesWindow();
    const Object client(shown(*race), OBJID_CLIENT);
    race->announce("Красная вышла вперёд");
    EXPECT_EQ(client.name(), "Красная вышла вперёд");
    rules->showActive();
    race->hide();
    toolkit.processPendingMessages();
    race->showActive();
    rules->hide();
    toolkit.processPendingMessages();
    EXPECT_EQ(client.name(), "Гонка: красная 0 шагов, синяя 0 шагов");
}

TEST_F(Win32AccessibleTest, AnObjectHeldPastItsWindowAnswersThatItIsGone)
{
    auto window = raceWindow();
    IAccessible* object = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(Win32Toolkit::win32Window(*window).handle(), DWORD(OBJID_CLIENT),
                                         __uuidof(IAccessible), reinterpret_cast<void**>(&object)),
              S_OK);
    window.reset();
    BSTR name = nullptr;
    EXPECT_EQ(object->get_accName(child(CHILDID_SELF), &name), RPC_E_DISCONNECTED);
    object->Release();
}

} // namespace
