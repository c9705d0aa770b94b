// The compositor's keymap and group, read on a wl_keyboard of the game's own.
#include "form/qt/keys/wayland_keyboard_layouts.h"

#include "form/qt/keys/virtual_keys.h"

#include <QGuiApplication>
// Qt 6.4 names its wl_display only here, in its platform interface; the package therefore
// depends on the very Qt it was built with (qt6-base-abi).
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace form_qt {
namespace {

// The seat's version bound: 5 is the first whose seat can be released. No event of the seat or
// its keyboard came after version 4, so the listeners below cover every one it can send.
constexpr std::uint32_t seatVersion = 5;

void ignoreName(void*, wl_seat*, const char*) {}
void ignoreRemoval(void*, wl_registry*, std::uint32_t) {}
void ignoreEnter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
void ignoreLeave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}
void ignoreKey(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
void ignoreRepeat(void*, wl_keyboard*, std::int32_t, std::int32_t) {}

} // namespace

std::unique_ptr<WaylandKeyboardLayouts> WaylandKeyboardLayouts::forThisDisplay()
{
    if (!qGuiApp || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    auto* display = static_cast<wl_display*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display"));
    if (!display)
        return nullptr;
    return std::unique_ptr<WaylandKeyboardLayouts>(new WaylandKeyboardLayouts(display));
}

WaylandKeyboardLayouts::WaylandKeyboardLayouts(wl_display* display)
    : m_display(display), m_queue(wl_display_create_queue(display)), m_context(xkb_context_new(XKB_CONTEXT_NO_FLAGS))
{
    static const wl_registry_listener registryListener{onGlobal, ignoreRemoval};
    // Made through a wrapper on the game's own queue, so that no event of it reaches Qt's.
    auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), m_queue);
    m_registry = wl_display_get_registry(wrapped);
    wl_proxy_wrapper_destroy(wrapped);
    wl_registry_add_listener(m_registry, &registryListener, this);
    // The seat, then its keyboard, then the keyboard's keymap: one round trip each.
    for (int roundTrip = 0; roundTrip < 3; ++roundTrip)
        wl_display_roundtrip_queue(m_display, m_queue);
}

WaylandKeyboardLayouts::~WaylandKeyboardLayouts()
{
    if (m_keyboard) {
        if (wl_keyboard_get_version(m_keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
            wl_keyboard_release(m_keyboard);
        else
            wl_keyboard_destroy(m_keyboard);
    }
    if (m_seat) {
        if (wl_seat_get_version(m_seat) >= WL_SEAT_RELEASE_SINCE_VERSION)
            wl_seat_release(m_seat);
        else
            wl_seat_destroy(m_seat);
    }
    if (m_registry)
        wl_registry_destroy(m_registry);
    wl_event_queue_destroy(m_queue);
    xkb_context_unref(m_context);
}

void WaylandKeyboardLayouts::onGlobal(void* self, wl_registry* registry, std::uint32_t name, const char* interface,
                                      std::uint32_t version)
{
    auto* layouts = static_cast<WaylandKeyboardLayouts*>(self);
    if (layouts->m_seat || std::strcmp(interface, wl_seat_interface.name) != 0)
        return;
    static const wl_seat_listener seatListener{onCapabilities, ignoreName};
    layouts->m_seat = static_cast<wl_seat*>(
        wl_registry_bind(registry, name, &wl_seat_interface, std::min(version, seatVersion)));
    wl_seat_add_listener(layouts->m_seat, &seatListener, self);
}

void WaylandKeyboardLayouts::onCapabilities(void* self, wl_seat* seat, std::uint32_t capabilities)
{
    auto* layouts = static_cast<WaylandKeyboardLayouts*>(self);
    if (layouts->m_keyboard || !(capabilities & WL_SEAT_CAPABILITY_KEYBOARD))
        return;
    static const wl_keyboard_listener keyboardListener{onKeymap,  ignoreEnter, ignoreLeave,
                                                       ignoreKey, onModifiers, ignoreRepeat};
    layouts->m_keyboard = wl_seat_get_keyboard(seat);
    wl_keyboard_add_listener(layouts->m_keyboard, &keyboardListener, self);
}

void WaylandKeyboardLayouts::onKeymap(void* self, wl_keyboard*, std::uint32_t format, std::int32_t fd,
                                      std::uint32_t size)
{
    auto* layouts = static_cast<WaylandKeyboardLayouts*>(self);
    void* text =
        format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    close(fd);
    if (text == MAP_FAILED)
        return;
    xkb_keymap* keymap = xkb_keymap_new_from_string(layouts->m_context, static_cast<const char*>(text),
                                                    XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    munmap(text, size);
    if (keymap) {
        layouts->m_keys.emplace(keymap);
        xkb_keymap_unref(keymap);
    }
}

void WaylandKeyboardLayouts::onModifiers(void* self, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t,
                                         std::uint32_t, std::uint32_t group)
{
    static_cast<WaylandKeyboardLayouts*>(self)->m_group = group;
}

std::uint16_t WaylandKeyboardLayouts::virtualKey(std::uint32_t xkbKeycode)
{
    // What the compositor said up to this key: Qt's thread has read it into the queue.
    wl_display_dispatch_queue_pending(m_display, m_queue);
    return m_keys ? m_keys->virtualKey(xkbKeycode, m_group) : virtualKeyFromXkbKeycode(xkbKeycode);
}

} // namespace form_qt
