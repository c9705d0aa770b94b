// The menu bar under the keyboard: it shows which title is selected whenever it holds the
// keyboard, F10 enters it, and Escape from a drop-down the mouse opened gives the keys back.
#include "game_fixture.h"

#include "game_texts.h"
#include "menu_driver.h"

#include "menus/main_menu.h"

#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <functional>

using testing_support::clickOnBar;
using testing_support::Game;
using testing_support::menuBarOf;
namespace texts = game_texts;

namespace {

// The bar's title "Файл" as the screen shows it now.
QImage fileTitleOnScreen(form_qt::QtWindow& window)
{
    // The action's rectangle is in the bar's own coordinates, so its corner is mapped to global
    // ones before the screen is grabbed there. Fixing the format lets two grabs be compared with
    // QCOMPARE on their pixels alone.
    QMenuBar* bar = menuBarOf(window);
    const QRect title = bar->actionGeometry(bar->actions().at(0));
    const QPoint origin = bar->mapToGlobal(title.topLeft());
    return window.screen()
        ->grabWindow(0, origin.x(), origin.y(), title.width(), title.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Null when no popup is open or the active one is not a QMenu, so the tests use it both as a
// yes-or-no check and as the target for keys.
QMenu* openDropDown()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

} // namespace

class MenuBarKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void theBarUnderTheKeyboardHighlightsFile_data();
    void theBarUnderTheKeyboardHighlightsFile();
    void f10AgainLeavesTheBar();
    void escapeFromADropDownOpenedWithTheMouseGivesTheKeysBack_data();
    void escapeFromADropDownOpenedWithTheMouseGivesTheKeysBack();
};

using Entry = std::function<void(Game& game)>;
// Test data travels through QVariant, which needs the function type registered as a meta-type.
Q_DECLARE_METATYPE(Entry)

void MenuBarKeyboardTest::theBarUnderTheKeyboardHighlightsFile_data()
{
    // Each row holds an action, not a value: the lambda runs later, inside the test, once that
    // row's own Game exists.
    QTest::addColumn<Entry>("enter");
    QTest::newRow("a tap of Alt") << Entry(
        [](Game& game) { QTest::keyClick(game.race().windowHandle(), Qt::Key_Alt); });
    QTest::newRow("F10") << Entry([](Game& game) { QTest::keyClick(game.race().windowHandle(), Qt::Key_F10); });
    QTest::newRow("Escape from a drop-down opened by keyboard") << Entry([](Game& game) {
        QTest::keyClick(game.race().windowHandle(), Qt::Key_Alt);
        QTest::keyClick(game.race().windowHandle(), Qt::Key_Down);
        Game::settle();
        // On failure QVERIFY returns from the lambda, so the next line is never handed a null
        // menu.
        QVERIFY(openDropDown());
        QTest::keyClick(openDropDown(), Qt::Key_Escape);
    });
}

void MenuBarKeyboardTest::theBarUnderTheKeyboardHighlightsFile()
{
    QFETCH(Entry, enter);
    Game game;
    Game::settle();
    // Taken before the bar is entered, as the unselected look that both later grabs are measured
    // against.
    const QImage plain = fileTitleOnScreen(game.race());
    enter(game);
    Game::settle();
    QMenuBar* bar = menuBarOf(game.race());
    QVERIFY(!openDropDown());
    QCOMPARE(QApplication::focusWidget(), bar);
    QVERIFY(bar->activeAction());
    QCOMPARE(bar->activeAction()->text(), QString(texts::fileMenu));
    // The active action can be right while the title is painted as usual; only the pixels tell
    // these apart.
    QVERIFY2(fileTitleOnScreen(game.race()) != plain, "\"Файл\" is selected but looks as it did");
    // Enter opens it from here, as the player sees it offered.
    QTest::keyClick(game.race().windowHandle(), Qt::Key_Return);
    Game::settle();
    QVERIFY(openDropDown());
    // Two Escapes, one for each level: the first closes the drop-down, the second goes to the bar
    // itself and makes it let go of the selection.
    QTest::keyClick(openDropDown(), Qt::Key_Escape);
    QTest::keyClick(bar, Qt::Key_Escape);
    Game::settle();
    QCOMPARE(fileTitleOnScreen(game.race()), plain);
}

void MenuBarKeyboardTest::f10AgainLeavesTheBar()
{
    Game game;
    Game::settle();
    const QImage plain = fileTitleOnScreen(game.race());
    QTest::keyClick(game.race().windowHandle(), Qt::Key_F10);
    // The state between the two presses goes unchecked here; the "F10" row of the previous test
    // covers what a single press does.
    QTest::keyClick(game.race().windowHandle(), Qt::Key_F10);
    Game::settle();
    QVERIFY(QApplication::focusWidget() != menuBarOf(game.race()));
    QVERIFY(!menuBarOf(game.race())->activeAction());
    QCOMPARE(fileTitleOnScreen(game.race()), plain);
}

void MenuBarKeyboardTest::escapeFromADropDownOpenedWithTheMouseGivesTheKeysBack_data()
{
    QTest::addColumn<int>("key");
    // Each of these keys would open the drop-down if the bar still had "Файл" selected.
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Down") << int(Qt::Key_Down);
}

void MenuBarKeyboardTest::escapeFromADropDownOpenedWithTheMouseGivesTheKeysBack()
{
    QFETCH(int, key);
    Game game;
    Game::settle();
    const QImage plain = fileTitleOnScreen(game.race());
    clickOnBar(game.race(), menus::fileMenu);
    Game::settle();
    QVERIFY(openDropDown());
    QTest::keyClick(openDropDown(), Qt::Key_Escape);
    Game::settle();
    QVERIFY(!openDropDown());
    // Unlike the keyboard route, where the same Escape leaves the focus on the bar.
    QVERIFY(QApplication::focusWidget() != menuBarOf(game.race()));
    QCOMPARE(fileTitleOnScreen(game.race()), plain);
    // The bar holds no keyboard: a key the bar would take opens nothing, and A counts.
    QTest::keyClick(game.race().windowHandle(), Qt::Key(key));
    Game::settle();
    QVERIFY(!openDropDown());
    // Had the bar kept the keyboard, the taps would not reach the race and the car would stay at
    // 240.
    game.tap(race_logic::Car::Blue, 2);
    QCOMPARE(game.blueLeft(), 340.f); // twips: two steps of 50 from 240
}

// Widgets need the QApplication this macro creates, and the class is declared in a source file, so
// its moc output is included below.
QTEST_MAIN(MenuBarKeyboardTest)
#include "menu_bar_keyboard_test.moc"
