// The About box: the toolkit's modal information message.
#pragma once

namespace menus {

// Opens the About box over the race window and returns once the player has closed it,
// whichever way; no input reaches the race window meanwhile.
void showAbout();

} // namespace menus
