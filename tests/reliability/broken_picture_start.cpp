// The game's own start-up with one compiled-in picture that will not decode: the picture's
// id is the only argument. A test program; the game itself has no such switch.
#include "assets/compiled_pictures.h"
#include "form/qt/qt_toolkit.h"
#include "game_fixture.h"
#include "shell/application.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    form_qt::QtToolkit toolkit(
        argv[0], shell::gameIdentity(),
        {.pictures = assets::compiledPictures(), .decoder = testing_support::decoderRefusing(argv[1])});
    return shell::runGame(toolkit);
}
