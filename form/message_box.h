// A modal message box given as data, shown over the window it belongs to.
#pragma once

#include <string_view>

namespace form {

class FormWindow;

enum class MessageIcon { Information };
enum class MessageButton { Ok }; // the one button, also the default one

struct MessageLayout {
    std::string_view name = {}; // the box's objectName
    std::string_view title = {};
    std::string_view text = {}; // may be empty: the box then shows its title and icon only
    MessageIcon icon = MessageIcon::Information;
    MessageButton button = MessageButton::Ok;
};

// Opens the box modal to the application over `owner` and returns once the player has
// closed it, whichever way; no input reaches any other window meanwhile. The box is a
// dialog of `owner`, wide enough for its title on every desktop (widenForItsTitle). The
// keyboard then goes back to `owner`.
void showMessage(const MessageLayout& message, FormWindow& owner);

} // namespace form
