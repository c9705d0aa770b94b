// The few calls of the Wayland client library that the keymap reader makes, taken from the copy
// that Qt's Wayland platform has loaded. The game does not link the library itself, so a game
// on X11 maps none of it (with libffi, 116 KiB).
#pragma once

#include <cstdint>

struct wl_display;
struct wl_event_queue;
struct wl_interface;
struct wl_keyboard;
struct wl_proxy;
struct wl_registry;
struct wl_seat;

namespace form_qt {

class WaylandClient final {
public:
    // The library as the running Qt platform has loaded it; nullptr where none is loaded (off
    // Wayland), or it lacks a call named here.
    static const WaylandClient* loaded();

    wl_event_queue* (*createQueue)(wl_display* display) = nullptr;
    void* (*createWrapper)(void* proxy) = nullptr;
    void (*destroyWrapper)(void* wrapper) = nullptr;
    void (*setQueue)(wl_proxy* proxy, wl_event_queue* queue) = nullptr;
    int (*roundTripQueue)(wl_display* display, wl_event_queue* queue) = nullptr;
    int (*dispatchQueuePending)(wl_display* display, wl_event_queue* queue) = nullptr;
    void (*destroyQueue)(wl_event_queue* queue) = nullptr;
    int (*addListener)(wl_proxy* proxy, void (**listener)(void), void* data) = nullptr;
    void (*destroy)(wl_proxy* proxy) = nullptr;
    const wl_interface* seatInterface = nullptr;

    // The protocol's requests the reader makes, as the protocol's own header writes them.
    wl_registry* getRegistry(wl_display* display) const;
    wl_seat* bindSeat(wl_registry* registry, std::uint32_t name, std::uint32_t version) const;
    wl_keyboard* getKeyboard(wl_seat* seat) const;

    template <typename Object, typename Listener>
    void listen(Object* object, const Listener& listener, void* data) const
    {
        addListener(reinterpret_cast<wl_proxy*>(object),
                    reinterpret_cast<void (**)(void)>(const_cast<Listener*>(&listener)), data);
    }

    template <typename Object>
    void destroyObject(Object* object) const
    {
        destroy(reinterpret_cast<wl_proxy*>(object));
    }

private:
    bool lookUpIn(void* library);

    wl_proxy* (*marshalFlags)(wl_proxy* proxy, std::uint32_t opcode, const wl_interface* interface,
                              std::uint32_t version, std::uint32_t flags, ...) = nullptr;
    std::uint32_t (*getVersion)(wl_proxy* proxy) = nullptr;
    const wl_interface* registryInterface = nullptr;
    const wl_interface* keyboardInterface = nullptr;
};

} // namespace form_qt
