// The bare main window of the Qt floors.
#include "floor_window.h"

#include "first_frame.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

namespace bench {
namespace {

// Builds a main window around a fixed-size client widget, lets the caller fill it, then runs the
// event loop, which the first-frame hook normally ends. If the callback returns false, the result
// is 1 and the window is never shown.
constexpr int clientWidth = 651;  // pixels, the race window's client area
constexpr int clientHeight = 237; // pixels

} // namespace

int runFloorWindow(char* programName, const std::function<bool(QWidget* client)>& addContent)
{
    // QApplication keeps references to both, so they are declared before it and outlive it.
    int argc = 1;
    char* argv[] = {programName, nullptr};
    QApplication application(argc, argv);

    QMainWindow window;
    auto* client = new QWidget(&window);
    client->setFixedSize(clientWidth, clientHeight);
    window.setCentralWidget(client);
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("Файл"));
    file->addAction(QStringLiteral("О программе"));
    file->addAction(QStringLiteral("Выход"));
    window.menuBar()->addAction(QStringLiteral("Справка"));
    window.menuBar()->setNativeMenuBar(false);
    if (addContent && !addContent(client))
        return 1;

    // Hooked up before the event loop can deliver the first paint.
    quitAfterFirstFrame(client);
    window.show();
    return QApplication::exec();
}

} // namespace bench
