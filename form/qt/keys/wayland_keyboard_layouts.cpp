// The compositor's keymap and group, read on a wl_keyboard of the game's own.
#include "form/qt/keys/wayland_keyboard_layouts.h"

#include "form/qt/keys/virtual_keys.h"
#include "form/qt/keys/wayland_client.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client-core.h>
// Only the protocol's types and constants: its requests go through WaylandClient.
#include <wayland-client-protocol.h>
#include <xkbcommon/xkbcommon.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace form_qt {
namespace {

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
    const WaylandClient* client = WaylandClient::loaded();
    if (!display || !client)
        return nullptr;
    return std::unique_ptr<WaylandKeyboardLayouts>(new WaylandKeyboardLayouts(*client, display));
}

WaylandKeyboardLayouts::WaylandKeyboardLayouts(const WaylandClient& client, wl_display* display)
    : m_client(client), m_display(display), m_queue(client.createQueue(display)),
      m_context(xkb_context_new(XKB_CONTEXT_NO_FLAGS))
{
    static const wl_registry_listener registryListener{onGlobal, ignoreRemoval};
    // Made through a wrapper on the game's own queue, so that no event of it reaches Qt's.
    auto* wrapped = static_cast<wl_display*>(m_client.createWrapper(display));
    m_client.setQueue(reinterpret_cast<wl_proxy*>(wrapped), m_queue);
    m_registry = m_client.getRegistry(wrapped);
    m_client.destroyWrapper(wrapped);
    m_client.listen(m_registry, registryListener, this);
    // The seat, then its keyboard, then the keyboard's keymap: one round trip each.
    for (int roundTrip = 0; roundTrip < 3; ++roundTrip)
        m_client.roundTripQueue(m_display, m_queue);
}

WaylandKeyboardLayouts::~WaylandKeyboardLayouts()
{
    for (void* object : {static_cast<void*>(m_keyboard), static_cast<void*>(m_seat), static_cast<void*>(m_registry)})
        if (object)
            m_client.destroyObject(object);
    m_client.destroyQueue(m_queue);
    xkb_context_unref(m_context);
}

void WaylandKeyboardLayouts::onGlobal(void* self, wl_registry* registry, std::uint32_t name, const char* interface,
                                      std::uint32_t version)
{
    auto* layouts = static_cast<WaylandKeyboardLayouts*>(self);
    if (layouts->m_seat || std::strcmp(interface, layouts->m_client.seatInterface->name) != 0)
        return;
    static const wl_seat_listener seatListener{onCapabilities, ignoreName};
    // Version 4 is the first whose keyboard tells its repeat; the listeners cover it.
    layouts->m_seat = layouts->m_client.bindSeat(registry, name, std::min(version, 4u));
    layouts->m_client.listen(layouts->m_seat, seatListener, self);
}

void WaylandKeyboardLayouts::onCapabilities(void* self, wl_seat* seat, std::uint32_t capabilities)
{
    auto* layouts = static_cast<WaylandKeyboardLayouts*>(self);
    if (layouts->m_keyboard || !(capabilities & WL_SEAT_CAPABILITY_KEYBOARD))
        return;
    static const wl_keyboard_listener keyboardListener{onKeymap,  ignoreEnter, ignoreLeave,
                                                       ignoreKey, onModifiers, ignoreRepeat};
    layouts->m_keyboard = layouts->m_client.getKeyboard(seat);
    layouts->m_client.listen(layouts->m_keyboard, keyboardListener, self);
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
    m_client.dispatchQueuePending(m_display, m_queue);
    return m_keys ? m_keys->virtualKey(xkbKeycode, m_group) : virtualKeyFromXkbKeycode(xkbKeycode);
}

} // namespace form_qt
