// The game's own start-up with one compiled-in picture that will not decode: the picture's
// id is the only argument. A test program; the game itself has no such switch.
#include "assets/compiled_pictures.h"
#include "form/qt/qt_toolkit.h"
#include "game_fixture.h"
#include "shell/application.h"

#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string broken = argv[1];
    int qtArgumentCount = 1; // the picture's id is not Qt's
    form_qt::QtToolkit toolkit(
        qtArgumentCount, argv, shell::gameIdentity(),
        {.pictures = assets::compiledPictures(), .decoder = testing_support::decoderRefusing(broken)});
    return shell::runGame(toolkit);
}
