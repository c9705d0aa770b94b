// The pictures for screens of device pixel ratio 2 against their originals, both as decoded: the same picture at twice
// the pixels. (Their greys, sizes and the cars' shared outline are checked beside the originals' in
// picture_pixels_test.cpp.)
#include <QImage>
#include <QSet>
#include <QTest>

namespace {

QImage decoded(const QString& name)
{
    QImage image = QImage(name).convertToFormat(QImage::Format_ARGB32);
    image.setDevicePixelRatio(1); // Qt reads a ratio of 2 from an "@2x" name; the pixels are what count here
    return image;
}

double meanGrey(const QImage& road, int firstColumn, int lastColumn, int firstRow, int lastRow)
{
    double sum = 0;
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column)
            sum += qRed(road.pixel(column, row));
    return sum / ((lastColumn - firstColumn + 1) * (lastRow - firstRow + 1));
}

// A centre line column is white where the mean over the line's rows is well above the road's 141.
constexpr double whiteEnough = 190.0;

struct Coverage {
    int opaque = 0;
    QRect bounds;
    QSet<QRgb> colours;
};

Coverage coverageOf(const QImage& picture)
{
    Coverage coverage;
    for (int row = 0; row < picture.height(); ++row) {
        for (int column = 0; column < picture.width(); ++column) {
            const QRgb pixel = picture.pixel(column, row);
            if (qAlpha(pixel) == 0)
                continue;
            ++coverage.opaque;
            coverage.bounds |= QRect(column, row, 1, 1);
            coverage.colours.insert(pixel);
        }
    }
    return coverage;
}

QRect doubled(const QRect& rect)
{
    return QRect(rect.topLeft() * 2, rect.size() * 2);
}

} // namespace

class DoublePicturePixelsTest : public QObject {
    Q_OBJECT

private slots:
    void roadStripsKeepTheirLevels_data();
    void roadStripsKeepTheirLevels();
    void roadDashColumnsDouble();

    void carKeepsItsOutlineAndShades_data();
    void carKeepsItsOutlineAndShades();

    void iconKeepsItsColoursAndPlace();
};

void DoublePicturePixelsTest::roadStripsKeepTheirLevels_data()
{
    QTest::addColumn<int>("firstRow"); // of the road at scale 1
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<double>("tolerance"); // grey levels
    QTest::newRow("upper verge") << 0 << 7 << 0.0;
    QTest::newRow("upper lane") << 8 << 89 << 1.0;
    QTest::newRow("lower lane") << 100 << 187 << 1.0;
    QTest::newRow("lower verge") << 188 << 197 << 1.0;
}

// Each strip covers twice the rows and keeps its mean grey; the flat upper verge stays flat.
void DoublePicturePixelsTest::roadStripsKeepTheirLevels()
{
    QFETCH(int, firstRow);
    QFETCH(int, lastRow);
    QFETCH(double, tolerance);
    const QImage road = decoded(":/assets/doroga.jpg");
    const QImage fine = decoded(":/assets/doroga@2x.jpg");
    QCOMPARE(fine.size(), 2 * road.size());
    const double expected = meanGrey(road, 0, road.width() - 1, firstRow, lastRow);
    const double seen = meanGrey(fine, 0, fine.width() - 1, 2 * firstRow, 2 * lastRow + 1);
    QVERIFY2(qAbs(seen - expected) <= tolerance,
             qPrintable(QString("mean grey %1 against %2").arg(seen).arg(expected)));
    if (tolerance == 0.0) {
        for (int row = 2 * firstRow; row <= 2 * lastRow + 1; ++row)
            for (int column = 0; column < fine.width(); ++column)
                QCOMPARE(qRed(fine.pixel(column, row)), int(expected));
    }
}

// Every column of the centre line becomes two: white where the original is white, road where it is road.
void DoublePicturePixelsTest::roadDashColumnsDouble()
{
    constexpr int lineFirstRow = 90;
    constexpr int lineLastRow = 99;
    const QImage road = decoded(":/assets/doroga.jpg");
    const QImage fine = decoded(":/assets/doroga@2x.jpg");
    int whiteColumns = 0;
    for (int column = 0; column < fine.width(); ++column) {
        const bool white = meanGrey(road, column / 2, column / 2, lineFirstRow, lineLastRow) >= whiteEnough;
        const double seen = meanGrey(fine, column, column, 2 * lineFirstRow, 2 * lineLastRow + 1);
        QVERIFY2((seen >= whiteEnough) == white, qPrintable(QString("column %1: mean grey %2").arg(column).arg(seen)));
        if (!white)
            continue;
        ++whiteColumns;
        // The dashes keep their rows: the two rows either side of them are road.
        for (int row : {2 * lineFirstRow - 2, 2 * lineFirstRow - 1, 2 * lineLastRow + 2, 2 * lineLastRow + 3})
            QVERIFY2(qRed(fine.pixel(column, row)) < 170, qPrintable(QString("(%1, %2)").arg(column).arg(row)));
    }
    QVERIFY(whiteColumns > fine.width() / 2);
}

void DoublePicturePixelsTest::carKeepsItsOutlineAndShades_data()
{
    QTest::addColumn<QString>("resource");
    QTest::newRow("blue car") << ":/assets/blue_car";
    QTest::newRow("red car") << ":/assets/red_car";
}

void DoublePicturePixelsTest::carKeepsItsOutlineAndShades()
{
    QFETCH(QString, resource);
    const QImage car = decoded(resource + ".gif");
    const QImage fine = decoded(resource + "@2x.gif");
    QCOMPARE(fine.size(), 2 * car.size());

    const Coverage original = coverageOf(car);
    const Coverage seen = coverageOf(fine);
    QCOMPARE(seen.bounds, doubled(original.bounds));
    // About four times the opaque pixels: the rounder corners and nose of the finer outline trim a few.
    const double ratio = double(seen.opaque) / original.opaque;
    QVERIFY2(ratio > 3.9 && ratio < 4.1,
             qPrintable(QString("%1 opaque pixels against %2").arg(seen.opaque).arg(original.opaque)));
    QCOMPARE(seen.colours.size(), original.colours.size());
    QVERIFY(!seen.colours.contains(qRgb(255, 255, 255)));

    // The outline is the original's: each original pixel and its four fine pixels agree, apart
    // from a few where the finer outline cuts a corner.
    int disagreeing = 0;
    for (int row = 0; row < car.height(); ++row) {
        for (int column = 0; column < car.width(); ++column) {
            int opaque = 0;
            for (int fineRow : {2 * row, 2 * row + 1})
                for (int fineColumn : {2 * column, 2 * column + 1})
                    opaque += qAlpha(fine.pixel(fineColumn, fineRow)) == 255 ? 1 : 0;
            const bool original = qAlpha(car.pixel(column, row)) == 255;
            QVERIFY2(opaque != (original ? 0 : 4), qPrintable(QString("(%1, %2)").arg(column).arg(row)));
            if (opaque != (original ? 4 : 0))
                ++disagreeing;
        }
    }
    QVERIFY2(disagreeing < original.opaque / 20,
             qPrintable(QString("%1 pixels on the outline differ").arg(disagreeing)));

    // Every part of the car shows in its place and its colour: the original's 2 x 2 means and the
    // fine picture's agree wherever the original is opaque.
    int farOff = 0;
    for (int row = 0; row < car.height(); ++row) {
        for (int column = 0; column < car.width(); ++column) {
            if (qAlpha(car.pixel(column, row)) == 0)
                continue;
            int red = 0, green = 0, blue = 0, count = 0;
            for (int fineRow : {2 * row, 2 * row + 1})
                for (int fineColumn : {2 * column, 2 * column + 1}) {
                    const QRgb pixel = fine.pixel(fineColumn, fineRow);
                    if (qAlpha(pixel) == 0)
                        continue;
                    red += qRed(pixel), green += qGreen(pixel), blue += qBlue(pixel), ++count;
                }
            const QRgb pixel = car.pixel(column, row);
            constexpr int tolerance = 40; // the grain of both pictures, and the thinner shut lines
            if (count == 0 || qAbs(red / count - qRed(pixel)) > tolerance
                || qAbs(green / count - qGreen(pixel)) > tolerance || qAbs(blue / count - qBlue(pixel)) > tolerance)
                ++farOff;
        }
    }
    QVERIFY2(farOff < original.opaque / 50,
             qPrintable(QString("%1 pixels far from the original's colour").arg(farOff)));
}

void DoublePicturePixelsTest::iconKeepsItsColoursAndPlace()
{
    const QImage icon = decoded(":/assets/race_window.ico");
    const QImage fine = decoded(":/assets/race_window@2x.ico");
    QCOMPARE(fine.size(), 2 * icon.size());
    const Coverage original = coverageOf(icon);
    const Coverage seen = coverageOf(fine);
    QCOMPARE(seen.colours, original.colours); // the yellow and the red
    for (int row = 0; row < fine.height(); ++row)
        for (int column = 0; column < fine.width(); ++column)
            QVERIFY(qAlpha(fine.pixel(column, row)) == 0 || qAlpha(fine.pixel(column, row)) == 255);
    // The same two rows of lettering over the same part of the icon, redrawn with the pen.
    const QRect expected = doubled(original.bounds);
    QVERIFY2(qAbs(seen.bounds.left() - expected.left()) <= 2 && qAbs(seen.bounds.right() - expected.right()) <= 2
                 && qAbs(seen.bounds.top() - expected.top()) <= 2
                 && qAbs(seen.bounds.bottom() - expected.bottom()) <= 2,
             qPrintable(QString("opaque from (%1, %2) to (%3, %4)")
                            .arg(seen.bounds.left())
                            .arg(seen.bounds.top())
                            .arg(seen.bounds.right())
                            .arg(seen.bounds.bottom())));
    const double ratio = double(seen.opaque) / original.opaque;
    QVERIFY2(ratio > 3.4 && ratio < 4.6,
             qPrintable(QString("%1 opaque pixels against %2").arg(seen.opaque).arg(original.opaque)));
}

QTEST_MAIN(DoublePicturePixelsTest)
#include "double_picture_pixels_test.moc"
