// The X server's keyboard layouts as the game reads keys by them: the keymap on Qt's own
// connection, read again once the server says it changed.
#pragma once

#include "form/qt/keys/latin_key_map.h"

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <memory>
#include <optional>

struct xcb_connection_t;
struct xkb_context;

namespace form_qt {

class X11KeyboardLayouts final : public QAbstractNativeEventFilter {
public:
    // The reader of the X server the application runs on; nullptr off X11 (Wayland, offscreen).
    static std::unique_ptr<X11KeyboardLayouts> forThisDisplay();

    // The virtual key code of a key event's key (XKB key code), by the Latin letters of the
    // keymap's groups; `xState` is the event's X state, whose bits 13 and 14 hold its group.
    std::uint16_t virtualKey(std::uint32_t xkbKeycode, std::uint32_t xState);
    // Reads the server's keymap now if the one held may be out of date, rather than at the next key.
    void prepare();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    ~X11KeyboardLayouts() override;
    X11KeyboardLayouts(const X11KeyboardLayouts&) = delete;
    X11KeyboardLayouts& operator=(const X11KeyboardLayouts&) = delete;

private:
    explicit X11KeyboardLayouts(xcb_connection_t* connection);
    void readKeymap();

    xcb_connection_t* m_connection;
    xkb_context* m_context;
    std::uint8_t m_xkbEventBase = 0; // the XKB extension's first event code; 0 if it has none
    std::optional<LatinKeyMap> m_keys;
    bool m_stale = true; // the server's keymap may differ from m_keys: read it at the next key
};

} // namespace form_qt
