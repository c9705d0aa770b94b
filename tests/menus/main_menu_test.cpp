// The race window's menu bar as a player meets it: what opens, what acts, what it ends.
#include "game_fixture.h"

#include <QAbstractButton>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

using testing_support::Game;

namespace {

QMenuBar* menuBarOf(form::FormWindow& window) { return qobject_cast<QMenuBar*>(window.menuWidget()); }

// Clicks a command on the bar, or opens a drop-down, as the mouse does: through the
// window, so a modal box in front of it blocks the click as it would a real one.
void clickOnBar(form::FormWindow& window, const QString& caption)
{
    QMenuBar* bar = menuBarOf(window);
    for (QAction* action : bar->actions())
        if (action->text() == caption) {
            const QPoint place = bar->mapTo(&window, bar->actionGeometry(action).center());
            QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, place);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no %1 on the bar").arg(caption)));
}

// Chooses "Файл" > item with the mouse.
void chooseFromFile(form::FormWindow& window, const QString& item)
{
    clickOnBar(window, QStringLiteral("Файл"));
    Game::settle();
    QMenu* dropDown = QApplication::activePopupWidget() ? qobject_cast<QMenu*>(QApplication::activePopupWidget()) : nullptr;
    QVERIFY(dropDown);
    for (QAction* action : dropDown->actions())
        if (action->text() == item) {
            QTest::mouseClick(dropDown, Qt::LeftButton, {}, dropDown->actionGeometry(action).center());
            return;
        }
    QFAIL("no such item in the drop-down");
}

// Runs `open`, and `inside` with the About box as soon as that is up. `inside` closes the
// box; should a failed check leave it open, it is closed here so the test goes on.
void withAboutBox(std::function<void()> open, std::function<void(QMessageBox&)> inside)
{
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll.stop();
            inside(*box);
            if (box->isVisible())
                box->done(0);
        }
    });
    poll.start(5);
    open();
}

// Runs `action` inside the application's own event loop and returns the loop's status.
int exitStatusOf(std::function<void()> action)
{
    QTimer::singleShot(0, action);
    QTimer stray; // ends a loop that the action failed to end, with another status
    stray.setSingleShot(true);
    QObject::connect(&stray, &QTimer::timeout, [] { QCoreApplication::exit(42); });
    stray.start(2000);
    const int status = QCoreApplication::exec();
    stray.stop();
    return status;
}

} // namespace

class MainMenuTest : public QObject {
    Q_OBJECT

private slots:
    void theBarHoldsFileAndHelpAboveAnUnchangedClientArea();
    void fileOpensItsDropDownAndLeavingItChangesNothing();
    void aboutShowsTheSameInformationBoxEveryTime();
    void aboutIsModalAndEveryWayOfClosingCountsAlike_data();
    void aboutIsModalAndEveryWayOfClosingCountsAlike();
    void theKeyboardReachesEveryItem();
    void aReleaseAfterATapOfAltStillMovesACar();
    void exitEndsTheProgramFromEveryState_data();
    void exitEndsTheProgramFromEveryState();
};

void MainMenuTest::theBarHoldsFileAndHelpAboveAnUnchangedClientArea()
{
    Game game;
    QMenuBar* bar = menuBarOf(game.race());
    QVERIFY(bar);
    QVERIFY(!bar->isNativeMenuBar());
    QStringList captions;
    for (QAction* action : bar->actions())
        captions << action->text();
    QCOMPARE(captions, (QStringList{"Файл", "Справка"}));
    QVERIFY(bar->actions().at(0)->menu());
    QVERIFY(!bar->actions().at(1)->menu()); // "Справка" acts at once
    QStringList items;
    for (QAction* action : bar->actions().at(0)->menu()->actions()) {
        QVERIFY(!action->isSeparator());
        items << action->text();
    }
    QCOMPARE(items, (QStringList{"О программе", "Выход"}));
    for (QAction* action : bar->findChildren<QAction*>()) {
        QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->text()));
        QVERIFY2(!action->text().contains(QLatin1Char('&')), qPrintable(action->text()));
        QVERIFY(action->isEnabled() && action->isVisible() && !action->isCheckable());
    }
    QCOMPARE(game.race().contextMenuPolicy(), Qt::DefaultContextMenu);
    QCOMPARE(game.race().clientArea()->size(), QSize(651, 237));
    QCOMPARE(game.race().clientArea()->y(), bar->height());
}

void MainMenuTest::fileOpensItsDropDownAndLeavingItChangesNothing()
{
    Game game;
    game.tapA(2);
    clickOnBar(game.race(), QStringLiteral("Файл"));
    Game::settle();
    auto* dropDown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(dropDown);
    QCOMPARE(dropDown->actions().size(), 2);
    QTest::keyClick(dropDown, Qt::Key_Escape);
    QTest::keyClick(menuBarOf(game.race()), Qt::Key_Escape);
    Game::settle();
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(game.race().isVisible());
    QVERIFY(!game.registry().hasRulesWindow());
    QCOMPARE(game.blueLeft(), 340.f);
}

void MainMenuTest::aboutShowsTheSameInformationBoxEveryTime()
{
    Game game;
    for (int opening = 0; opening < 3; ++opening) {
        bool seen = false;
        withAboutBox([&] { chooseFromFile(game.race(), QStringLiteral("О программе")); }, [&](QMessageBox& box) {
            seen = true;
            QCOMPARE(box.windowTitle(), QStringLiteral("О программе"));
            QCOMPARE(box.text(), QString());
            QCOMPARE(box.icon(), QMessageBox::Information);
            QCOMPARE(box.buttons().size(), 1);
            QCOMPARE(box.standardButton(box.buttons().first()), QMessageBox::Ok);
            QCOMPARE(box.defaultButton(), box.button(QMessageBox::Ok));
            QCOMPARE(box.findChildren<QPushButton*>().size(), 1); // no help button
            QCOMPARE(box.parentWidget(), &game.race());
            box.button(QMessageBox::Ok)->click();
        });
        QVERIFY(seen);
        QVERIFY(!QApplication::activeModalWidget());
    }
}

void MainMenuTest::aboutIsModalAndEveryWayOfClosingCountsAlike_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("OK clicked") << 0;
    QTest::newRow("Enter on the default button") << 1;
    QTest::newRow("Escape") << 2;
    QTest::newRow("title-bar close") << 3;
}

void MainMenuTest::aboutIsModalAndEveryWayOfClosingCountsAlike()
{
    QFETCH(int, way);
    Game game;
    game.tapA(3);
    game.tapK(1);
    withAboutBox([&] { chooseFromFile(game.race(), QStringLiteral("О программе")); }, [&](QMessageBox& box) {
        // Releases reach neither the race window nor the box's owner while it is open.
        Game::tap(game.race().windowHandle(), Qt::Key_A, testing_support::keycodeA);
        Game::tap(game.race().windowHandle(), Qt::Key_K, testing_support::keycodeK);
        Game::tap(box.windowHandle(), Qt::Key_K, testing_support::keycodeK);
        QCOMPARE(game.blueLeft(), 390.f);
        QCOMPARE(game.redLeft(), 290.f);
        // Nor can the menu be opened.
        clickOnBar(game.race(), QStringLiteral("Файл"));
        Game::settle();
        QVERIFY(!QApplication::activePopupWidget());
        switch (way) {
        case 0: box.button(QMessageBox::Ok)->click(); break;
        case 1: QTest::keyClick(box.windowHandle(), Qt::Key_Return); break;
        case 2: QTest::keyClick(box.windowHandle(), Qt::Key_Escape); break;
        case 3: box.close(); break;
        }
    });
    Game::settle();
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(game.blueLeft(), 390.f);
    QCOMPARE(game.redLeft(), 290.f);
    QVERIFY(game.race().isVisible());
    game.tapA();
    QCOMPARE(game.blueLeft(), 440.f);
}

void MainMenuTest::theKeyboardReachesEveryItem()
{
    Game game;
    QWindow* window = game.race().windowHandle();
    // A tap of Alt puts the bar under the keyboard; Enter opens "Файл", Enter again chooses its first item.
    bool aboutSeen = false;
    withAboutBox(
        [&] {
            QTest::keyClick(window, Qt::Key_Alt);
            QCOMPARE(menuBarOf(game.race())->activeAction()->text(), QStringLiteral("Файл"));
            QTest::keyClick(window, Qt::Key_Return);
            Game::settle();
            auto* dropDown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(dropDown);
            QTest::keyClick(dropDown, Qt::Key_Return);
        },
        [&](QMessageBox& box) {
            aboutSeen = true;
            QTest::keyClick(box.windowHandle(), Qt::Key_Escape);
        });
    QVERIFY(aboutSeen);
    Game::settle();
    // Alt, Right, Enter: "Справка" acts at once.
    QTest::keyClick(window, Qt::Key_Alt);
    QTest::keyClick(window, Qt::Key_Right);
    QCOMPARE(menuBarOf(game.race())->activeAction()->text(), QStringLiteral("Справка"));
    QTest::keyClick(window, Qt::Key_Return);
    Game::settle();
    QVERIFY(game.registry().hasRulesWindow());
    QVERIFY(game.registry().rulesWindow().isVisible());
    QVERIFY(!game.race().isVisible());
    // And "Выход": Alt, Down opens "Файл", Down, Enter.
    QTest::mouseClick(game.registry().rulesWindow().control("Command1"), Qt::LeftButton);
    Game::settle();
    const int status = exitStatusOf([&] {
        QTest::keyClick(game.race().windowHandle(), Qt::Key_Alt);
        QTest::keyClick(game.race().windowHandle(), Qt::Key_Down);
        Game::settle();
        auto* dropDown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(dropDown);
        QTest::keyClick(dropDown, Qt::Key_Down);
        QTest::keyClick(dropDown, Qt::Key_Return);
    });
    QCOMPARE(status, 0);
}

void MainMenuTest::aReleaseAfterATapOfAltStillMovesACar()
{
    // The tap leaves the bar holding the keyboard; the race window still hears the release.
    Game game;
    QTest::keyClick(game.race().windowHandle(), Qt::Key_Alt);
    Game::tap(game.race().windowHandle(), Qt::Key_A, testing_support::keycodeA, Qt::AltModifier);
    QCOMPARE(game.blueLeft(), 290.f);
}

void MainMenuTest::exitEndsTheProgramFromEveryState_data()
{
    QTest::addColumn<int>("blueReleases");
    QTest::addColumn<bool>("rulesSeen");
    QTest::newRow("at the start") << 0 << false;
    QTest::newRow("blue past the finish line") << 140 << false;
    QTest::newRow("blue out of sight") << 200 << false;
    QTest::newRow("a hidden rules window exists") << 5 << true;
}

void MainMenuTest::exitEndsTheProgramFromEveryState()
{
    QFETCH(int, blueReleases);
    QFETCH(bool, rulesSeen);
    Game game;
    game.tapA(blueReleases);
    if (rulesSeen) {
        clickOnBar(game.race(), QStringLiteral("Справка"));
        Game::settle();
        QVERIFY(game.registry().hasRulesWindow());
        QTest::mouseClick(game.registry().rulesWindow().control("Command1"), Qt::LeftButton);
        Game::settle();
    }
    const int status = exitStatusOf([&] { chooseFromFile(game.race(), QStringLiteral("Выход")); });
    QCOMPARE(status, 0);
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
}

QTEST_MAIN(MainMenuTest)
#include "main_menu_test.moc"
