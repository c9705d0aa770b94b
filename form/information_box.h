// The toolkit's modal information box, shown over the window it belongs to.
#pragma once

#include <string_view>

class QWidget;

namespace form {

// Shows a modal information box with an OK button over `owner` and returns once it is
// closed, whichever way. The box is a dialog of `owner`, wide enough for its title on every
// desktop (widenForItsTitle). Afterwards the keyboard goes back to `owner`.
void showInformationBox(QWidget& owner, std::string_view objectName, std::string_view title, std::string_view text);

} // namespace form
