// The About box.
#include "menus/about_box.h"

#include "form/information_box.h"
#include "shell/window_registry.h"

namespace menus {

namespace {
constexpr const char* aboutTitle = "О программе";
constexpr const char* aboutText = ""; // the box carries its title and icon only
} // namespace

void showAbout()
{
    form::showInformationBox(shell::Form1(), "aboutBox", aboutTitle, aboutText);
}

} // namespace menus
