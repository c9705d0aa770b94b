// Program entry: picks the toolkit for the platform, hands it the game and does nothing else.
#include "assets/compiled_pictures.h"
#include "shell/application.h"

#include "form/qt/qt_toolkit.h"

int main(int, char** argv)
{
    form_qt::QtToolkit toolkit(argv[0], shell::gameIdentity(), {.pictures = assets::compiledPictures()});
    return shell::runGame(toolkit);
}
