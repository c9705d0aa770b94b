// The race window as the screen shows it, run at scale 1 and under QT_SCALE_FACTOR 1.25, 1.5,
// 1.75 and 2: every picture and line where the window's plan puts it, in the pixels it plans.
#include "expected_road.h"
#include "game_fixture.h"
#include "race_window_geometry.h"

#include "race/race_window.h"

#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <cmath>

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

int deviceColumn(form_qt::QtWindow& race, const char* car, int releases)
{
    return race.plan().control(car).pictureBox(float(carStartTwips + 50 * releases), race.plan().scale).x;
}

} // namespace

class ScreenPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void roadAndCarsAtTheirPlaces_data();
    void roadAndCarsAtTheirPlaces();
    void controlsQtDrawsLieWhereThePlanPutsThem();
    void carsShowDetailFinerThanALogicalPixel_data();
    void carsShowDetailFinerThanALogicalPixel();
    void windowIconHasAnImageForTheScale();

private:
    double m_scale = 1;
};

void ScreenPicturesTest::initTestCase()
{
    Game game;
    m_scale = game.race().devicePixelRatioF();
    QCOMPARE(game.race().plan().scale.factor, m_scale);
    qInfo("screen scale %g", m_scale);
}

void ScreenPicturesTest::roadAndCarsAtTheirPlaces_data()
{
    QTest::addColumn<int>("redReleases");
    QTest::addColumn<int>("blueReleases");
    QTest::newRow("at the start") << 0 << 0;
    QTest::newRow("one step each, a third of a pixel off the grid") << 1 << 1;
    QTest::newRow("two steps each, two thirds off") << 2 << 2;
    QTest::newRow("red under the start line") << 20 << 0;
    QTest::newRow("blue across the finish line, red short of it") << 132 << 150;
    QTest::newRow("blue cut at the right edge") << 0 << 168;
}

void ScreenPicturesTest::roadAndCarsAtTheirPlaces()
{
    QFETCH(int, redReleases);
    QFETCH(int, blueReleases);
    Game game;
    // The last step of each car on its own, so that the place it leaves was on the screen.
    for (const auto& [car, releases] :
         {std::pair{race_logic::Car::Red, redReleases}, std::pair{race_logic::Car::Blue, blueReleases}})
        if (releases > 0) {
            game.tap(car, releases - 1);
            game.tap(car);
        }
    const QImage client = grabClient(game.race());
    const form::WindowPlan& plan = game.race().plan();
    QCOMPARE(client.width(), plan.client.width);
    QCOMPARE(plan.client.width, int(std::floor(clientWidth * m_scale + 0.5)));
    const QString difference =
        testing_support::roadDifference(client, plan, deviceColumn(game.race(), "Image2", redReleases),
                                        deviceColumn(game.race(), "Image1", blueReleases));
    if (!difference.isEmpty())
        QFAIL(qPrintable(difference));
}

// Labels, frames and the button are drawn by Qt at logical places, which the screen scales by
// rounding each edge: they must come out where the plan says, and their fonts at its sizes.
void ScreenPicturesTest::controlsQtDrawsLieWhereThePlanPutsThem()
{
    Game game;
    game.race().showActive();
    for (form_qt::QtWindow* window : {&game.race(), &game.rules()}) {
        const form::WindowPlan& plan = window->plan();
        for (const form::ControlPlan& control : plan.controls) {
            const form::ControlKind kind = control.layout->kind;
            if (kind == form::ControlKind::Picture || kind == form::ControlKind::Line)
                continue;
            QWidget* widget = window->control(control.layout->name);
            const QPoint corner = widget->mapTo(window->clientArea(), QPoint(0, 0));
            const auto device = [&](int logical) { return int(std::floor(logical * m_scale + 0.5)); };
            const form::Rect placed{device(corner.x()), device(corner.y()), device(widget->width()),
                                    device(widget->height())};
            QVERIFY2(placed == control.box, qPrintable(QString::fromUtf8(control.layout->name.data(),
                                                                         qsizetype(control.layout->name.size()))));
            if (control.layout->font) {
                const QFontInfo font(widget->font());
                QCOMPARE(std::lround(font.pointSizeF() * 96 / 72 * m_scale), long(control.fontPixels));
            }
        }
    }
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
    if (m_scale > 1)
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
