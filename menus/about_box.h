// The About box: the toolkit's modal information message.
#pragma once

#include "form/message_layout.h"
#include "form/window.h"

namespace menus {

// Its title is the caption of the item that opens it; it has no text of its own.
inline constexpr form::MessageLayout aboutBox{
    .name = "aboutBox",
    .title = "О программе",
    .text = "",
    .icon = form::MessageIcon::Information,
    .button = form::MessageButton::Ok,
};

// "О программе": opens the About box over the race window; no input reaches the race window
// until the player has closed it, whichever way. Nothing follows it here, so it serves a toolkit
// that returns before the box is closed as well as one that waits.
void showAbout(form::Window& raceWindow);

} // namespace menus
