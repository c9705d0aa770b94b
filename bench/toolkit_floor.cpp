// The toolkit's floor: a bare Qt main window of the race window's size with a menu bar,
// shown and painted once, then ended.
#include "first_frame.h"
#include "floor_window.h"

#include <QApplication>
#include <QMainWindow>

int main(int, char** argv)
{
    int argc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(argc, qtArgv);

    QMainWindow window;
    QWidget* client = bench::buildFloorWindow(window);

    bench::quitAfterFirstFrame(client);
    window.show();
    return QApplication::exec();
}
