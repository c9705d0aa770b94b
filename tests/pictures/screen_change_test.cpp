// A race window taken from a screen of scale 1 to one of scale 1.5 and back: planned anew for
// each, its pictures drawn from the twin there, the cars where they stood.
#include "expected_road.h"
#include "game_fixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

using testing_support::Game;

class ScreenChangeTest : public QObject {
    Q_OBJECT

private slots:
    void theRaceIsDrawnAnewOnEachScreen();
};

void ScreenChangeTest::theRaceIsDrawnAnewOnEachScreen()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 2);
    Game game;
    form_qt::QtWindow& race = game.race();
    game.tap(race_logic::Car::Red, 3);
    game.tap(race_logic::Car::Blue, 1);
    for (QScreen* screen : {screens[1], screens[0], screens[1]}) {
        race.windowHandle()->setScreen(screen);
        race.move(screen->geometry().topLeft() + QPoint(40, 40));
        Game::settle();
        const form::WindowPlan& plan = race.plan();
        QCOMPARE(plan.scale.factor, screen->devicePixelRatio());
        QCOMPARE(plan.control("Image1").picture->fromTwin, screen->devicePixelRatio() > 1);
        // Rendered anew (the offscreen platform reads back only its first screen): the client
        // area in the device pixels of the screen it is on now.
        const QImage shown = race.clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.width(), plan.client.width);
        const int red = plan.control("Image2").pictureBox(game.redLeft(), plan.scale).x;
        const int blue = plan.control("Image1").pictureBox(game.blueLeft(), plan.scale).x;
        const QString difference = testing_support::roadDifference(shown, plan, red, blue);
        QVERIFY2(difference.isEmpty(), qPrintable(screen->name() + QStringLiteral(": ") + difference));
    }
}

QTEST_MAIN(ScreenChangeTest)
#include "screen_change_test.moc"
