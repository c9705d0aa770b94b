// A long session: many releases, swaps between the windows and About boxes leave the game
// with exactly the objects it started with. Under the sanitizers the leak check at exit
// adds that nothing was lost on the way.
#include "game_fixture.h"

#include "about_box_driver.h"

#include "rules/rules_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWindow>

using testing_support::Game;

namespace {

// Every object of the game's windows, top-level widgets and their children all the way down.
int objectCount()
{
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        count += 1 + int(window->findChildren<QObject*>().size());
    return count;
}

} // namespace

class LongSessionTest : public QObject {
    Q_OBJECT

private slots:
    void releasesSwapsAndAboutBoxesLeaveNothingBehind();
};

void LongSessionTest::releasesSwapsAndAboutBoxesLeaveNothingBehind()
{
    constexpr int releasesPerCar = 50000;
    constexpr int swaps = 1000;
    constexpr int aboutBoxes = 100;
    Game game;
    // The rules window exists from the first swap on; count from there.
    game.race().menuItem("sp")->trigger();
    game.rules().control(rules::returnButton)->setFocus();
    qobject_cast<QAbstractButton*>(game.rules().control(rules::returnButton))->click();
    Game::settle();
    const int objectsAtStart = objectCount();

    for (int release = 0; release < releasesPerCar; ++release) {
        for (auto [qtKey, keycode] :
             {std::pair{Qt::Key_A, testing_support::keycodeA}, std::pair{Qt::Key_K, testing_support::keycodeK}}) {
            Game::sendKey(game.race().windowHandle(), QEvent::KeyPress, qtKey, keycode);
            Game::sendKey(game.race().windowHandle(), QEvent::KeyRelease, qtKey, keycode);
        }
        if (release % 1000 == 0)
            QCoreApplication::processEvents(); // let the repaints through now and then
    }
    for (int swap = 0; swap < swaps; ++swap) {
        game.race().menuItem("sp")->trigger();
        QCoreApplication::processEvents();
        qobject_cast<QAbstractButton*>(game.rules().control(rules::returnButton))->click();
        QCoreApplication::processEvents();
    }
    int aboutBoxesSeen = 0;
    for (int opening = 0; opening < aboutBoxes; ++opening)
        aboutBoxesSeen += testing_support::withAboutBox([&] { game.race().menuItem("op")->trigger(); });
    Game::settle();

    QCOMPARE(game.blueLeft(), 240.0f + 50.0f * releasesPerCar);
    QCOMPARE(game.redLeft(), 240.0f + 50.0f * releasesPerCar);
    QVERIFY(game.race().isVisible());
    QVERIFY(!game.rules().isVisible());
    QCOMPARE(aboutBoxesSeen, aboutBoxes);
    QCOMPARE(objectCount(), objectsAtStart);
}

QTEST_MAIN(LongSessionTest)
#include "long_session_test.moc"
