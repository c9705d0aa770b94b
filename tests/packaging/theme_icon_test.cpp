// The installed theme icon against the compiled-in race window icon: same size, same pixels, same mask.
#include <QImage>
#include <QTest>

class ThemeIconTest : public QObject {
    Q_OBJECT

private slots:
    void themeIconIsTheCompiledInIconPixelForPixel()
    {
        const QImage themeIcon(QStringLiteral(GRAVLAN_THEME_ICON));
        const QImage compiledIn(QStringLiteral(":/assets/race_window.ico"));
        QVERIFY2(!themeIcon.isNull(), GRAVLAN_THEME_ICON " cannot be read");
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
                                         .arg(column).arg(row)
                                         .arg(theme.pixel(column, row), 8, 16, QLatin1Char('0'))
                                         .arg(icon.pixel(column, row), 8, 16, QLatin1Char('0'))));
    }
};

QTEST_GUILESS_MAIN(ThemeIconTest)
#include "theme_icon_test.moc"
