// The pictures the game shows, compiled in as pixels at build time, against what Qt's image
// readers decode from the files themselves: the same image, pixel for pixel.
#include "form/picture_control.h"
#include "form/runtime_error.h"

#include <QPixmap>
#include <QTest>

#include <cstring>

class CompiledPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void theGameShowsWhatTheReaderDecodes_data();
    void theGameShowsWhatTheReaderDecodes();
    void aPictureThatIsNotCompiledInIsReportedByName();
};

void CompiledPicturesTest::theGameShowsWhatTheReaderDecodes_data()
{
    QTest::addColumn<QString>("name");
    for (const QString& file : QStringLiteral(GRAVLAN_PICTURES).split(QLatin1Char(',')))
        QTest::newRow(qPrintable(file)) << QStringLiteral(":/assets/") + file;
}

void CompiledPicturesTest::theGameShowsWhatTheReaderDecodes()
{
    QFETCH(QString, name);
    const QImage decoded(name); // the file, read now with Qt's own reader
    QVERIFY(!decoded.isNull());
    // The game's own decoder, as the windows call it.
    const QImage compiledIn = form::decodePicture(name.toStdString());

    QCOMPARE(compiledIn.size(), decoded.size());
    QCOMPARE(compiledIn.format(), decoded.format());
    QCOMPARE(compiledIn.devicePixelRatio(), decoded.devicePixelRatio());
    QCOMPARE(compiledIn.colorTable(), decoded.colorTable());
    const qsizetype rowBytes = qsizetype(decoded.width()) * decoded.depth() / 8;
    for (int row = 0; row < decoded.height(); ++row)
        if (std::memcmp(compiledIn.constScanLine(row), decoded.constScanLine(row), size_t(rowBytes)) != 0)
            QFAIL(qPrintable(QStringLiteral("row %1 differs").arg(row)));
    // What reaches the screen: the pixmap each one becomes.
    QCOMPARE(QPixmap::fromImage(compiledIn).toImage(), QPixmap::fromImage(decoded).toImage());
}

void CompiledPicturesTest::aPictureThatIsNotCompiledInIsReportedByName()
{
    try {
        form::decodePicture(":/assets/nowhere.gif");
        QFAIL("a picture that is not compiled in was shown");
    } catch (const form::RuntimeError& error) {
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("картинка не читается: :/assets/nowhere.gif"));
    }
}

QTEST_MAIN(CompiledPicturesTest)
#include "compiled_pictures_test.moc"
