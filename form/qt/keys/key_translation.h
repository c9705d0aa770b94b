// Qt's key events translated into the game's: a Windows virtual key code and a modifier mask.
#pragma once

#include "form/virtual_key_event.h"

#include <optional>

class QKeyEvent;

namespace form_qt {

// What a release that Qt marks as auto-repeated is taken for.
enum class AutoRepeatMark {
    Trusted, // the mark is right: such a release is made while the key is still held (Wayland,
             // or an X server without detectable auto-repeat), and is dropped
    Ignored, // the X server's detectable auto-repeat sends no release for a held key, so every
             // release is real and Qt's mark is a guess that misfires on releases queued back to
             // back (a game held up, a remote desktop, a replay tool)
};

class KeyboardLayouts;

// The key release as the game sees it, or nothing for a release that auto-repeat made while
// the key is still held. The code is the Latin letter the key bears in the display's keymap
// (`layouts`), as Windows names keys; where there is no keymap, the key's place on a US keyboard.
std::optional<form::VirtualKeyEvent> translateKeyRelease(const QKeyEvent& event, AutoRepeatMark mark,
                                                         KeyboardLayouts* layouts = nullptr);

// Asks the X server to send no release for auto-repeated keys on Qt's own connection, so that
// only the final release of a held key arrives. Returns Ignored once the server confirms it;
// Trusted off X11 or where the server cannot.
AutoRepeatMark enableDetectableAutoRepeat();

} // namespace form_qt
