// The game's own start-up, ended right after the race window's first painted frame.
#include "first_frame.h"

#include "shell/application.h"
#include "shell/window_registry.h"

int main(int, char** argv)
{
    return shell::runGame(argv[0], [] { bench::quitAfterFirstFrame(shell::Form1().clientArea()); });
}
