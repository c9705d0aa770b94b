// The windows on a desktop that lacks PT Sans: one line says so, and every label and the
// button still show their whole text in the fallback family, at most at the layout's size.
#include "game_fixture.h"
#include "race/race_window.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryFile>
#include <QTest>

#include <unistd.h>

using testing_support::Game;

namespace {

// Standard error written to a file while the game starts, and read back.
class CapturedErrors {
public:
    CapturedErrors() : m_saved(dup(STDERR_FILENO))
    {
        m_file.open();
        fflush(stderr);
        dup2(m_file.handle(), STDERR_FILENO);
    }
    QString release()
    {
        fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_file.seek(0);
        return QString::fromUtf8(m_file.readAll());
    }

private:
    QTemporaryFile m_file;
    int m_saved;
};

} // namespace

class FallbackFontTest : public QObject {
    Q_OBJECT

private slots:
    void saysOnceWhichFamilyIsMissing();
    void textsShowWholeInTheFallbackFamily_data();
    void textsShowWholeInTheFallbackFamily();
};

// The first window of the run says it; later ones say nothing more.
void FallbackFontTest::saysOnceWhichFamilyIsMissing()
{
    CapturedErrors errors;
    Game game;
    game.rules();
    const auto another = game.toolkit().makeWindow(race::raceWindowLayout());
    QCOMPARE(errors.release(),
             QStringLiteral("gravlan-zari: the font family \"PT Sans\" is missing (Debian's fonts-paratype); the "
                            "labels are drawn in another family and may be cut\n"));
}

void FallbackFontTest::textsShowWholeInTheFallbackFamily_data()
{
    QTest::addColumn<bool>("raceWindow");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("layoutPixelSize"); // the size the layout asks for

    QTest::newRow("race: start") << true << "Label1" << 27;
    QTest::newRow("race: finish, DejaVu's ФИНИШ is 114 px for a 105 px box") << true << "Label2" << 24;
    QTest::newRow("rules: title") << false << "Label1" << 19;
    QTest::newRow("rules: controls") << false << "Label2" << 12;
    QTest::newRow("rules: rules") << false << "Label3" << 12;
    QTest::newRow("rules: return button") << false << "Command1" << 12;
}

void FallbackFontTest::textsShowWholeInTheFallbackFamily()
{
    QFETCH(bool, raceWindow);
    QFETCH(QString, control);
    QFETCH(int, layoutPixelSize);

    Game game;
    QWidget* widget = (raceWindow ? game.race() : game.rules()).control(control.toStdString());
    QVERIFY(widget);
    const QFontInfo used(widget->font());
    QVERIFY2(used.family().startsWith(QLatin1String("DejaVu")), qPrintable(used.family()));
    QVERIFY2(used.pixelSize() <= layoutPixelSize, qPrintable(QString::number(used.pixelSize())));
    const QFontMetrics metrics(widget->font());
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        const int captionWidth = metrics.horizontalAdvance(button->text());
        QVERIFY2(captionWidth + 2 * margin <= button->width(),
                 qPrintable(QStringLiteral("%1 + 2 × %2 > %3").arg(captionWidth).arg(margin).arg(button->width())));
        return;
    }
    auto* label = qobject_cast<QLabel*>(widget);
    QVERIFY(label);
    // Wrapped as the label wraps it, the text ends inside the box; no word is cut at its right.
    const QRect box = label->contentsRect();
    const QRect needed = metrics.boundingRect(QRect(0, 0, box.width(), 100000), Qt::TextWordWrap, label->text());
    QVERIFY2(needed.width() <= box.width() && needed.height() <= box.height(),
             qPrintable(QStringLiteral("%1: %2x%3 in a %4x%5 box")
                            .arg(label->text())
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(box.width())
                            .arg(box.height())));
    for (const QString& word : label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QRect ink = metrics.tightBoundingRect(word);
        QVERIFY2(metrics.horizontalAdvance(word) <= box.width() && ink.right() < box.width(), qPrintable(word));
    }
}

QTEST_MAIN(FallbackFontTest)
#include "fallback_font_test.moc"
