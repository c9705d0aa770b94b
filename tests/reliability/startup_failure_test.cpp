// A start-up that cannot build the race window: one line naming the picture, no window, a
// failed exit status.
#include "game_fixture.h"
#include "game_texts.h"

#include "shell/application.h"
#include "shell/window_wiring.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

// Counts every top-level widget that is shown or exposed while it is installed.
class ShownWindows : public QObject {
public:
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow() && (event->type() == QEvent::Show || event->type() == QEvent::Expose))
            ++count;
        return false;
    }
};

} // namespace

class StartupFailureTest : public QObject {
    Q_OBJECT

private slots:
    void aPictureThatWillNotDecodeStopsTheStart_data();
    void aPictureThatWillNotDecodeStopsTheStart();
};

void StartupFailureTest::aPictureThatWillNotDecodeStopsTheStart_data()
{
    QTest::addColumn<QString>("picture");
    for (const char* picture : {"doroga", "red_car", "blue_car", "race_window"})
        QTest::newRow(picture) << QString::fromLatin1(picture);
}

void StartupFailureTest::aPictureThatWillNotDecodeStopsTheStart()
{
    QFETCH(QString, picture);

    // The whole program: one line on stderr naming the picture, nothing else, status 1.
    QProcess program;
    // A login session has a runtime folder; without one Qt warns about it on stderr.
    QTemporaryDir runtimeFolder;
    QVERIFY(QFile::setPermissions(runtimeFolder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder.path());
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(BROKEN_PICTURE_START), {picture});
    QVERIFY(program.waitForFinished());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
             QString(game_texts::unreadablePictureLine) + picture + QLatin1Char('\n'));
    QVERIFY(program.readAllStandardOutput().isEmpty());

    // The same start-up in this process: no window shown, none left behind, the slot empty.
    {
        std::vector<std::string> errors;
        const auto toolkit =
            testing_support::makeTestToolkit(errors, testing_support::decoderRefusing(picture.toStdString()));
        const std::unique_ptr<shell::WindowRegistry> windows = shell::makeGameWindows(*toolkit);
        shell::WindowRegistry& registry = *windows;
        ShownWindows shown;
        QVERIFY(!shell::startRace(registry, *toolkit));
        QCoreApplication::processEvents();
        QCOMPARE(shown.count, 0);
        QVERIFY(!registry.hasRaceWindow());
        QVERIFY(!registry.hasRulesWindow());
        QCOMPARE(QApplication::topLevelWidgets().size(), 0);
    }
}

QTEST_MAIN(StartupFailureTest)
#include "startup_failure_test.moc"
