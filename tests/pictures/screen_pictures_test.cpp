// The pictures as the screen shows them, run once at scale 1 and once under QT_SCALE_FACTOR=2.
#include "game_fixture.h"

#include <QIcon>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <cmath>
#include <optional>

using testing_support::Game;

namespace {

constexpr int clientWidth = 651; // logical px
constexpr int roadHeight = 198;
constexpr int redCarTop = 24;
constexpr int blueCarTop = 128;
constexpr int startLineColumn = 95; // first of its three columns
constexpr int finishLineColumn = 535;
constexpr int lineWidth = 3;

constexpr int startColumn = 16; // both cars' pixel column at the start, 240 twips

// A compiled-in picture pixel for pixel, whatever device pixel ratio Qt reads from its name.
QImage picture(const QString& name)
{
    QImage image = QImage(name).convertToFormat(QImage::Format_ARGB32);
    image.setDevicePixelRatio(1);
    return image;
}

QString atScale(const QString& name, int scale)
{
    if (scale == 1)
        return name;
    return name.left(name.lastIndexOf('.')) + QStringLiteral("@2x") + name.mid(name.lastIndexOf('.'));
}

// The road part of the screen in device pixels: the road's picture for this scale, each car's
// over it at its whole logical pixel column, and the lines over both.
QImage expectedRoad(int scale, int redColumn, int blueColumn)
{
    QImage expected(clientWidth * scale, roadHeight * scale, QImage::Format_RGB32);
    QPainter painter(&expected);
    painter.drawImage(0, 0, picture(atScale(":/assets/doroga.jpg", scale)));
    painter.drawImage(redColumn * scale, redCarTop * scale, picture(atScale(":/assets/red_car.gif", scale)));
    painter.drawImage(blueColumn * scale, blueCarTop * scale,
                      picture(atScale(":/assets/blue_car.gif", scale)));
    for (int column : {startLineColumn, finishLineColumn})
        painter.fillRect(column * scale, 0, lineWidth * scale, roadHeight * scale, Qt::black);
    return expected;
}

std::optional<QPoint> firstDifference(const QImage& actual, const QImage& expected)
{
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QPoint(x, y);
    return std::nullopt;
}

// The client area in device pixels, read back from the whole screen. Under QT_SCALE_FACTOR the
// offscreen platform composes its screen with each window's top-left corner at the window's
// logical position and its contents in device pixels; at scale 1 the two are the same.
QImage grabClient(form::FormWindow& window)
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
    const QImage road = client.copy(0, 0, clientWidth * m_scale, roadHeight * m_scale);
    const QImage expected = expectedRoad(m_scale, redColumn, blueColumn);
    if (const auto difference = firstDifference(road, expected))
        QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2) is %3 instead of %4")
                             .arg(difference->x()).arg(difference->y())
                             .arg(road.pixel(*difference), 8, 16).arg(expected.pixel(*difference), 8, 16)));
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
    const QImage outline = picture(car); // the car's logical pixels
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
            if (client.pixel(x + 1, y) != first || client.pixel(x, y + 1) != first || client.pixel(x + 1, y + 1) != first)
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
        QCOMPARE(shown, picture(atScale(":/assets/race_window.ico", size.width() / 48)));
    }
}

QTEST_MAIN(ScreenPicturesTest)
#include "screen_pictures_test.moc"
