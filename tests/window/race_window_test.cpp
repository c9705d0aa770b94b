// The race window as a player sees it: pixels read back from the screen after real key releases.
#include "expected_road.h"
#include "game_fixture.h"

#include "game_texts.h"
#include "program_end.h"
#include "race_window_geometry.h"

#include "form/toolkit_error.h"

#include "race/race_window.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <optional>

using race_logic::Car;
using testing_support::Game;

namespace {

using namespace race_geometry;

const QRgb black = qRgb(0, 0, 0);

void compareRoad(const QImage& client, int redColumn, int blueColumn)
{
    const QString difference = testing_support::roadDifference(client, redColumn, blueColumn);
    if (!difference.isEmpty())
        QFAIL(qPrintable(difference));
}

} // namespace

class RaceWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startsAloneCentredWithTheClientAreaOfItsLayout();
    void showsTheRoadCarsAndLinesAtTheStart();
    void linesCrossTheWholeClientHeight();
    void labelsShowTheirTextWholeInTheirFonts();
    void releasesMoveCarsUnderTheLinesAndLeaveNoTrace_data();
    void releasesMoveCarsUnderTheLinesAndLeaveNoTrace();
    void hidingAndShowingKeepsBothCars();
    void aMinimisedWindowCountsNoReleases();
    void aFailedMoveIsReportedAndChangesNothing();
    void closingTheRaceWindowEndsTheProgram();
};

void RaceWindowTest::startsAloneCentredWithTheClientAreaOfItsLayout()
{
    Game game;
    QVERIFY(game.registry().hasRaceWindow());
    QVERIFY(!game.registry().hasRulesWindow());
    form_qt::QtWindow& race = game.race();
    QCOMPARE(race.windowTitle(), QString(game_texts::raceWindowTitle));
    QVERIFY(race.isVisible());
    QCOMPARE(race.clientArea()->size(), QSize(clientWidth, clientHeight));
    QCOMPARE(QGuiApplication::focusWindow(), race.windowHandle());
    const QRect screen = race.screen()->availableGeometry();
    const QRect frame = race.frameGeometry();
    QCOMPARE(frame.left() - screen.left(), (screen.width() - frame.width()) / 2);
    QCOMPARE(frame.top() - screen.top(), (screen.height() - frame.height()) / 2);
    QCOMPARE(game.blueLeft(), 240.0f);
    QCOMPARE(game.redLeft(), 240.0f);
}

// The box around every pixel of a lane that shows the car's colour rather than grey road.
static QRect carColouredPixels(const QImage& client, int firstRow, int lastRow, bool red)
{
    QRect box;
    for (int y = firstRow; y <= lastRow; ++y)
        for (int x = 0; x < clientWidth; ++x) {
            const QColor pixel = client.pixelColor(x, y);
            const bool coloured = red ? pixel.red() > pixel.green() + 40 && pixel.red() > pixel.blue() + 40
                                      : pixel.blue() > pixel.red() + 40 && pixel.blue() > pixel.green() + 40;
            if (coloured)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

void RaceWindowTest::showsTheRoadCarsAndLinesAtTheStart()
{
    Game game;
    const QImage client = Game::grabClient(game.race());
    // The red body in the upper lane, the blue one in the lower, both in columns 18 to 88.
    QCOMPARE(carColouredPixels(client, 8, 89, true), QRect(QPoint(18, 28), QPoint(88, 60)));
    QCOMPARE(carColouredPixels(client, 100, 187, false), QRect(QPoint(18, 132), QPoint(88, 164)));
    compareRoad(client, startColumn, startColumn);
    // Both cars stand wholly left of the start line: their last opaque column is left of it.
    const QImage road(QStringLiteral(":/assets/doroga.jpg"));
    for (int y = 0; y < roadHeight; ++y)
        for (int x = 89; x < startLineColumn; ++x)
            QCOMPARE(client.pixel(x, y), road.pixel(x, y));
}

void RaceWindowTest::linesCrossTheWholeClientHeight()
{
    Game game;
    const QImage client = Game::grabClient(game.race());
    for (int column : {startLineColumn, finishLineColumn})
        for (int x = column; x < column + 3; ++x)
            for (int y = 0; y < clientHeight; ++y)
                QCOMPARE(client.pixel(x, y), black);
    // Two rows of window background part the road from the labels; only the lines cross them.
    const QRgb background = game.race().palette().color(QPalette::Window).rgb();
    for (int y : {198, 199})
        for (int x = 0; x < clientWidth; ++x)
            if (!(x >= startLineColumn && x < startLineColumn + 3)
                && !(x >= finishLineColumn && x < finishLineColumn + 3))
                QCOMPARE(client.pixel(x, y), background);
}

void RaceWindowTest::labelsShowTheirTextWholeInTheirFonts()
{
    Game game;
    const QImage client = Game::grabClient(game.race());
    struct Expected {
        const char* name;
        QString text;
        QRgb colour;
        int pixelSize;
    };
    for (const Expected& label : {Expected{"Label1", game_texts::startLabel, qRgb(255, 0, 0), 27},
                                  Expected{"Label2", game_texts::finishLabel, qRgb(0, 0, 255), 24}}) {
        auto* widget = qobject_cast<QLabel*>(game.race().control(label.name));
        QVERIFY(widget);
        QCOMPARE(widget->text(), label.text);
        const QFontInfo used(widget->font());
        QVERIFY2(used.family() == QLatin1String("Trebuchet MS") || used.family() == QLatin1String("PT Sans"),
                 qPrintable(used.family()));
        QVERIFY(used.bold());
        QCOMPARE(used.pixelSize(), label.pixelSize);
        // One line, every letter whole inside the box: the ink drawn from the box's top-left
        // corner ends inside its right and bottom edges.
        const QFontMetrics metrics(widget->font());
        const QRect ink = metrics.tightBoundingRect(label.text).translated(0, metrics.ascent());
        QVERIFY2(metrics.horizontalAdvance(label.text) <= widget->width() && ink.right() < widget->width()
                     && ink.bottom() < widget->height() && ink.top() >= 0,
                 qPrintable(QStringLiteral("%1 needs %2 px across and rows %3..%4 in a %5x%6 box")
                                .arg(label.text)
                                .arg(metrics.horizontalAdvance(label.text))
                                .arg(ink.top())
                                .arg(ink.bottom())
                                .arg(widget->width())
                                .arg(widget->height())));
        // The letters are drawn in the label's colour.
        int letterPixels = 0;
        const QRect box = widget->geometry();
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                letterPixels += client.pixel(x, y) == label.colour;
        QVERIFY2(letterPixels > 50, qPrintable(QString::number(letterPixels)));
    }
}

void RaceWindowTest::releasesMoveCarsUnderTheLinesAndLeaveNoTrace_data()
{
    QTest::addColumn<int>("redReleases");
    QTest::addColumn<int>("blueReleases");
    QTest::addColumn<int>("redColumn"); // px: the nearest whole pixel to Left / 15, halves up
    QTest::addColumn<int>("blueColumn");
    QTest::newRow("one step each") << 1 << 1 << 19 << 19;                               // 290 twips = 19.33 px
    QTest::newRow("red under the start line") << 20 << 0 << 83 << 16;                   // 1240 = 82.67
    QTest::newRow("blue rear on the start line") << 0 << 24 << 16 << 96;                // 1440 = 96
    QTest::newRow("blue past the finish, red short of it") << 132 << 133 << 456 << 459; // 6840, 6890
    QTest::newRow("red across the finish line") << 150 << 3 << 516 << 26;               // 7740, 390
    QTest::newRow("blue cut at the right edge") << 0 << 168 << 16 << 576;               // 8640
    QTest::newRow("a strip of red still visible") << 190 << 0 << 649 << 16;             // 9740 = 649.33
    QTest::newRow("both out of sight") << 191 << 200 << 653 << 683;                     // 9790, 10240
}

void RaceWindowTest::releasesMoveCarsUnderTheLinesAndLeaveNoTrace()
{
    QFETCH(int, redReleases);
    QFETCH(int, blueReleases);
    QFETCH(int, redColumn);
    QFETCH(int, blueColumn);
    Game game;
    game.tap(Car::Red, redReleases);
    game.tap(Car::Blue, blueReleases);
    const float redLeft = 240.0f + 50.0f * redReleases;
    const float blueLeft = 240.0f + 50.0f * blueReleases;
    QCOMPARE(game.redLeft(), redLeft);
    QCOMPARE(game.blueLeft(), blueLeft);
    compareRoad(Game::grabClient(game.race()), redColumn, blueColumn);
}

void RaceWindowTest::hidingAndShowingKeepsBothCars()
{
    Game game;
    game.tap(Car::Blue, 5);
    game.tap(Car::Red, 30);
    const QPoint place = game.race().pos();
    game.race().hide();
    Game::settle();
    game.race().showActive();
    QVERIFY(QTest::qWaitForWindowExposed(game.race().windowHandle()));
    Game::settle();
    QCOMPARE(game.race().pos(), place);
    QCOMPARE(game.blueLeft(), 490.0f);
    QCOMPARE(game.redLeft(), 1740.0f);
    compareRoad(Game::grabClient(game.race()), 116, 33); // 1740 twips = 116 px, 490 = 32.67
}

void RaceWindowTest::aMinimisedWindowCountsNoReleases()
{
    Game game;
    game.tap(Car::Blue);
    // A desktop may leave the keyboard with a minimised window: its releases reach the window,
    // but the players cannot see the cars, so none counts.
    game.race().showMinimized();
    Game::settle();
    QVERIFY(game.race().isMinimized());
    game.tap(Car::Blue, 3);
    game.tap(Car::Red, 2);
    QCOMPARE(game.blueLeft(), 290.0f);
    QCOMPARE(game.redLeft(), 240.0f);
    game.race().showNormal();
    game.race().activateWindow();
    Game::settle();
    game.tap(Car::Red);
    QCOMPARE(game.redLeft(), 290.0f);
    QCOMPARE(game.blueLeft(), 290.0f);
}

void RaceWindowTest::aFailedMoveIsReportedAndChangesNothing()
{
    Game game;
    form::PictureControl& blue = game.race().picture(race::carControl(Car::Blue));
    // Setting a value the window cannot hold fails and leaves the picture alone.
    for (float bad : {std::nanf(""), INFINITY, -INFINITY, 3.0e9f}) {
        QVERIFY_THROWS_EXCEPTION(form::ToolkitError, blue.setLeft(bad));
        QCOMPARE(blue.left(), 240.0f);
    }
    // A car one step from the widest place: the release is reported, the car stays,
    // and the game goes on.
    const float edge = float(QWIDGETSIZE_MAX - 78) * 15.0f - 30.0f;
    blue.setLeft(edge);
    QCOMPARE(blue.left(), edge);
    game.tap(Car::Blue);
    QCOMPARE(game.reportedErrors().size(), 1u);
    QCOMPARE(blue.left(), edge);
    game.tap(Car::Red);
    QCOMPARE(game.redLeft(), 290.0f);
}

void RaceWindowTest::closingTheRaceWindowEndsTheProgram()
{
    Game game;
    game.tap(Car::Blue, 3);
    const int status = testing_support::runUntilTheProgramEnds([&] { game.race().close(); });
    QCOMPARE(status, 0);
    QVERIFY(!game.race().isVisible());
    QVERIFY(game.registry().hasRaceWindow());
}

QTEST_MAIN(RaceWindowTest)
#include "race_window_test.moc"
