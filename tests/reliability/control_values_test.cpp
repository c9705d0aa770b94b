// Values a car's Left cannot hold, and the single-precision steps of cars far out on the road.
#include "game_fixture.h"

#include "form/toolkit_error.h"

#include "race/race_window.h"

#include <QTest>

#include <bit>
#include <limits>

using race_logic::Car;
using testing_support::Game;

namespace {

using Limits = std::numeric_limits<float>;

// The last Left a car 78 px wide may take: its column, 16777137 px, plus its width is the
// widest a widget can be. The next float above it is one column too far.
constexpr float lastLeftInside = 251657056.0f; // twips
constexpr float firstLeftOutside = 251657072.0f;

// One IEEE single-precision step, worked out independently of the game: the double sum of
// two floats is exact here, and converting it rounds to nearest, ties to even.
float ieeeStep(float left)
{
    return float(double(left) + 50.0);
}

} // namespace

class ControlValuesTest : public QObject {
    Q_OBJECT

private slots:
    void setLeftTakesWhatTheWindowCanHoldAndRefusesTheRest_data();
    void setLeftTakesWhatTheWindowCanHoldAndRefusesTheRest();
    void releasesFarOutStepAsSinglePrecisionRounds_data();
    void releasesFarOutStepAsSinglePrecisionRounds();
};

void ControlValuesTest::setLeftTakesWhatTheWindowCanHoldAndRefusesTheRest_data()
{
    QTest::addColumn<float>("left");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("column"); // px, when taken
    QTest::newRow("quiet NaN") << Limits::quiet_NaN() << false << 0;
    QTest::newRow("negative NaN") << -Limits::quiet_NaN() << false << 0;
    QTest::newRow("+infinity") << Limits::infinity() << false << 0;
    QTest::newRow("-infinity") << -Limits::infinity() << false << 0;
    QTest::newRow("largest float") << Limits::max() << false << 0;
    QTest::newRow("most negative float") << -Limits::max() << false << 0;
    QTest::newRow("2^31 twips") << 2147483648.0f << false << 0;
    QTest::newRow("last place inside") << lastLeftInside << true << 16777137;
    QTest::newRow("first place outside") << firstLeftOutside << false << 0;
    QTest::newRow("last place inside, to the left") << -lastLeftInside << true << -16777137;
    QTest::newRow("first place outside, to the left") << -firstLeftOutside << false << 0;
    QTest::newRow("smallest denormal") << Limits::denorm_min() << true << 0;
    QTest::newRow("negative denormal") << -Limits::denorm_min() << true << 0;
    QTest::newRow("smallest normal") << Limits::min() << true << 0;
    QTest::newRow("negative zero") << -0.0f << true << 0;
    QTest::newRow("half a pixel rounds up") << 7.5f << true << 1;
    QTest::newRow("minus half a pixel rounds up") << -7.5f << true << 0;
    QTest::newRow("2^24 twips") << 16777216.0f << true << 1118481;
}

void ControlValuesTest::setLeftTakesWhatTheWindowCanHoldAndRefusesTheRest()
{
    QFETCH(float, left);
    QFETCH(bool, taken);
    QFETCH(int, column);
    Game game;
    form_qt::PictureControl& blue = game.race().picture(race::carControl(Car::Blue));
    const float before = blue.left();
    const int columnBefore = blue.x();
    if (taken) {
        blue.setLeft(left);
        // Read back bit for bit: the sign of a zero and a denormal survive.
        QCOMPARE(std::bit_cast<std::uint32_t>(blue.left()), std::bit_cast<std::uint32_t>(left));
        QCOMPARE(blue.x(), column);
    } else {
        QVERIFY_THROWS_EXCEPTION(form::ToolkitError, blue.setLeft(left));
        QCOMPARE(blue.left(), before);
        QCOMPARE(blue.x(), columnBefore);
    }
    Game::settle(); // the window repaints wherever the car now stands
    QCOMPARE(game.redLeft(), 240.0f);
}

void ControlValuesTest::releasesFarOutStepAsSinglePrecisionRounds_data()
{
    QTest::addColumn<float>("start");
    QTest::addColumn<int>("releases");
    QTest::addColumn<int>("lastColumn"); // px, where the car is drawn after the last release
    // From 2^24 floats lie 2 apart and 50 is still exact; from 2^25 they lie 4 apart and the
    // sum falls on a tie, so steps alternate 48 and 52; from 2^26 every step is 48.
    QTest::newRow("across 2^24") << 16777216.0f - 500.0f << 40 << 1118581;  // Left 16778716
    QTest::newRow("across 2^25") << 33554432.0f - 500.0f << 40 << 2237058;  // 33555872
    QTest::newRow("across 2^26") << 67108864.0f - 496.0f << 40 << 4474019;  // 67110288
    QTest::newRow("across 2^27") << 134217728.0f - 496.0f << 40 << 8947943; // 134219152
    QTest::newRow("up to the last place inside") << lastLeftInside - 48.0f * 5 << 8 << 16777137;
}

void ControlValuesTest::releasesFarOutStepAsSinglePrecisionRounds()
{
    QFETCH(float, start);
    QFETCH(int, releases);
    QFETCH(int, lastColumn);
    Game game;
    game.race().picture(race::carControl(Car::Blue)).setLeft(start);
    float expected = start;
    int expectedReports = 0;
    for (int release = 0; release < releases; ++release) {
        const float next = ieeeStep(expected);
        if (next <= lastLeftInside)
            expected = next;
        else
            ++expectedReports; // a failed set: reported, and the car stays
        game.tap(Car::Blue);
        QCOMPARE(game.blueLeft(), expected);
        QCOMPARE(int(game.reportedErrors().size()), expectedReports);
    }
    QCOMPARE(game.race().picture(race::carControl(Car::Blue)).x(), lastColumn);
    game.tap(Car::Red);
    QCOMPARE(game.redLeft(), 290.0f); // the game goes on
}

QTEST_MAIN(ControlValuesTest)
#include "control_values_test.moc"
