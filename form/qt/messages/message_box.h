// A modal message box given as data, shown over the window it belongs to.
#pragma once

#include "form/message_layout.h"

#include <QDialog>

namespace form_qt {

// The game's own small box: its title, the style's information icon, its text beside the
// icon (none where the text is empty), and one OK button, the default one, holding the focus.
// Enter and OK accept it; Escape and the title bar's close button close it alike. A dialog of
// its owner, of a fixed size, never narrower than its title needs.
class MessageDialog final : public QDialog {
public:
    MessageDialog(const form::MessageLayout& message, QWidget& owner);
};

// Opens the box modal to the application over `owner` and returns once the player has
// closed it, whichever way; no input reaches any other window meanwhile. The keyboard then
// goes back to `owner`.
void showMessage(const form::MessageLayout& message, QWidget& owner);

} // namespace form_qt
