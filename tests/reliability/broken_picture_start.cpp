// The game's own start-up with one compiled-in picture that will not decode: the picture's
// path is the only argument. A test program; the game itself has no such switch.
#include "broken_picture.h"
#include "shell/application.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const testing_support::BrokenPicture broken(argv[1]);
    return shell::runGame(argv[0]);
}
