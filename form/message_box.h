// The toolkit's modal information box, dressed so that every desktop shows it whole.
#pragma once

#include <string_view>

class QWidget;

namespace form {

// Shows a modal information box with an OK button over `owner` and returns once it is
// closed, whichever way. The box is a dialog of `owner`: it opens over it, carries no
// minimise or maximise button, and is wide enough for its title in a window manager's
// title bar even when `text` is empty. Afterwards the keyboard goes back to `owner`.
void showInformationBox(QWidget& owner, std::string_view objectName, std::string_view title, std::string_view text);

} // namespace form
