// The game's own start-up, ended right after the race window's first painted frame.
#include "first_frame.h"

#include "assets/compiled_pictures.h"
#include "form/qt/qt_toolkit.h"
#include "form/qt/qt_window.h"
#include "shell/application.h"

int main(int argc, char** argv)
{
    form_qt::QtToolkit toolkit(argc, argv, shell::gameIdentity(), {.pictures = assets::compiledPictures()});
    return shell::runGame(toolkit, [](form::Window& raceWindow) {
        bench::quitAfterFirstFrame(form_qt::QtToolkit::qtWindow(raceWindow).clientArea());
    });
}
