// The toolkit's floor: a bare Qt main window of the race window's size with a menu bar,
// shown and painted once, then ended.
#include "floor_window.h"

int main(int, char** argv)
{
    return bench::runFloorWindow(argv[0]);
}
