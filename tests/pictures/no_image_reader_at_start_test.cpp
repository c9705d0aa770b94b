// The game's start reads no picture file: no image plugin is loaded by the time the race window
// is on screen, and the one icon Qt reads from a file, the menu bar's extension arrow, is still
// there once the bar is too narrow for its items.
#include "game_fixture.h"

#include <QFile>
#include <QMenuBar>
#include <QStyle>
#include <QTest>
#include <QToolButton>

namespace {

// The image plugins mapped into this process now.
QStringList loadedImagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(/proc/self/maps cannot be read)")};
    QStringList plugins;
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/")
            && !plugins.contains(QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1))))
            plugins << QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1));
    return plugins;
}

} // namespace

class NoImageReaderAtStartTest : public QObject {
    Q_OBJECT

private slots:
    void theRaceWindowIsShownWithoutAnImagePlugin();
};

void NoImageReaderAtStartTest::theRaceWindowIsShownWithoutAnImagePlugin()
{
#ifndef Q_OS_LINUX
    QSKIP("reads the process's own memory map");
#endif
    testing_support::Game game;
    QCOMPARE(loadedImagePlugins(), QStringList());

    // Too narrow for its items, the bar shows its extension button with the style's own arrow.
    auto* bar = game.race().findChild<QMenuBar*>(QStringLiteral("menuBar"));
    QVERIFY(bar);
    game.race().setMinimumWidth(0);
    game.race().resize(60, game.race().height());
    testing_support::Game::settle();
    auto* extension = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    QVERIFY(extension);
    QVERIFY(extension->isVisible());
    const QImage shown = extension->icon().pixmap(16).toImage();
    const QImage arrow =
        QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).toImage();
    QVERIFY(!shown.isNull());
    QCOMPARE(shown, arrow);
}

QTEST_MAIN(NoImageReaderAtStartTest)
#include "no_image_reader_at_start_test.moc"
