// The menu bar under the keyboard: it shows which title is selected whenever it holds the
// keyboard, F10 opens "Файл" and F10 again leaves the bar, Escape from a drop-down the mouse
// opened gives the keys back, and however the bar is left, the focus goes back to the race.
#include "game_fixture.h"

#include "about_box_driver.h"
#include "game_texts.h"
#include "menu_driver.h"

#include "menus/main_menu.h"

#include <QMenu>
#include <QMenuBar>
#include <QDialog>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <functional>

using testing_support::clickOnBar;
using testing_support::Game;
using testing_support::menuBarOf;
using testing_support::withAboutBox;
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
    void f10OpensFileWithDownToItsFirstItem();
    void f10AgainLeavesTheBar_data();
    void f10AgainLeavesTheBar();
    void howeverTheBarIsLeftTheFocusGoesBackToTheRace_data();
    void howeverTheBarIsLeftTheFocusGoesBackToTheRace();
    void escapeFromADropDownOpenedWithTheMouseGivesTheKeysBack_data();
    void escapeFromADropDownOpenedWithTheMouseGivesTheKeysBack();
};

using Entry = std::function<void(Game& game)>;
// Test data travels through QVariant, which needs the function type registered as a meta-type.
Q_DECLARE_METATYPE(Entry)

void MenuBarKeyboardTest::theBarUnderTheKeyboardHighlightsFile_data()
{
    QTest::addColumn<Entry>("enter");
    QTest::newRow("a tap of Alt") << Entry(
        [](Game& game) { QTest::keyClick(game.race().windowHandle(), Qt::Key_Alt); });
    QTest::newRow("Escape from the drop-down F10 opened") << Entry([](Game& game) {
        QTest::keyClick(game.race().windowHandle(), Qt::Key_F10);
        Game::settle();
        QVERIFY(openDropDown());
        QTest::keyClick(openDropDown(), Qt::Key_Escape);
    });
    QTest::newRow("Escape from a drop-down opened by keyboard") << Entry([](Game& game) {
        QTest::keyClick(game.race().windowHandle(), Qt::Key_Alt);
        QTest::keyClick(game.race().windowHandle(), Qt::Key_Down);
        Game::settle();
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

// As GNOME's programs do: F10 opens the first drop-down, and Down goes to its first item.
void MenuBarKeyboardTest::f10OpensFileWithDownToItsFirstItem()
{
    Game game;
    Game::settle();
    QTest::keyClick(game.race().windowHandle(), Qt::Key_F10);
    Game::settle();
    QMenuBar* bar = menuBarOf(game.race());
    QVERIFY(openDropDown());
    QCOMPARE(openDropDown(), bar->actions().at(0)->menu());
    QCOMPARE(bar->activeAction()->text(), QString(texts::fileMenu));
    QTest::keyClick(openDropDown(), Qt::Key_Down);
    QVERIFY(openDropDown()->activeAction());
    QCOMPARE(openDropDown()->activeAction()->text(), QString(texts::aboutItem));
}

void MenuBarKeyboardTest::f10AgainLeavesTheBar_data()
{
    QTest::addColumn<Entry>("enter");
    QTest::addColumn<bool>("inTheDropDown"); // where the second F10 goes: the open drop-down, or the window
    QTest::newRow("the drop-down F10 opened")
        << Entry([](Game& game) { QTest::keyClick(game.race().windowHandle(), Qt::Key_F10); }) << true;
    QTest::newRow("a title highlighted by a tap of Alt")
        << Entry([](Game& game) { QTest::keyClick(game.race().windowHandle(), Qt::Key_Alt); }) << false;
}

void MenuBarKeyboardTest::f10AgainLeavesTheBar()
{
    QFETCH(Entry, enter);
    QFETCH(bool, inTheDropDown);
    Game game;
    Game::settle();
    const QImage plain = fileTitleOnScreen(game.race());
    enter(game);
    Game::settle();
    QCOMPARE(bool(openDropDown()), inTheDropDown);
    if (inTheDropDown)
        QTest::keyClick(openDropDown(), Qt::Key_F10);
    else
        QTest::keyClick(game.race().windowHandle(), Qt::Key_F10);
    Game::settle();
    QVERIFY(!openDropDown());
    QVERIFY(!menuBarOf(game.race())->activeAction());
    QCOMPARE(QApplication::focusWidget(), game.race().clientArea());
    QCOMPARE(fileTitleOnScreen(game.race()), plain);
}

void MenuBarKeyboardTest::howeverTheBarIsLeftTheFocusGoesBackToTheRace_data()
{
    QTest::addColumn<Entry>("leave"); // leaves the bar, having entered it
    QTest::newRow("Escape") << Entry([](Game& game) {
        QTest::keyClick(game.race().windowHandle(), Qt::Key_Alt);
        QTest::keyClick(game.race().windowHandle(), Qt::Key_Escape);
    });
    // "О программе" chosen by keyboard: Alt, Down opens "Файл" on it, Enter takes it.
    const auto aboutChosen = [](Game& game, Qt::Key closing) {
        QVERIFY(withAboutBox(
            [&] {
                QTest::keyClick(game.race().windowHandle(), Qt::Key_Alt);
                QTest::keyClick(game.race().windowHandle(), Qt::Key_Down);
                Game::settle();
                QVERIFY(openDropDown());
                QTest::keyClick(openDropDown(), Qt::Key_Return);
            },
            [&](QDialog& box) { QTest::keyClick(box.windowHandle(), closing); }));
    };
    QTest::newRow("an item chosen") << Entry([=](Game& game) { aboutChosen(game, Qt::Key_Escape); });
    QTest::newRow("the About box closed with OK") << Entry([=](Game& game) { aboutChosen(game, Qt::Key_Return); });
    QTest::newRow("the rules window and back") << Entry([](Game& game) {
        QTest::keyClick(game.race().windowHandle(), Qt::Key_Alt);
        QTest::keyClick(game.race().windowHandle(), Qt::Key_Right);
        QTest::keyClick(game.race().windowHandle(), Qt::Key_Return);
        Game::settle();
        QVERIFY(game.rules().isVisible());
        QTest::keyClick(game.rules().windowHandle(), Qt::Key_Space);
    });
}

// The race stands for itself to a screen reader through the focus: it must come back to it
// whichever way the bar was left, and the bar must not keep it, or the next F10 is lost.
void MenuBarKeyboardTest::howeverTheBarIsLeftTheFocusGoesBackToTheRace()
{
    QFETCH(Entry, leave);
    Game game;
    Game::settle();
    QCOMPARE(QApplication::focusWidget(), game.race().clientArea());
    leave(game);
    Game::settle();
    QVERIFY(game.race().isVisible());
    QCOMPARE(QApplication::focusWidget(), game.race().clientArea());
    QTest::keyClick(game.race().windowHandle(), Qt::Key_F10);
    Game::settle();
    QVERIFY(openDropDown());
    QCOMPARE(menuBarOf(game.race())->activeAction()->text(), QString(texts::fileMenu));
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
