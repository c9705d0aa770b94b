// The Wayland compositor's keyboard layouts as the game reads keys by them: the keymap and
// the active group from a keyboard of the game's own on the compositor's seat.
#pragma once

#include "form/qt/keys/latin_key_map.h"

#include <cstdint>
#include <memory>
#include <optional>

struct wl_display;
struct wl_event_queue;
struct wl_keyboard;
struct wl_registry;
struct wl_seat;
struct xkb_context;

namespace form_qt {

// Qt 6.4 keeps its own keymap private, so the game asks the compositor for the same one: a
// second keyboard of the seat gets the same keymap and modifier events as Qt's. Its events
// wait in a queue of their own, taken in when a key arrives, on the one thread.
class WaylandKeyboardLayouts final {
public:
    // The reader of the compositor the application runs on; nullptr off Wayland.
    static std::unique_ptr<WaylandKeyboardLayouts> forThisDisplay();

    // The virtual key code of a key event's key (XKB key code) by the Latin letters of the
    // keymap's groups, in the group active now.
    std::uint16_t virtualKey(std::uint32_t xkbKeycode);

    ~WaylandKeyboardLayouts();
    WaylandKeyboardLayouts(const WaylandKeyboardLayouts&) = delete;
    WaylandKeyboardLayouts& operator=(const WaylandKeyboardLayouts&) = delete;

private:
    explicit WaylandKeyboardLayouts(wl_display* display);

    static void onGlobal(void* self, wl_registry* registry, std::uint32_t name, const char* interface,
                         std::uint32_t version);
    static void onCapabilities(void* self, wl_seat* seat, std::uint32_t capabilities);
    static void onKeymap(void* self, wl_keyboard* keyboard, std::uint32_t format, std::int32_t fd, std::uint32_t size);
    static void onModifiers(void* self, wl_keyboard* keyboard, std::uint32_t serial, std::uint32_t depressed,
                            std::uint32_t latched, std::uint32_t locked, std::uint32_t group);

    wl_display* m_display;
    wl_event_queue* m_queue;
    wl_registry* m_registry = nullptr;
    wl_seat* m_seat = nullptr;
    wl_keyboard* m_keyboard = nullptr;
    xkb_context* m_context;
    std::optional<LatinKeyMap> m_keys;
    std::uint32_t m_group = 0; // the active layout group, as the compositor last said
};

} // namespace form_qt
