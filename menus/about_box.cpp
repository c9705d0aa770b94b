// "О программе": the About box over the race window.
#include "menus/about_box.h"

namespace menus {

void showAbout(form::FormWindow& raceWindow)
{
    form::showMessage(aboutBox, raceWindow);
}

} // namespace menus
