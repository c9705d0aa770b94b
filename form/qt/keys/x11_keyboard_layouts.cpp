// The keymap of the X server, read through xkbcommon-x11 on Qt's connection.
#include "form/qt/keys/x11_keyboard_layouts.h"

#include "form/qt/keys/virtual_keys.h"

#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace form_qt {
namespace {

// The layout group of an X event's state: bits 13 and 14 (XKB's group field).
std::uint32_t groupOfState(std::uint32_t xState)
{
    return (xState >> 13) & 3;
}

// The XKB events that announce another keymap, by their kind (the byte after the event
// code). <xcb/xkb.h> names them too, but does not compile as C++.
constexpr std::uint8_t newKeyboardNotify = 0;
constexpr std::uint8_t mapNotify = 1;

} // namespace

std::unique_ptr<X11KeyboardLayouts> X11KeyboardLayouts::forThisDisplay()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    return std::unique_ptr<X11KeyboardLayouts>(new X11KeyboardLayouts(x11->connection()));
}

X11KeyboardLayouts::X11KeyboardLayouts(xcb_connection_t* connection)
    : m_connection(connection), m_context(xkb_context_new(XKB_CONTEXT_NO_FLAGS))
{
    std::uint8_t eventBase = 0;
    if (xkb_x11_setup_xkb_extension(m_connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                    XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &eventBase, nullptr))
        m_xkbEventBase = eventBase;
    // Qt's connection already asks for the XKB events that announce a new keymap.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11KeyboardLayouts::~X11KeyboardLayouts()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    xkb_context_unref(m_context);
}

void X11KeyboardLayouts::readKeymap()
{
    m_stale = false;
    m_keys.reset();
    if (!m_context || !m_xkbEventBase)
        return;
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(m_connection);
    if (device < 0)
        return;
    if (xkb_keymap* keymap =
            xkb_x11_keymap_new_from_device(m_context, m_connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS)) {
        m_keys.emplace(keymap);
        xkb_keymap_unref(keymap);
    }
#ifdef __GLIBC__
    // Compiling the keymap allocates and frees many small blocks, whose pages malloc keeps
    // written; only the small table of letters outlives it, so the pages go back to the system.
    malloc_trim(0);
#endif
}

void X11KeyboardLayouts::prepare()
{
    if (m_stale)
        readKeymap();
}

std::uint16_t X11KeyboardLayouts::virtualKey(std::uint32_t xkbKeycode, std::uint32_t xState)
{
    prepare();
    // Without a keymap (no XKB on the server) the key's US place still names it.
    return m_keys ? m_keys->virtualKey(xkbKeycode, groupOfState(xState)) : virtualKeyFromXkbKeycode(xkbKeycode);
}

bool X11KeyboardLayouts::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!m_xkbEventBase || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != m_xkbEventBase)
        return false;
    const std::uint8_t kind = event->pad0; // XKB's field xkbType
    if (kind == newKeyboardNotify || kind == mapNotify)
        m_stale = true;
    return false; // Qt reads the same events for its own keymap
}

} // namespace form_qt
