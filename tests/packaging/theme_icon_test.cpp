// The installed theme icons: 48 px is the compiled-in race window icon pixel for pixel; every other size is its own
// drawing in the icon's colours.
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

namespace {

QString themeIcon(const QString& sizeFolder, const QString& extension)
{
    return QStringLiteral(GRAVLAN_THEME_ICONS "/%1/apps/" GRAVLAN_APP_ID ".%2").arg(sizeFolder, extension);
}

constexpr QRgb yellow = 0xffff48; // without alpha
constexpr QRgb red = 0xff2525;

} // namespace

class ThemeIconTest : public QObject {
    Q_OBJECT

private slots:
    void themeIconIsTheCompiledInIconPixelForPixel()
    {
        const QString path = themeIcon(QStringLiteral("48x48"), QStringLiteral("png"));
        const QImage themeIcon(path);
        const QImage compiledIn(QStringLiteral(":/assets/race_window.ico"));
        QVERIFY2(!themeIcon.isNull(), qPrintable(path + " cannot be read"));
        QVERIFY(!compiledIn.isNull());
        QCOMPARE(themeIcon.size(), QSize(48, 48));
        QCOMPARE(themeIcon.size(), compiledIn.size());
        QVERIFY2(themeIcon.hasAlphaChannel(), "the icon's transparency mask is lost");

        // Unpremultiplied, so that a transparent pixel's colour counts as well.
        const QImage theme = themeIcon.convertToFormat(QImage::Format_ARGB32);
        const QImage icon = compiledIn.convertToFormat(QImage::Format_ARGB32);
        for (int row = 0; row < icon.height(); ++row)
            for (int column = 0; column < icon.width(); ++column)
                if (theme.pixel(column, row) != icon.pixel(column, row))
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is #%3, the compiled-in icon's #%4")
                                         .arg(column)
                                         .arg(row)
                                         .arg(theme.pixel(column, row), 8, 16, QLatin1Char('0'))
                                         .arg(icon.pixel(column, row), 8, 16, QLatin1Char('0'))));
    }

    void otherSizesAreDrawnInTheIconsColours_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("smoothEdges"); // the pen-drawn sizes; the small marks are whole pixels
        for (int size : {16, 24, 32})
            QTest::addRow("%d px", size) << size << false;
        for (int size : {64, 128, 256})
            QTest::addRow("%d px", size) << size << true;
    }

    // Drawn at its size, not scaled from another: only the yellow and the red ever appear, where
    // a scaled picture would blend them into each other and into the background.
    void otherSizesAreDrawnInTheIconsColours()
    {
        QFETCH(int, size);
        QFETCH(bool, smoothEdges);
        const QString folder = QStringLiteral("%1x%1").arg(size);
        const QImage icon = QImage(themeIcon(folder, QStringLiteral("png"))).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(icon.size(), QSize(size, size));
        QSet<QRgb> colours;
        int partlyCovered = 0;
        for (int row = 0; row < size; ++row) {
            for (int column = 0; column < size; ++column) {
                const QRgb pixel = icon.pixel(column, row);
                if (qAlpha(pixel) == 0)
                    continue;
                colours.insert(pixel & 0xffffff);
                if (qAlpha(pixel) < 255)
                    ++partlyCovered;
            }
        }
        QCOMPARE(colours, (QSet<QRgb>{yellow, red}));
        QCOMPARE(partlyCovered > 0, smoothEdges);
    }

    void scalableIconIsOnTheIconsGrid()
    {
        QFile file(themeIcon(QStringLiteral("scalable"), QStringLiteral("svg")));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QXmlStreamReader svg(&file);
        QVERIFY(svg.readNextStartElement());
        QCOMPARE(svg.name(), QStringLiteral("svg"));
        QCOMPARE(svg.attributes().value(QStringLiteral("viewBox")), QStringLiteral("0 0 48 48"));
        int strokes = 0;
        while (!svg.atEnd())
            if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == QStringLiteral("path"))
                ++strokes;
        QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
        QVERIFY(strokes > 11); // at least one stroke for each of the eleven letters
    }
};

QTEST_GUILESS_MAIN(ThemeIconTest)
#include "theme_icon_test.moc"
