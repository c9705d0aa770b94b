// The Wayland client library's calls, found by name in the copy already loaded.
#include "form/qt/keys/wayland_client.h"

#include <wayland-client-core.h>
// Only the protocol's types, opcodes and constants: its inline requests would link the library.
#include <wayland-client-protocol.h>

#include <dlfcn.h>

namespace form_qt {
namespace {

template <typename Pointer>
bool find(void* library, const char* name, Pointer& pointer)
{
    pointer = reinterpret_cast<Pointer>(dlsym(library, name));
    return pointer != nullptr;
}

} // namespace

bool WaylandClient::lookUpIn(void* library)
{
    return find(library, "wl_display_create_queue", createQueue) && find(library, "wl_proxy_create_wrapper", createWrapper)
           && find(library, "wl_proxy_wrapper_destroy", destroyWrapper) && find(library, "wl_proxy_set_queue", setQueue)
           && find(library, "wl_display_roundtrip_queue", roundTripQueue)
           && find(library, "wl_display_dispatch_queue_pending", dispatchQueuePending)
           && find(library, "wl_event_queue_destroy", destroyQueue) && find(library, "wl_proxy_add_listener", addListener)
           && find(library, "wl_proxy_destroy", destroy) && find(library, "wl_proxy_marshal_flags", marshalFlags)
           && find(library, "wl_proxy_get_version", getVersion) && find(library, "wl_seat_interface", seatInterface)
           && find(library, "wl_registry_interface", registryInterface)
           && find(library, "wl_keyboard_interface", keyboardInterface);
}

const WaylandClient* WaylandClient::loaded()
{
    static const WaylandClient* const client = []() -> const WaylandClient* {
        // RTLD_NOLOAD: only a library already in the process, never one loaded for the game.
        void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
        static WaylandClient found;
        return library && found.lookUpIn(library) ? &found : nullptr;
    }();
    return client;
}

wl_registry* WaylandClient::getRegistry(wl_display* display) const
{
    auto* proxy = reinterpret_cast<wl_proxy*>(display);
    return reinterpret_cast<wl_registry*>(
        marshalFlags(proxy, WL_DISPLAY_GET_REGISTRY, registryInterface, getVersion(proxy), 0, nullptr));
}

wl_seat* WaylandClient::bindSeat(wl_registry* registry, std::uint32_t name, std::uint32_t version) const
{
    // The bind request carries the interface's name and version before the new object.
    return reinterpret_cast<wl_seat*>(marshalFlags(reinterpret_cast<wl_proxy*>(registry), WL_REGISTRY_BIND,
                                                   seatInterface, version, 0, name, seatInterface->name, version,
                                                   nullptr));
}

wl_keyboard* WaylandClient::getKeyboard(wl_seat* seat) const
{
    auto* proxy = reinterpret_cast<wl_proxy*>(seat);
    return reinterpret_cast<wl_keyboard*>(
        marshalFlags(proxy, WL_SEAT_GET_KEYBOARD, keyboardInterface, getVersion(proxy), 0, nullptr));
}

} // namespace form_qt
