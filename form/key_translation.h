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

// What a release that Qt marks as auto-repeated is.
enum class MarkedRepeats {
    Repeats, // made while the key is still held: Wayland, or an X server without detectable auto-repeat
    Real,    // the X server sends no release for a held key, so Qt's mark is a guess that misfires
             // on releases queued back to back (a game held up, a remote desktop, a replay tool)
};

// The key release as the game sees it, or nothing for a release that auto-repeat made
// while the key is still held. The code names the physical key whatever the layout.
std::optional<VirtualKeyEvent> translateKeyRelease(const QKeyEvent& event, MarkedRepeats marked);
// The same, judging the mark as the platform the game started on calls for.
std::optional<VirtualKeyEvent> translateKeyRelease(const QKeyEvent& event);

// Asks the X server to send no release for auto-repeated keys on Qt's own connection,
// so that only the final release of a held key arrives. Once the server confirms it,
// every release is taken as real. Does nothing off X11.
void enableDetectableAutoRepeat();

} // namespace form
