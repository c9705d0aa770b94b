// A modal message box given as data.
#pragma once

#include <string_view>

namespace form {

enum class MessageIcon { Information };
enum class MessageButton { Ok }; // the one button, also the default one

struct MessageLayout {
    std::string_view name = {}; // the box's object name
    std::string_view title = {};
    std::string_view text = {}; // may be empty: the box then shows its title and icon only
    MessageIcon icon = MessageIcon::Information;
    MessageButton button = MessageButton::Ok;
};

} // namespace form
