// Leaving the toolkit once its event loop has returned.
#pragma once

namespace form_qt {

// Ends the process with `status` at once where the toolkit's own teardown can hang: Qt
// 6.4's Wayland platform may wait for ever for its event thread while it disconnects
// (seen in one end of about sixteen). The windows are gone by then and nothing is left to
// save. Elsewhere it returns, and the toolkit is torn down as usual.
void endWhereTeardownHangs(int status);

} // namespace form_qt
