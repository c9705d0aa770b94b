// A modal message box given as data, shown over the window it belongs to.
#pragma once

#include "form/message_layout.h"

class QWidget;

namespace form_qt {

// Opens the box modal to the application over `owner` and returns once the player has
// closed it, whichever way; no input reaches any other window meanwhile. The box is a
// dialog of `owner`, wide enough for its title on every desktop (widenForItsTitle). The
// keyboard then goes back to `owner`.
void showMessage(const form::MessageLayout& message, QWidget& owner);

} // namespace form_qt
