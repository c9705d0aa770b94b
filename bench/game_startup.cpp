// The game's own start-up, ended right after the race window's first painted frame.
#include "first_frame.h"

#include "shell/application.h"

int main(int, char** argv)
{
    return shell::runGame(argv[0],
                          [](form::FormWindow& raceWindow) { bench::quitAfterFirstFrame(raceWindow.clientArea()); });
}
