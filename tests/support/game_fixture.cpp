// The running game of the window tests.
#include "game_fixture.h"

#include "assets/compiled_pictures.h"
#include "race/race_window.h"
#include "shell/application.h"
#include "shell/window_wiring.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace testing_support {
namespace {

struct PhysicalKey {
    int qtKey;
    quint32 keycode;
};

// The key each player presses, as the rules window tells them.
PhysicalKey keyOf(race_logic::Car car)
{
    return car == race_logic::Car::Blue ? PhysicalKey{Qt::Key_A, keycodeA} : PhysicalKey{Qt::Key_K, keycodeK};
}

} // namespace

std::unique_ptr<form_qt::QtToolkit> makeTestToolkit(std::vector<std::string>& errors, form_qt::PictureDecoder decoder)
{
    form_qt::QtToolkit::Parts parts{
        .pictures = assets::compiledPictures(),
        .decoder = std::move(decoder),
        .reportError =
            [&errors](std::string_view message) {
                qWarning("runtime error reported: %.*s", int(message.size()), message.data());
                errors.emplace_back(message);
            },
    };
    return std::make_unique<form_qt::QtToolkit>(shell::gameIdentity(), std::move(parts));
}

form_qt::PictureDecoder decoderRefusing(std::string broken)
{
    return [broken = std::move(broken)](std::string_view id, const form::PictureData& pixels) {
        return id == broken || id == broken + "@2x" ? QImage() : form_qt::imageOf(pixels);
    };
}

// The program's own start-up, step by step as runGame takes it, less the event loop: each
// test runs that itself.
Game::Game() : m_toolkit(makeTestToolkit(m_errors))
{
    m_registry = shell::makeGameWindows(*m_toolkit);
    if (!shell::startRace(*m_registry, *m_toolkit))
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

void Game::deliverQueued()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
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

void Game::sendKey(QWindow* window, QEvent::Type type, int qtKey, quint32 keycode, Qt::KeyboardModifiers modifiers,
                   bool autoRepeat)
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

void Game::tap(race_logic::Car car, int times)
{
    const PhysicalKey key = keyOf(car);
    for (int i = 0; i < times; ++i) {
        sendKey(race().windowHandle(), QEvent::KeyPress, key.qtKey, key.keycode);
        sendKey(race().windowHandle(), QEvent::KeyRelease, key.qtKey, key.keycode);
    }
    settle();
}

QImage Game::grabClient(form_qt::QtWindow& window)
{
    QWidget* client = window.clientArea();
    const QPoint origin = client->mapToGlobal(QPoint(0, 0));
    return window.screen()
        ->grabWindow(0, origin.x(), origin.y(), client->width(), client->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

float Game::left(race_logic::Car car)
{
    return race().picture(race::carControl(car)).left();
}

} // namespace testing_support
