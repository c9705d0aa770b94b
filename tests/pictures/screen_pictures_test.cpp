// The pictures as the screen shows them, run once at scale 1 and once under QT_SCALE_FACTOR=2.
#include "expected_road.h"
#include "game_fixture.h"
#include "race_window_geometry.h"

#include <QIcon>
#include <QScreen>
#include <QTest>

using testing_support::Game;

namespace {

using namespace race_geometry; // logical px

// The client area in device pixels, read back from the whole screen. Under QT_SCALE_FACTOR the
// offscreen platform composes its screen with each window's top-left corner at the window's
// logical position and its contents in device pixels; at scale 1 the two are the same.
QImage grabClient(form_qt::QtWindow& window)
{
    const qreal ratio = window.devicePixelRatioF();
    QWidget* client = window.clientArea();
    const QPoint clientOrigin = window.geometry().topLeft() + client->mapTo(&window, QPoint(0, 0)) * ratio;
    const QImage screen = window.screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    return screen.copy(QRect(clientOrigin, client->size() * ratio));
}

} // namespace

class ScreenPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void roadAndCarsAtTheirPlaces_data();
    void roadAndCarsAtTheirPlaces();
    void carsShowDetailFinerThanALogicalPixel_data();
    void carsShowDetailFinerThanALogicalPixel();
    void windowIconHasAnImageForTheScale();

private:
    int m_scale = 1;
};

void ScreenPicturesTest::initTestCase()
{
    Game game;
    const double ratio = game.race().devicePixelRatioF();
    QVERIFY2(ratio == 1.0 || ratio == 2.0, qPrintable(QStringLiteral("device pixel ratio %1").arg(ratio)));
    m_scale = int(ratio);
    qInfo("screen scale %d", m_scale);
}

void ScreenPicturesTest::roadAndCarsAtTheirPlaces_data()
{
    QTest::addColumn<int>("redReleases");
    QTest::addColumn<int>("blueReleases");
    QTest::addColumn<int>("redColumn"); // logical pixels
    QTest::addColumn<int>("blueColumn");
    QTest::newRow("at the start") << 0 << 0 << 16 << 16;
    QTest::newRow("one step each, a third of a pixel off the grid") << 1 << 1 << 19 << 19;
    QTest::newRow("red under the start line") << 20 << 0 << 83 << 16;
    QTest::newRow("blue across the finish line, red short of it") << 132 << 150 << 456 << 516;
    QTest::newRow("blue cut at the right edge") << 0 << 168 << 16 << 576;
}

void ScreenPicturesTest::roadAndCarsAtTheirPlaces()
{
    QFETCH(int, redReleases);
    QFETCH(int, blueReleases);
    QFETCH(int, redColumn);
    QFETCH(int, blueColumn);
    Game game;
    game.tap(race_logic::Car::Red, redReleases);
    game.tap(race_logic::Car::Blue, blueReleases);
    const QImage client = grabClient(game.race());
    QCOMPARE(client.width(), clientWidth * m_scale);
    const QString difference = testing_support::roadDifference(client, m_scale, redColumn, blueColumn);
    if (!difference.isEmpty())
        QFAIL(qPrintable(difference));
}

void ScreenPicturesTest::carsShowDetailFinerThanALogicalPixel_data()
{
    QTest::addColumn<QString>("car");
    QTest::addColumn<int>("top");
    QTest::newRow("red car") << ":/assets/red_car.gif" << redCarTop;
    QTest::newRow("blue car") << ":/assets/blue_car.gif" << blueCarTop;
}

// A picture of 78 x 42 pixels shown on a screen of scale 2 fills each logical pixel with one
// colour; the double-resolution car varies inside most of them.
void ScreenPicturesTest::carsShowDetailFinerThanALogicalPixel()
{
    if (m_scale != 2)
        QSKIP("needs a screen of scale 2");
    QFETCH(QString, car);
    QFETCH(int, top);
    Game game;
    const QImage client = grabClient(game.race());
    const QImage outline = testing_support::pictureFile(car); // the car's logical pixels
    const int left = startColumn;
    int opaque = 0;
    int varied = 0;
    for (int row = 0; row < outline.height(); ++row) {
        for (int column = 0; column < outline.width(); ++column) {
            if (qAlpha(outline.pixel(column, row)) == 0)
                continue;
            ++opaque;
            const int x = (left + column) * 2;
            const int y = (top + row) * 2;
            const QRgb first = client.pixel(x, y);
            if (client.pixel(x + 1, y) != first || client.pixel(x, y + 1) != first
                || client.pixel(x + 1, y + 1) != first)
                ++varied;
        }
    }
    QVERIFY2(varied > opaque / 2, qPrintable(QStringLiteral("%1 of %2 logical pixels vary").arg(varied).arg(opaque)));
}

void ScreenPicturesTest::windowIconHasAnImageForTheScale()
{
    Game game;
    const QIcon icon = game.race().windowIcon();
    QList<QSize> expectedSizes{QSize(48, 48)};
    if (m_scale == 2)
        expectedSizes.append(QSize(96, 96));
    QCOMPARE(icon.availableSizes(), expectedSizes);
    for (const QSize& size : expectedSizes) {
        QImage shown = icon.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        shown.setDevicePixelRatio(1);
        QCOMPARE(shown, testing_support::pictureFile(QStringLiteral(":/assets/race_window.ico"), size.width() / 48));
    }
}

QTEST_MAIN(ScreenPicturesTest)
#include "screen_pictures_test.moc"
