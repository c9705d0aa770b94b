// The toolkit's floor: a bare Qt main window of the race window's size with a menu bar,
// shown and painted once, then ended.
#include "first_frame.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

namespace {

constexpr int clientWidth = 651;  // pixels, the race window's client area
constexpr int clientHeight = 237; // pixels

} // namespace

int main(int, char** argv)
{
    int argc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(argc, qtArgv);

    QMainWindow window;
    auto* client = new QWidget(&window);
    client->setFixedSize(clientWidth, clientHeight);
    window.setCentralWidget(client);
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("Файл"));
    file->addAction(QStringLiteral("О программе"));
    file->addAction(QStringLiteral("Выход"));
    window.menuBar()->addAction(QStringLiteral("Справка"));
    window.menuBar()->setNativeMenuBar(false);

    bench::quitAfterFirstFrame(client);
    window.show();
    return QApplication::exec();
}
