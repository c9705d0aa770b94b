// The race window's menu bar as a player meets it: what opens, what acts, what it ends.
#include "game_fixture.h"

#include "about_box_driver.h"
#include "game_texts.h"
#include "menu_driver.h"
#include "program_end.h"
#include "race_window_geometry.h"

#include "menus/main_menu.h"

#include "rules/rules_window.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QWindow>

using race_logic::Car;
using testing_support::chooseMenuItem;
using testing_support::clickOnBar;
using testing_support::Game;
using testing_support::menuBarOf;
using testing_support::onlyButtonOf;
using testing_support::withAboutBox;
namespace texts = game_texts;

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
    QCOMPARE(captions, (QStringList{texts::fileMenu, texts::helpItem}));
    QVERIFY(bar->actions().at(0)->menu());
    QVERIFY(!bar->actions().at(1)->menu()); // "Справка" acts at once
    QStringList items;
    for (QAction* action : bar->actions().at(0)->menu()->actions()) {
        QVERIFY(!action->isSeparator());
        items << action->text();
    }
    QCOMPARE(items, (QStringList{texts::aboutItem, texts::exitItem}));
    for (QAction* action : bar->findChildren<QAction*>()) {
        QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->text()));
        QVERIFY2(!action->text().contains(QLatin1Char('&')), qPrintable(action->text()));
        QVERIFY(action->isEnabled() && action->isVisible() && !action->isCheckable());
    }
    QCOMPARE(game.race().contextMenuPolicy(), Qt::DefaultContextMenu);
    QCOMPARE(game.race().clientArea()->size(), QSize(race_geometry::clientWidth, race_geometry::clientHeight));
    QCOMPARE(game.race().clientArea()->y(), bar->height());
}

void MainMenuTest::fileOpensItsDropDownAndLeavingItChangesNothing()
{
    Game game;
    game.tap(Car::Blue, 2);
    clickOnBar(game.race(), menus::fileMenu);
    Game::settle();
    auto* dropDown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(dropDown);
    QCOMPARE(dropDown->actions().size(), 2);
    // While it is open the keys are the drop-down's, also where the platform delivers them to
    // the window under it, as Wayland does.
    game.tap(Car::Blue, 2);
    QCOMPARE(game.blueLeft(), 340.f);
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
        const bool seen = withAboutBox([&] { QVERIFY(chooseMenuItem(game.race(), menus::aboutItem)); },
                                       [&](QDialog& box) {
                                           QCOMPARE(box.windowTitle(), QString(texts::aboutBoxTitle));
                                           // No text: the one label shows the style's information icon.
                                           const QList<QLabel*> labels = box.findChildren<QLabel*>();
                                           QCOMPARE(labels.size(), 1);
                                           QCOMPARE(labels.first()->text(), QString());
                                           const int iconSize =
                                               box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
                                           QCOMPARE(labels.first()->pixmap().toImage(),
                                                    box.style()
                                                        ->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, &box)
                                                        .pixmap(iconSize, iconSize)
                                                        .toImage());
                                           QPushButton* ok = onlyButtonOf(box); // no help button either
                                           QVERIFY(ok);
                                           QCOMPARE(ok->text(), QStringLiteral("OK"));
                                           QVERIFY(ok->isDefault());
                                           QTRY_COMPARE(QApplication::focusWidget(), ok);
                                           QCOMPARE(box.parentWidget(), &game.race());
                                           ok->click();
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
    game.tap(Car::Blue, 3);
    game.tap(Car::Red);
    const bool seen = withAboutBox([&] { QVERIFY(chooseMenuItem(game.race(), menus::aboutItem)); },
                                   [&](QDialog& box) {
                                       // Releases reach neither the race window nor the box's owner while it is open.
                                       Game::tap(game.race().windowHandle(), Qt::Key_A, testing_support::keycodeA);
                                       Game::tap(game.race().windowHandle(), Qt::Key_K, testing_support::keycodeK);
                                       Game::tap(box.windowHandle(), Qt::Key_K, testing_support::keycodeK);
                                       QCOMPARE(game.blueLeft(), 390.f);
                                       QCOMPARE(game.redLeft(), 290.f);
                                       // Nor can the menu be opened.
                                       clickOnBar(game.race(), menus::fileMenu);
                                       Game::settle();
                                       QVERIFY(!QApplication::activePopupWidget());
                                       switch (way) {
                                       case 0: QTest::mouseClick(onlyButtonOf(box), Qt::LeftButton); break;
                                       case 1: QTest::keyClick(box.windowHandle(), Qt::Key_Return); break;
                                       case 2: QTest::keyClick(box.windowHandle(), Qt::Key_Escape); break;
                                       case 3: box.close(); break;
                                       }
                                   });
    QVERIFY(seen);
    Game::settle();
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(game.blueLeft(), 390.f);
    QCOMPARE(game.redLeft(), 290.f);
    QVERIFY(game.race().isVisible());
    game.tap(Car::Blue);
    QCOMPARE(game.blueLeft(), 440.f);
}

void MainMenuTest::theKeyboardReachesEveryItem()
{
    Game game;
    QWindow* window = game.race().windowHandle();
    // A tap of Alt puts the bar under the keyboard; Enter opens "Файл", Enter again chooses its first item.
    const bool aboutSeen = withAboutBox(
        [&] {
            QTest::keyClick(window, Qt::Key_Alt);
            QCOMPARE(menuBarOf(game.race())->activeAction()->text(), QString(texts::fileMenu));
            QTest::keyClick(window, Qt::Key_Return);
            Game::settle();
            auto* dropDown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(dropDown);
            QTest::keyClick(dropDown, Qt::Key_Return);
        },
        [&](QDialog& box) { QTest::keyClick(box.windowHandle(), Qt::Key_Escape); });
    QVERIFY(aboutSeen);
    Game::settle();
    // Alt, Right, Enter: "Справка" acts at once.
    QTest::keyClick(window, Qt::Key_Alt);
    QTest::keyClick(window, Qt::Key_Right);
    QCOMPARE(menuBarOf(game.race())->activeAction()->text(), QString(texts::helpItem));
    QTest::keyClick(window, Qt::Key_Return);
    Game::settle();
    QVERIFY(game.registry().hasRulesWindow());
    QVERIFY(game.rules().isVisible());
    QVERIFY(!game.race().isVisible());
    // And "Выход": Alt, Down opens "Файл", Down, Enter.
    QTest::mouseClick(game.rules().control(rules::returnButton), Qt::LeftButton);
    Game::settle();
    const int status = testing_support::runUntilTheProgramEnds([&] {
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
    game.tap(Car::Blue, blueReleases);
    if (rulesSeen) {
        QVERIFY(chooseMenuItem(game.race(), menus::helpItem));
        Game::settle();
        QVERIFY(game.registry().hasRulesWindow());
        QTest::mouseClick(game.rules().control(rules::returnButton), Qt::LeftButton);
        Game::settle();
    }
    const int status =
        testing_support::runUntilTheProgramEnds([&] { QVERIFY(chooseMenuItem(game.race(), menus::exitItem)); });
    QCOMPARE(status, 0);
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
}

QTEST_MAIN(MainMenuTest)
#include "main_menu_test.moc"
