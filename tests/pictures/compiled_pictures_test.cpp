// The pictures the game shows, compiled in as pixels at build time, against what Qt's image
// readers decode from the files themselves: the same image, pixel for pixel.
#include "assets/compiled_pictures.h"
#include "form/qt/pictures/qt_pictures.h"
#include "form/toolkit_error.h"

#include <QPixmap>
#include <QTest>

#include <cstring>

class CompiledPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void theGameShowsWhatTheReaderDecodes_data();
    void theGameShowsWhatTheReaderDecodes();
    void aPictureOfFewColoursIsPaintedFromItsCompiledInPixels_data();
    void aPictureOfFewColoursIsPaintedFromItsCompiledInPixels();
    void aPictureThatIsNotCompiledInIsReportedByName();
};

void CompiledPicturesTest::theGameShowsWhatTheReaderDecodes_data()
{
    QTest::addColumn<QString>("name");
    for (const QString& file : QStringLiteral(GRAVLAN_PICTURES).split(QLatin1Char(',')))
        QTest::newRow(qPrintable(file)) << file;
}

void CompiledPicturesTest::theGameShowsWhatTheReaderDecodes()
{
    QFETCH(QString, name);
    const QImage decoded(QStringLiteral(":/assets/") + name); // the file, read now with Qt's own reader
    QVERIFY(!decoded.isNull());
    // The game's own table, by the id the layouts give, as the Qt toolkit reads it: "@2x" files
    // are the twins of the picture of the same id.
    const QString id = name.section(QLatin1Char('.'), 0, 0);
    const bool twin = id.endsWith(QStringLiteral("@2x"));
    const form::CompiledPicture* compiled =
        form::findPicture(assets::compiledPictures(), (twin ? id.chopped(3) : id).toStdString());
    QVERIFY(compiled);
    QVERIFY(!twin || compiled->twin);
    QImage compiledIn = form_qt::imageOf(twin ? *compiled->twin : compiled->picture);
    if (twin)
        compiledIn.setDevicePixelRatio(2); // as the toolkit gives a twin to a screen of scale 2

    QCOMPARE(compiledIn.size(), decoded.size());
    QCOMPARE(compiledIn.devicePixelRatio(), decoded.devicePixelRatio());
    // A picture of few colours is held as bytes indexing them: read back in the reader's own
    // format, every pixel must be the one the reader decodes, transparent ones included.
    if (compiledIn.format() != decoded.format()) {
        QCOMPARE(compiledIn.format(), QImage::Format_Indexed8);
        QCOMPARE(compiledIn.hasAlphaChannel(), decoded.hasAlphaChannel());
        compiledIn = compiledIn.convertToFormat(decoded.format());
    }
    QCOMPARE(compiledIn.colorTable(), decoded.colorTable());
    const qsizetype rowBytes = qsizetype(decoded.width()) * decoded.depth() / 8;
    for (int row = 0; row < decoded.height(); ++row)
        if (std::memcmp(compiledIn.constScanLine(row), decoded.constScanLine(row), size_t(rowBytes)) != 0)
            QFAIL(qPrintable(QStringLiteral("row %1 differs").arg(row)));
    // What reaches the screen: the pixmap each one becomes.
    QCOMPARE(QPixmap::fromImage(compiledIn).toImage(), QPixmap::fromImage(decoded).toImage());
}

void CompiledPicturesTest::aPictureOfFewColoursIsPaintedFromItsCompiledInPixels_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("twin");
    for (const char* id : {"doroga", "red_car", "blue_car"}) {
        QTest::newRow(id) << QString::fromLatin1(id) << false;
        QTest::newRow(qPrintable(QString::fromLatin1(id) + QStringLiteral("@2x"))) << QString::fromLatin1(id) << true;
    }
}

// The road and the cars are nearly all of the program's pixels: read where the table holds
// them, never widened or premultiplied into a copy, so that a screen of scale 1 keeps no more of
// them than the table's own pages.
void CompiledPicturesTest::aPictureOfFewColoursIsPaintedFromItsCompiledInPixels()
{
    QFETCH(QString, id);
    QFETCH(bool, twin);
    const form::CompiledPicture* picture = form::findPicture(assets::compiledPictures(), id.toStdString());
    QVERIFY(picture && picture->twin);
    const form::PictureData& pixels = twin ? *picture->twin : picture->picture;
    QCOMPARE(pixels.format, form::PixelFormat::Indexed8);
    QImage image = form_qt::imageOf(pixels);
    if (twin)
        image.setDevicePixelRatio(2);
    const QImage painted = form_qt::paintedImage(image);
    QCOMPARE(painted.format(), QImage::Format_Indexed8);
    QCOMPARE(static_cast<const void*>(painted.constBits()), pixels.pixels);
}

void CompiledPicturesTest::aPictureThatIsNotCompiledInIsReportedByName()
{
    const form_qt::Pictures pictures(assets::compiledPictures(), {});
    try {
        pictures.picture("nowhere");
        QFAIL("a picture that is not compiled in was shown");
    } catch (const form::ToolkitError& error) {
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("картинка не читается: nowhere"));
    }
}

QTEST_MAIN(CompiledPicturesTest)
#include "compiled_pictures_test.moc"
