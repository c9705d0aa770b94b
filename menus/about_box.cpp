// "О программе": the About box over the race window.
#include "menus/about_box.h"

namespace menus {

void showAbout(form::Window& raceWindow)
{
    raceWindow.showMessage(aboutBox);
}

} // namespace menus
