// The compiled-in pictures as decoded: road greys and dashes, the cars' outline, layout and shades, the icon.
#include "resource_bytes.h"

#include <QColor>
#include <QImage>
#include <QSet>
#include <QTest>

#include <array>
#include <cstdio>
#include <tuple>
#include <vector>

#include <jpeglib.h>

namespace {

// Decodes the pictures and checks what shows on screen. The road is judged by grey level: the
// dashes are found once from the decoded picture, and the strip, dash and gap tests all build on
// that list. The cars are judged by brightness relative to the boot in the same row, which tells
// glass from paint for the layout and shading tests. The icon is compared by exact colour. Fixed
// coordinates refer to the scale 1 pictures; the scale 2 twins are checked for size, neutral grey
// and matching outlines.
constexpr int centreLineFirstRow = 90;
constexpr int centreLineLastRow = 99;

// Both ends are inclusive, so the length is last - first + 1: columns 0 to 51 make 52.
struct ColumnRange {
    int first;
    int last;
};

// Brings JPEG, GIF and icon pixels to one 32-bit layout with alpha, so they can be read and
// compared alike. A name that can't be loaded gives a null image of size 0 x 0.
QImage decodedResource(const QString& name)
{
    return QImage(name).convertToFormat(QImage::Format_ARGB32);
}

// Reads only the red channel, which is enough because the road is neutral grey. Both rows are
// included: rows 90 to 99 are divided by 10. Averaging over the rows evens out the noise of single
// pixels.
double columnMeanGrey(const QImage& road, int column, int firstRow, int lastRow)
{
    double sum = 0;
    for (int row = firstRow; row <= lastRow; ++row)
        sum += qRed(road.pixel(column, row));
    return sum / (lastRow - firstRow + 1);
}

// The centre line's dashes as the decoded road shows them: the runs of columns whose mean
// grey over the line's rows is nearer the dashes' white (about 213) than the road's 141.
const std::vector<ColumnRange>& centreLineDashes()
{
    // The lambda runs on the first call only, so the road is decoded and scanned once. The
    // returned reference stays valid until the program ends.
    static const std::vector<ColumnRange> dashes = [] {
        // Halfway between the two greys: (213 + 141) / 2 = 177.
        constexpr double midway = 177.0;
        const QImage road = decodedResource(":/assets/doroga.jpg");
        std::vector<ColumnRange> runs;
        for (int column = 0; column < road.width(); ++column) {
            if (columnMeanGrey(road, column, centreLineFirstRow, centreLineLastRow) < midway)
                continue;
            // A bright column right after the last run extends it; any other starts a new one.
            // After a run ending at 4, column 5 makes it end at 5, while column 7 would open the
            // run 7 to 7.
            if (!runs.empty() && runs.back().last == column - 1)
                runs.back().last = column;
            else
                runs.push_back({column, column});
        }
        return runs;
    }();
    return dashes;
}

// Treats a dash as a full rectangle: its run of columns over all of rows 90 to 99. Single darker
// pixels inside it still count as dash.
bool isDashPixel(int column, int row)
{
    if (row < centreLineFirstRow || row > centreLineLastRow)
        return false;
    for (const auto& dash : centreLineDashes()) {
        if (column >= dash.first && column <= dash.last)
            return true;
    }
    return false;
}

// libjpeg's own decoder, with a chosen inverse DCT, as a second opinion next to Qt's image reader.
std::vector<JSAMPLE> decodeWithLibjpeg(const QByteArray& bytes, J_DCT_METHOD method, int& width, int& height)
{
    jpeg_decompress_struct decompressor{};
    jpeg_error_mgr errors{};
    // The error manager has to be in place before the decompressor is created, since creating it
    // can already report an error. With the standard manager a fatal error ends the process.
    decompressor.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&decompressor);
    // libjpeg reads straight from this buffer, so the bytes have to stay alive until decoding is
    // finished.
    jpeg_mem_src(&decompressor, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&decompressor, TRUE);
    // Reading the header fills in default decoding settings, so these choices have to come after
    // it and before decompression starts.
    decompressor.out_color_space = JCS_RGB;
    decompressor.dct_method = method;
    jpeg_start_decompress(&decompressor);
    // The output size is final only once decompression has started. At three samples per pixel,
    // 652 x 198 needs 387288 samples.
    width = static_cast<int>(decompressor.output_width);
    height = static_cast<int>(decompressor.output_height);
    std::vector<JSAMPLE> rgb(static_cast<std::size_t>(width * height * 3));
    while (decompressor.output_scanline < decompressor.output_height) {
        // Each read advances output_scanline, which both moves this row pointer on and ends the
        // loop.
        JSAMPROW row = rgb.data() + static_cast<std::size_t>(decompressor.output_scanline) * width * 3;
        jpeg_read_scanlines(&decompressor, &row, 1);
    }
    jpeg_finish_decompress(&decompressor);
    jpeg_destroy_decompress(&decompressor);
    return rgb;
}

// Chooses which pixels of a strip are measured. Dashes of about 213 mixed into a surface of about
// 141 would shift the mean and spoil the share in range.
enum class RoadRegion { WholeRows, DashesOnly, AllButDashes };

// A sum from 0 to 765, not an average, and alpha plays no part. It is meant for comparing pixels
// with each other.
int brightness(QRgb pixel)
{
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel);
}

// Glass is much darker than the paint at the same height: the boot (columns 9-14) is paint on every row.
bool looksLikeGlass(const QImage& car, int column, int row)
{
    double bootBrightness = 0;
    for (int bootColumn = 9; bootColumn <= 14; ++bootColumn)
        bootBrightness += brightness(car.pixel(bootColumn, row)) / 6.0;
    return brightness(car.pixel(column, row)) < 0.6 * bootBrightness;
}

// Bounds are inclusive and every pixel inside has to match the glass flag, so widening a block by
// one column can pull in the other material and fail the test.
struct CarSection {
    const char* name;
    int firstColumn, lastColumn, firstRow, lastRow;
    bool glass;
};

// The saloon from the boot to the nose, where glass and paint must show.
constexpr std::array<CarSection, 11> carSections{{
    {"boot", 2, 15, 17, 23, false},
    {"rear window", 16, 21, 10, 30, true},
    {"roof", 22, 43, 11, 29, false},
    {"rear side window, upper", 23, 32, 6, 8, true},
    {"front side window, upper", 35, 42, 6, 8, true},
    {"rear side window, lower", 23, 32, 32, 34, true},
    {"front side window, lower", 35, 42, 32, 34, true},
    {"pillar between the side windows, upper", 33, 34, 6, 8, false},
    {"pillar between the side windows, lower", 33, 34, 32, 34, false},
    {"windscreen", 44, 50, 9, 31, true},
    {"bonnet", 51, 72, 17, 23, false},
}};

// Mean brightness of the opaque paint (not glass) pixels in a block of the car.
double meanPaintBrightness(const QImage& car, int firstColumn, int lastColumn, int firstRow, int lastRow)
{
    double sum = 0;
    int count = 0;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const QRgb pixel = car.pixel(column, row);
            // Transparent pixels still hold a colour value, which would distort the mean. Skipping
            // them also lets a block reach beyond the car's outline.
            if (qAlpha(pixel) == 0 || looksLikeGlass(car, column, row))
                continue;
            sum += brightness(pixel);
            ++count;
        }
    }
    // A block without any paint gives 0 instead of dividing by zero.
    return count == 0 ? 0 : sum / count;
}

// Counts every pixel, whatever its alpha, so the block has to be opaque and must not be empty. The
// callers stay inside sections that the layout test requires to be free of holes.
QColor meanColour(const QImage& car, int firstColumn, int lastColumn, int firstRow, int lastRow)
{
    double red = 0, green = 0, blue = 0;
    int count = 0;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const QRgb pixel = car.pixel(column, row);
            red += qRed(pixel);
            green += qGreen(pixel);
            blue += qBlue(pixel);
            ++count;
        }
    }
    return QColor(qRound(red / count), qRound(green / count), qRound(blue / count));
}

// The tolerance is per channel and inclusive: with 12, an expected red of 25 accepts 13 to 37.
bool closeTo(const QColor& seen, const QColor& expected, int tolerance)
{
    return qAbs(seen.red() - expected.red()) <= tolerance && qAbs(seen.green() - expected.green()) <= tolerance
           && qAbs(seen.blue() - expected.blue()) <= tolerance;
}

// The leading ff is the alpha byte, so a pixel equals one of these only if it is opaque as well.
constexpr QRgb iconYellow = 0xffffff48;
constexpr QRgb iconRed = 0xffff2525;

} // namespace

// Lets the types be used as test data columns. The macro has to stand at global scope, after the
// type is complete and before its first use in a table.
Q_DECLARE_METATYPE(RoadRegion)
Q_DECLARE_METATYPE(J_DCT_METHOD)

class PicturePixelsTest : public QObject {
    Q_OBJECT

private slots:
    void roadIsNeutralGreyInQtsDecoder_data();
    void roadIsNeutralGreyInQtsDecoder();
    void roadIsNeutralGreyInLibjpeg_data();
    void roadIsNeutralGreyInLibjpeg();
    void roadStrips_data();
    void roadStrips();
    void centreLineIsTenDashesFromEdgeToEdge();
    void centreLineDash_data();
    void centreLineDash();
    void centreLineGapsShowTheRoad();

    void carOutlineAndTransparency_data();
    void carOutlineAndTransparency();
    void carShades_data();
    void carShades();
    void carLayout_data();
    void carLayout();
    void carPaintAndShading_data();
    void carPaintAndShading();
    void bothCarsShareOneOutline_data();
    void bothCarsShareOneOutline();

    void iconUsesOnlyYellowAndRed();
    void iconLettering_data();
    void iconLettering();
    void iconSparklesArePluses();

private:
    // Kept out of the private slots, because Qt Test would otherwise run it as a test of its own.
    void addCarRows();
};

// The road and its twin for screens of device pixel ratio 2.
void PicturePixelsTest::roadIsNeutralGreyInQtsDecoder_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");
    QTest::newRow("road") << ":/assets/doroga.jpg" << QSize(652, 198);
    QTest::newRow("road at scale 2") << ":/assets/doroga@2x.jpg" << QSize(1304, 396);
}

void PicturePixelsTest::roadIsNeutralGreyInQtsDecoder()
{
    QFETCH(QString, resource);
    QFETCH(QSize, size);
    const QImage road = decodedResource(resource);
    // Has to precede the count: a picture that failed to load has no pixels, so it would show zero
    // coloured ones and pass.
    QCOMPARE(road.size(), size);
    int colouredPixels = 0;
    for (int row = 0; row < road.height(); ++row) {
        for (int column = 0; column < road.width(); ++column) {
            const QRgb pixel = road.pixel(column, row);
            if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel))
                ++colouredPixels;
        }
    }
    QCOMPARE(colouredPixels, 0);
}

void PicturePixelsTest::roadIsNeutralGreyInLibjpeg_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<J_DCT_METHOD>("method");
    // Two pictures times three methods make six rows. The scale text goes into each name so that
    // the rows stay distinct in the output.
    for (const auto& [resource, size, scale] : {std::tuple{":/assets/doroga.jpg", QSize(652, 198), ""},
                                                std::tuple{":/assets/doroga@2x.jpg", QSize(1304, 396), ", scale 2"}}) {
        QTest::addRow("accurate integer DCT%s", scale) << resource << size << JDCT_ISLOW;
        QTest::addRow("fast integer DCT%s", scale) << resource << size << JDCT_IFAST;
        QTest::addRow("floating-point DCT%s", scale) << resource << size << JDCT_FLOAT;
    }
}

// The three methods round differently, so grey under all of them does not hang on one decoder's
// rounding.
void PicturePixelsTest::roadIsNeutralGreyInLibjpeg()
{
    QFETCH(QString, resource);
    QFETCH(QSize, size);
    QFETCH(J_DCT_METHOD, method);
    int width = 0;
    int height = 0;
    const auto rgb = decodeWithLibjpeg(resourceBytes(resource), method, width, height);
    QCOMPARE(width, size.width());
    QCOMPARE(height, size.height());
    int colouredPixels = 0;
    // Samples lie as red, green, blue triples without row padding, so the whole picture can be
    // walked in steps of three.
    for (std::size_t pixel = 0; pixel < rgb.size(); pixel += 3) {
        if (rgb[pixel] != rgb[pixel + 1] || rgb[pixel + 1] != rgb[pixel + 2])
            ++colouredPixels;
    }
    QCOMPARE(colouredPixels, 0);
}

void PicturePixelsTest::roadStrips_data()
{
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<RoadRegion>("region");
    QTest::addColumn<double>("expectedMean");
    QTest::addColumn<double>("meanTolerance");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    QTest::addColumn<double>("shareInRange"); // of the region's pixels, 0..1

    // A tolerance of 0 and a range of 110 to 110 for the full share demand that every pixel is
    // exactly 110.
    QTest::newRow("upper verge, flat") << 0 << 7 << RoadRegion::WholeRows << 110.0 << 0.0 << 110 << 110 << 1.0;
    QTest::newRow("road surface") << 8 << 187 << RoadRegion::AllButDashes << 141.0 << 1.0 << 127 << 155 << 0.99;
    // The upper lane has 82 x 652 = 53464 pixels, so a share of 0.99 lets up to 534 lie outside
    // 127 to 155.
    QTest::newRow("upper lane") << 8 << 89 << RoadRegion::WholeRows << 141.0 << 1.0 << 127 << 155 << 0.99;
    QTest::newRow("lower lane") << 100 << 187 << RoadRegion::WholeRows << 141.0 << 1.0 << 127 << 155 << 0.99;
    QTest::newRow("centre line dashes") << 90 << 99 << RoadRegion::DashesOnly << 213.0 << 3.0 << 195 << 231 << 0.99;
    QTest::newRow("lower verge") << 188 << 197 << RoadRegion::WholeRows << 110.0 << 2.0 << 100 << 120 << 1.0;
}

void PicturePixelsTest::roadStrips()
{
    QFETCH(int, firstRow);
    QFETCH(int, lastRow);
    QFETCH(RoadRegion, region);
    QFETCH(double, expectedMean);
    QFETCH(double, meanTolerance);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    QFETCH(double, shareInRange);

    const QImage road = decodedResource(":/assets/doroga.jpg");
    double sum = 0;
    int count = 0;
    int inRange = 0;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 0; column < road.width(); ++column) {
            const bool dash = isDashPixel(column, row);
            // Outside rows 90 to 99 no pixel is a dash, so the filter matters only for strips that
            // take in the centre line.
            if ((region == RoadRegion::DashesOnly && !dash) || (region == RoadRegion::AllButDashes && dash))
                continue;
            const int grey = qRed(road.pixel(column, row));
            sum += grey;
            ++count;
            if (grey >= lowest && grey <= highest)
                ++inRange;
        }
    }
    // If no dash was found, the dashes region is empty; this fails before the mean would divide by
    // zero.
    QVERIFY(count > 0);
    const double mean = sum / count;
    QVERIFY2(qAbs(mean - expectedMean) <= meanTolerance, qPrintable(QString("mean grey %1").arg(mean)));
    QVERIFY2(inRange >= shareInRange * count,
             qPrintable(QString("%1 of %2 pixels in %3..%4").arg(inRange).arg(count).arg(lowest).arg(highest)));
}

void PicturePixelsTest::centreLineIsTenDashesFromEdgeToEdge()
{
    const std::vector<ColumnRange>& dashes = centreLineDashes();
    // Comes first because the first and last dash can be asked for only when the list is not
    // empty.
    QCOMPARE(dashes.size(), std::size_t(10));
    QCOMPARE(dashes.front().first, 0); // from the picture's left edge
    QCOMPARE(dashes.back().last, 651); // to its right edge
    for (std::size_t dash = 0; dash < dashes.size(); ++dash) {
        const int length = dashes[dash].last - dashes[dash].first + 1;
        QVERIFY2(length >= 48 && length <= 55, qPrintable(QString("dash %1 is %2 px long").arg(dash + 1).arg(length)));
        if (dash == 0)
            continue;
        // A dash ending at 51 and the next starting at 66 leave 14 columns. Ten dashes of 52 would
        // leave 132 columns for nine gaps, about 14.7 each.
        const int gap = dashes[dash].first - dashes[dash - 1].last - 1;
        QVERIFY2(gap >= 11 && gap <= 18, qPrintable(QString("the gap before dash %1 is %2 px").arg(dash + 1).arg(gap)));
    }
}

void PicturePixelsTest::centreLineDash_data()
{
    QTest::addColumn<int>("dash"); // counted from the left, from 0
    // The number of rows is fixed and not taken from the dashes found, so a missing dash fails its
    // row and does not silently drop it.
    for (int dash = 0; dash < 10; ++dash)
        QTest::addRow("dash %d", dash + 1) << dash;
}

void PicturePixelsTest::centreLineDash()
{
    QFETCH(int, dash);
    QVERIFY(std::size_t(dash) < centreLineDashes().size());
    const auto [firstColumn, lastColumn] = centreLineDashes()[std::size_t(dash)];
    const QImage road = decodedResource(":/assets/doroga.jpg");
    // Stricter than the 177 that assigns a column to a dash, so a half-bright edge column is found
    // as dash but fails here.
    constexpr double whiteEnough = 190.0; // mean grey of a dash column; the road is about 141

    for (int column = firstColumn; column <= lastColumn; ++column) {
        QVERIFY2(columnMeanGrey(road, column, centreLineFirstRow, centreLineLastRow) >= whiteEnough,
                 qPrintable(QString("column %1 is not white").arg(column)));
        // The dash is exactly rows 90-99: the rows either side are road.
        QVERIFY(qRed(road.pixel(column, centreLineFirstRow - 1)) < 170);
        QVERIFY(qRed(road.pixel(column, centreLineLastRow + 1)) < 170);
    }
    for (int column : {firstColumn - 1, lastColumn + 1}) {
        // The first dash starts at column 0 and the last ends at 651, so their outer neighbours,
        // -1 and 652, don't exist and are skipped.
        if (column >= 0 && column < road.width())
            QVERIFY2(columnMeanGrey(road, column, centreLineFirstRow, centreLineLastRow) < 170,
                     qPrintable(QString("column %1 beside the dash is not road").arg(column)));
    }
}

void PicturePixelsTest::centreLineGapsShowTheRoad()
{
    const QImage road = decodedResource(":/assets/doroga.jpg");
    for (int column = 0; column < road.width(); ++column) {
        // One row is enough for the question, since a dash covers the same columns in all of its
        // rows.
        if (isDashPixel(column, centreLineFirstRow))
            continue;
        // Columns between 155 and the dividing 177 count as gap but fail here, so no faint remains
        // of a dash may show between two dashes.
        QVERIFY2(columnMeanGrey(road, column, centreLineFirstRow, centreLineLastRow) < 155,
                 qPrintable(QString("gap column %1").arg(column)));
    }
}

// Every car slot gets the same columns and fetches only those it needs. A column added here
// reaches all four tables, and both rows then need a value for it.
void PicturePixelsTest::addCarRows()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QColor>("body");
    QTest::addColumn<QColor>("window");
    QTest::addColumn<int>("shades");
    // Used as an index into the array of red, green and blue that the shades test builds.
    QTest::addColumn<int>("dominantChannel"); // 0 red, 2 blue

    QTest::newRow("blue car") << ":/assets/blue_car.gif" << QColor(25, 69, 201) << QColor(0, 0, 106) << 101 << 2;
    QTest::newRow("red car") << ":/assets/red_car.gif" << QColor(196, 0, 0) << QColor(69, 0, 0) << 221 << 0;
}

void PicturePixelsTest::carOutlineAndTransparency_data()
{
    addCarRows();
}

void PicturePixelsTest::carOutlineAndTransparency()
{
    QFETCH(QString, resource);
    const QImage car = decodedResource(resource);
    QCOMPARE(car.size(), QSize(78, 42));

    int opaque = 0;
    int transparent = 0;
    QRect opaqueBounds;
    for (int row = 0; row < car.height(); ++row) {
        for (int column = 0; column < car.width(); ++column) {
            const int alpha = qAlpha(car.pixel(column, row));
            QVERIFY(alpha == 0 || alpha == 255);
            if (alpha == 0) {
                ++transparent;
            } else {
                ++opaque;
                // Uniting with an empty rectangle gives the other one, so the first opaque pixel
                // starts the bounds.
                opaqueBounds |= QRect(column, row, 1, 1);
            }
        }
    }
    // The two counts add up to 78 x 42 = 3276, the whole picture.
    QCOMPARE(opaque, 2159);
    QCOMPARE(transparent, 1117);
    // Both corners belong to the rectangle, so the car spans 71 columns and 33 rows.
    QCOMPARE(opaqueBounds, QRect(QPoint(2, 4), QPoint(72, 36)));
}

void PicturePixelsTest::carShades_data()
{
    addCarRows();
}

void PicturePixelsTest::carShades()
{
    QFETCH(QString, resource);
    QFETCH(int, shades);
    QFETCH(int, dominantChannel);
    const QImage car = decodedResource(resource);

    QSet<QRgb> colours;
    for (int row = 0; row < car.height(); ++row) {
        for (int column = 0; column < car.width(); ++column) {
            const QRgb pixel = car.pixel(column, row);
            if (qAlpha(pixel) == 0)
                continue;
            // White is also the colour of the transparent palette entry, so an opaque white pixel
            // would be background showing up as paint.
            QVERIFY2(pixel != qRgb(255, 255, 255), "an opaque pixel is pure white");
            const std::array<int, 3> channels{qRed(pixel), qGreen(pixel), qBlue(pixel)};
            for (int other = 0; other < 3; ++other) {
                if (other != dominantChannel)
                    QVERIFY2(channels[dominantChannel] > channels[other],
                             qPrintable(QString("(%1, %2) is not a shade of the paint").arg(column).arg(row)));
            }
            colours.insert(pixel);
        }
    }
    // Counts distinct colours actually drawn, not palette entries: 101 for the blue car.
    QCOMPARE(colours.size(), shades);
}

void PicturePixelsTest::carLayout_data()
{
    addCarRows();
}

void PicturePixelsTest::carLayout()
{
    QFETCH(QString, resource);
    const QImage car = decodedResource(resource);

    for (const auto& section : carSections) {
        for (int row = section.firstRow; row <= section.lastRow; ++row) {
            for (int column = section.firstColumn; column <= section.lastColumn; ++column) {
                const QRgb pixel = car.pixel(column, row);
                // Asked before the glass check, which looks at colour only and would judge a hole
                // by its hidden colour.
                QVERIFY2(qAlpha(pixel) == 255, qPrintable(QString("%1 has a hole").arg(section.name)));
                QVERIFY2(looksLikeGlass(car, column, row) == section.glass,
                         qPrintable(QString("%1 at (%2, %3)").arg(section.name).arg(column).arg(row)));
            }
        }
    }
}

void PicturePixelsTest::carPaintAndShading_data()
{
    addCarRows();
}

void PicturePixelsTest::carPaintAndShading()
{
    QFETCH(QString, resource);
    QFETCH(QColor, body);
    QFETCH(QColor, window);
    const QImage car = decodedResource(resource);

    // Along the middle of the car, where the shading is flat, the paint and the glass show their own colours.
    const QColor bootPaint = meanColour(car, 4, 14, 18, 22);
    QVERIFY2(closeTo(bootPaint, body, 12), qPrintable(bootPaint.name()));
    const QColor rearGlass = meanColour(car, 16, 21, 18, 22);
    QVERIFY2(closeTo(rearGlass, window, 12), qPrintable(rearGlass.name()));

    // Darker along the upper side, lighter along the lower side.
    const double upperSide = meanPaintBrightness(car, 2, 72, 4, 9);
    const double middle = meanPaintBrightness(car, 2, 72, 17, 23);
    const double lowerSide = meanPaintBrightness(car, 2, 72, 31, 36);
    // Each step has to be at least a tenth. If the middle were 295, the upper side would have to
    // stay below 265.5 and the lower side above about 327.8.
    QVERIFY2(upperSide < 0.9 * middle && middle < 0.9 * lowerSide,
             qPrintable(QString("upper %1, middle %2, lower %3").arg(upperSide).arg(middle).arg(lowerSide)));

    // The bonnet carries a lighter patch.
    const double patch = meanPaintBrightness(car, 58, 64, 18, 24);
    // Taken over the same rows as the patch, so the shading across the car affects both means
    // alike.
    const double bonnetAround = meanPaintBrightness(car, 52, 55, 18, 24);
    QVERIFY2(patch > 1.1 * bonnetAround, qPrintable(QString("patch %1, bonnet %2").arg(patch).arg(bonnetAround)));
}

void PicturePixelsTest::bothCarsShareOneOutline_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("cars") << "";
    QTest::newRow("cars at scale 2") << "@2x";
}

void PicturePixelsTest::bothCarsShareOneOutline()
{
    QFETCH(QString, suffix);
    const QImage blue = decodedResource(":/assets/blue_car" + suffix + ".gif");
    const QImage red = decodedResource(":/assets/red_car" + suffix + ".gif");
    // Equal sizes keep the lookups in the red picture within range, as the loops run over the blue
    // one.
    QCOMPARE(blue.size(), red.size());
    for (int row = 0; row < blue.height(); ++row) {
        for (int column = 0; column < blue.width(); ++column)
            QCOMPARE(qAlpha(blue.pixel(column, row)), qAlpha(red.pixel(column, row)));
    }
}

void PicturePixelsTest::iconUsesOnlyYellowAndRed()
{
    const QImage icon = decodedResource(":/assets/race_window.ico");
    QCOMPARE(icon.size(), QSize(48, 48));
    QSet<QRgb> colours;
    for (int row = 0; row < icon.height(); ++row) {
        for (int column = 0; column < icon.width(); ++column) {
            const QRgb pixel = icon.pixel(column, row);
            QVERIFY(qAlpha(pixel) == 0 || qAlpha(pixel) == 255);
            // The colour stored under a transparent pixel is never seen, so it is left out of the
            // set.
            if (qAlpha(pixel) == 255)
                colours.insert(pixel);
        }
    }
    // Equal sets mean that no other colour occurs and that both of these do.
    QCOMPARE(colours, (QSet<QRgb>{iconYellow, iconRed}));
}

void PicturePixelsTest::iconLettering_data()
{
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<int>("letters");
    QTest::newRow("title word") << 4 << 20 << 7;
    QTest::newRow("ZARI") << 24 << 43 << 4;
}

void PicturePixelsTest::iconLettering()
{
    QFETCH(int, firstRow);
    QFETCH(int, lastRow);
    QFETCH(int, letters);
    const QImage icon = decodedResource(":/assets/race_window.ico");

    // Everything opaque near this row of lettering lies in its rows and in columns 5-45.
    QRect opaqueBounds;
    std::array<bool, 48> yellowInColumn{};
    // The margin of three rows shows that nothing sticks out, yet stays clear of the other line:
    // the title scans rows 1 to 23, while the lower word starts at 24 and its scan begins at 21,
    // below the title's last row.
    for (int row = firstRow - 3; row <= lastRow + 3; ++row) {
        for (int column = 0; column < icon.width(); ++column) {
            const QRgb pixel = icon.pixel(column, row);
            if (qAlpha(pixel) == 0)
                continue;
            opaqueBounds |= QRect(column, row, 1, 1);
            // Only yellow marks a column, so a red sparkle between two letters does not join them
            // into one run.
            if (pixel == iconYellow)
                yellowInColumn[static_cast<std::size_t>(column)] = true;
        }
    }
    QCOMPARE(opaqueBounds, QRect(QPoint(5, firstRow), QPoint(45, lastRow)));

    // The letters stand apart: each is one run of columns holding yellow.
    int runs = 0;
    for (std::size_t column = 0; column < yellowInColumn.size(); ++column) {
        // Counts the start of each run: yellow in columns 5 to 9 and 11 to 15 gives two. Testing
        // for column 0 first avoids looking up the column before it, where the unsigned index
        // would wrap round.
        if (yellowInColumn[column] && (column == 0 || !yellowInColumn[column - 1]))
            ++runs;
    }
    QCOMPARE(runs, letters);
}

void PicturePixelsTest::iconSparklesArePluses()
{
    const QImage icon = decodedResource(":/assets/race_window.ico");
    // The range check lets the plus test probe neighbours of pixels at the icon's edge; anything
    // outside counts as not red.
    auto isRed = [&icon](int column, int row) {
        return column >= 0 && row >= 0 && column < icon.width() && row < icon.height()
               && icon.pixel(column, row) == iconRed;
    };
    auto isPlusCentre = [&isRed](int column, int row) {
        return isRed(column, row) && isRed(column - 1, row) && isRed(column + 1, row) && isRed(column, row - 1)
               && isRed(column, row + 1);
    };
    int upperSparkles = 0;
    int lowerSparkles = 0;
    for (int row = 0; row < icon.height(); ++row) {
        for (int column = 0; column < icon.width(); ++column) {
            // Row 20 is the last row of the title word, so the centre's row decides which word the
            // sparkle is counted with.
            if (isPlusCentre(column, row))
                ++(row <= 20 ? upperSparkles : lowerSparkles);
            if (!isRed(column, row))
                continue;
            // A red pixel is either a centre or one of the four arms, in which case the centre is
            // a direct neighbour. Larger or touching red shapes pass as long as each pixel belongs
            // to some full plus.
            const bool partOfPlus = isPlusCentre(column, row) || isPlusCentre(column - 1, row)
                                    || isPlusCentre(column + 1, row) || isPlusCentre(column, row - 1)
                                    || isPlusCentre(column, row + 1);
            QVERIFY2(partOfPlus,
                     qPrintable(QString("red pixel (%1, %2) is not part of a sparkle").arg(column).arg(row)));
        }
    }
    // With no red in the icon the loop would find nothing to reject, so at least one sparkle is
    // required in each part.
    QVERIFY(upperSparkles > 0);
    QVERIFY(lowerSparkles > 0);
}

QTEST_MAIN(PicturePixelsTest)
#include "picture_pixels_test.moc"
