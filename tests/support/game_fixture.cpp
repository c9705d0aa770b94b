// The running game of the window tests.
#include "game_fixture.h"

#include "shell/application.h"
#include "shell/window_wiring.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace testing_support {

Game::Game() : m_registry(shell::makeGameWindows())
{
    shell::configureApplication();
    if (!shell::startRace(*m_registry))
        qFatal("the race window could not be built");
    if (!QTest::qWaitForWindowExposed(race().windowHandle()))
        qFatal("the race window was never exposed");
    settle();
}

Game::~Game()
{
    m_registry.reset();
    settle();
}

void Game::settle()
{
    // Repaints arrive as update requests on a short timer; a few rounds deliver them all.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QTest::qWait(10);
    }
}

void Game::sendKey(QWindow* window, QEvent::Type type, int qtKey, quint32 keycode,
                   Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    QWindowSystemInterface::handleExtendedKeyEvent(window, type, qtKey, modifiers, keycode, 0, 0, QString(),
                                                   autoRepeat);
    QWindowSystemInterface::flushWindowSystemEvents(); // delivered now, in order
}

void Game::tap(QWindow* window, int qtKey, quint32 keycode, Qt::KeyboardModifiers modifiers)
{
    sendKey(window, QEvent::KeyPress, qtKey, keycode, modifiers);
    sendKey(window, QEvent::KeyRelease, qtKey, keycode, modifiers);
    settle();
}

void Game::tapA(int times)
{
    for (int i = 0; i < times; ++i) {
        sendKey(race().windowHandle(), QEvent::KeyPress, Qt::Key_A, keycodeA);
        sendKey(race().windowHandle(), QEvent::KeyRelease, Qt::Key_A, keycodeA);
    }
    settle();
}

void Game::tapK(int times)
{
    for (int i = 0; i < times; ++i) {
        sendKey(race().windowHandle(), QEvent::KeyPress, Qt::Key_K, keycodeK);
        sendKey(race().windowHandle(), QEvent::KeyRelease, Qt::Key_K, keycodeK);
    }
    settle();
}

QImage Game::grabClient(form::FormWindow& window)
{
    QWidget* client = window.clientArea();
    const QPoint origin = client->mapToGlobal(QPoint(0, 0));
    return window.screen()
        ->grabWindow(0, origin.x(), origin.y(), client->width(), client->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace testing_support
