// Key events of Qt translated into what the game's handlers take: a virtual key code and a shift mask.
#pragma once

#include <cstdint>
#include <optional>

class QKeyEvent;

namespace form {

struct VirtualKeyEvent {
    std::uint16_t keyCode; // Windows virtual key code of the physical key
    std::uint16_t shift;   // shiftMaskShift | shiftMaskCtrl | shiftMaskAlt
};

// The key release as the game sees it, or nothing for a release that auto-repeat made
// while the key is still held. The code names the physical key whatever the layout.
std::optional<VirtualKeyEvent> translateKeyRelease(const QKeyEvent& event);

// Asks the X server to send no release for auto-repeated keys on Qt's own connection,
// so that only the final release of a held key arrives. Does nothing off X11.
void enableDetectableAutoRepeat();

} // namespace form
