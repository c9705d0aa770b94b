// The rules window and the swap between it and the race, as a player meets them.
#include "game_fixture.h"

#include "game_texts.h"
#include "menu_driver.h"

#include "menus/main_menu.h"
#include "rules/rules_window.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QWindow>

using race_logic::Car;
using testing_support::Game;
namespace texts = game_texts;

namespace {

// Picks the help item from the race window's menu, so the race window has to be the one shown. A
// failed QVERIFY leaves only this helper, and the calling test goes on.
void chooseHelp(Game& game)
{
    QVERIFY(testing_support::chooseMenuItem(game.race(), menus::helpItem));
    // Lets the swap of the two windows finish before the caller looks at either.
    Game::settle();
}

// Call chooseHelp() first, as there is no rules window before it. The result is null if the
// control is not a push button.
QPushButton* returnButton(Game& game)
{
    return qobject_cast<QPushButton*>(game.rules().control(rules::returnButton));
}

void clickReturn(Game& game)
{
    // With no position given, the click lands in the middle of the button.
    QTest::mouseClick(returnButton(game), Qt::LeftButton);
    Game::settle();
}

// Hidden windows are listed too, which lets a test count the windows that exist and not only those
// on screen. The cast leaves out other top-level widgets.
QList<form_qt::QtWindow*> gameWindows()
{
    QList<form_qt::QtWindow*> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* gameWindow = dynamic_cast<form_qt::QtWindow*>(window))
            windows << gameWindow;
    return windows;
}

// isVisible() adds 0 or 1 for each window; during the swaps the sum has to stay at 1.
int visibleGameWindows()
{
    int visible = 0;
    for (form_qt::QtWindow* window : gameWindows())
        visible += window->isVisible();
    return visible;
}

} // namespace

class RulesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void helpSwapsInTheRulesWindowCentredWithTheButtonFocused();
    void swappingAnyNumberOfTimesKeepsOneOfEachWindowAndTheCars();
    void keysMoveNothingWhileTheRulesAreShown();
    void afterTheReturnTheNextReleaseMovesACar();
    void theRulesWindowKeepsThePlaceTheUserGaveIt();
    void textsShowWholeInTheirBoxes();
    void framesSetTheirCaptionsIntoTheTopBorder();
    void theButtonHoldsTheFocusAndTheKeyboardPressesIt_data();
    void theButtonHoldsTheFocusAndTheKeyboardPressesIt();
    void closingTheRulesWindowReturnsToTheRace();
    void resizingTheRulesWindowMovesNoControl();
};

void RulesWindowTest::helpSwapsInTheRulesWindowCentredWithTheButtonFocused()
{
    Game game;
    QVERIFY(!game.registry().hasRulesWindow());
    chooseHelp(game);
    // The first choice of the help item is what makes the rules window.
    QVERIFY(game.registry().hasRulesWindow());
    form_qt::QtWindow& rules = game.rules();
    QVERIFY(!game.race().isVisible());
    QVERIFY(rules.isVisible());
    QCOMPARE(rules.windowTitle(), QString(texts::rulesWindowTitle));
    // menuWidget() only looks for a menu bar. QMainWindow's menuBar() would create an empty one
    // when asked and spoil the check.
    QVERIFY(!rules.menuWidget());
    QCOMPARE(rules.clientArea()->size(), QSize(432, 308));
    const QRect screen = rules.screen()->availableGeometry();
    const QRect frame = rules.frameGeometry();
    QCOMPARE(frame.left() - screen.left(), (screen.width() - frame.width()) / 2);
    QCOMPARE(frame.top() - screen.top(), (screen.height() - frame.height()) / 2);
    QCOMPARE(QGuiApplication::focusWindow(), rules.windowHandle());
    // The button has the focus from the start, so the keyboard can press it without a click or a
    // Tab first.
    QCOMPARE(QApplication::focusWidget(), returnButton(game));
}

void RulesWindowTest::swappingAnyNumberOfTimesKeepsOneOfEachWindowAndTheCars()
{
    Game game;
    // Different counts for the two cars, so a mix-up during the swaps would be noticed.
    game.tap(Car::Blue, 7);
    game.tap(Car::Red, 3);
    chooseHelp(game);
    form_qt::QtWindow* rules = &game.rules();
    const QPoint racePlace = game.race().pos();
    // Each round begins and ends with the rules shown. That is why the help item is chosen once
    // before the loop and the button clicked once more after it.
    for (int swap = 0; swap < 20; ++swap) {
        QCOMPARE(visibleGameWindows(), 1);
        clickReturn(game);
        QCOMPARE(visibleGameWindows(), 1);
        QVERIFY(game.race().isVisible());
        QCOMPARE(game.race().pos(), racePlace);
        chooseHelp(game);
        // The same address each time: the window is shown again, not made anew.
        QCOMPARE(&game.rules(), rules);
    }
    clickReturn(game);
    // Counts hidden windows as well, so a spare one left behind by any of the swaps would make
    // this more than 2.
    QCOMPARE(gameWindows().size(), 2);
    // 240 + 7 * 50 = 590 and 240 + 3 * 50 = 390.
    QCOMPARE(game.blueLeft(), 590.f);
    QCOMPARE(game.redLeft(), 390.f);
}

void RulesWindowTest::keysMoveNothingWhileTheRulesAreShown()
{
    Game game;
    game.tap(Car::Blue);
    chooseHelp(game);
    // Neither the rules window nor the hidden race window moves a car.
    Game::tap(game.rules().windowHandle(), Qt::Key_A, testing_support::keycodeA);
    Game::tap(game.rules().windowHandle(), Qt::Key_K, testing_support::keycodeK);
    // This one is sent straight to the hidden window, whatever has the focus, so being out of
    // focus is not what stops it.
    Game::tap(game.race().windowHandle(), Qt::Key_K, testing_support::keycodeK);
    QCOMPARE(game.blueLeft(), 290.f);
    QCOMPARE(game.redLeft(), 240.f);
    // The same values are checked again after the return, in case the releases were only put off
    // until the race came back.
    clickReturn(game);
    QCOMPARE(game.blueLeft(), 290.f);
    QCOMPARE(game.redLeft(), 240.f);
}

void RulesWindowTest::afterTheReturnTheNextReleaseMovesACar()
{
    Game game;
    chooseHelp(game);
    clickReturn(game);
    // The race window takes the focus back by itself, and the release below relies on that.
    QCOMPARE(QGuiApplication::focusWindow(), game.race().windowHandle());
    // The key goes wherever the keyboard goes now: no click into the race window first.
    Game::tap(QGuiApplication::focusWindow(), Qt::Key_K, testing_support::keycodeK);
    QCOMPARE(game.redLeft(), 290.f);
}

void RulesWindowTest::theRulesWindowKeepsThePlaceTheUserGaveIt()
{
    Game game;
    chooseHelp(game);
    form_qt::QtWindow& rules = game.rules();
    // Moved on both axes, so a window centred again on its next showing would differ in x and in
    // y.
    const QPoint moved = rules.pos() + QPoint(-37, 21);
    rules.move(moved);
    Game::settle();
    // Hides the window and shows it again; the place has to outlast both.
    clickReturn(game);
    chooseHelp(game);
    QCOMPARE(rules.pos(), moved);
}

void RulesWindowTest::textsShowWholeInTheirBoxes()
{
    Game game;
    chooseHelp(game);
    form_qt::QtWindow& rules = game.rules();
    struct Text {
        const char* name;
        QString text;
    };
    const Text labels[] = {
        {"Label1", texts::rulesHeading},
        {"Label2", texts::controlsText},
        {"Label3", texts::rulesText},
    };
    for (const Text& expected : labels) {
        auto* label = qobject_cast<QLabel*>(rules.control(expected.name));
        QVERIFY(label);
        QCOMPARE(label->text(), expected.text);
        // Wrapped at word boundaries inside the box, nothing cut off at its foot.
        const QRect needed = QFontMetrics(label->font())
                                 .boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, label->text());
        // The text is wrapped to the label's width in a box of ample height, which gives the
        // height it really needs. The width is checked too because a single word longer than the
        // line cannot be wrapped and would stick out at the side.
        QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
                 qPrintable(QStringLiteral("%1 needs %2x%3 in %4x%5")
                                .arg(expected.name)
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(label->width())
                                .arg(label->height())));
    }
    QCOMPARE(QFontInfo(rules.control("Label1")->font()).pixelSize(), 19);
    QVERIFY(QFontInfo(rules.control("Label1")->font()).bold());
    for (const char* name : {"Frame1", "Frame2"}) {
        auto* frame = qobject_cast<QGroupBox*>(rules.control(name));
        QVERIFY(frame);
        // Leaves 8 px at either end of the frame, so that some of the border line still shows
        // beside the caption.
        QVERIFY(QFontMetrics(frame->font()).horizontalAdvance(frame->title()) < frame->width() - 16);
    }
    QCOMPARE(qobject_cast<QGroupBox*>(rules.control("Frame1"))->title(), QString(texts::controlsFrame));
    QCOMPARE(qobject_cast<QGroupBox*>(rules.control("Frame2"))->title(), QString(texts::rulesFrame));
    // Each text belongs to its frame, so its position counts from the frame's corner and it moves
    // and hides with the frame.
    QCOMPARE(rules.control("Label2")->parentWidget(), rules.control("Frame1"));
    QCOMPARE(rules.control("Label3")->parentWidget(), rules.control("Frame2"));
    QPushButton* button = returnButton(game);
    QCOMPARE(button->text(), QString(texts::returnButton));
    // The caption, with the style's margin on either side, fits the button.
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    const int captionWidth = QFontMetrics(button->font()).horizontalAdvance(button->text());
    // The margin counts twice, once on each side of the caption.
    QVERIFY2(captionWidth + 2 * margin <= button->width(), qPrintable(QString::number(captionWidth)));
}

void RulesWindowTest::framesSetTheirCaptionsIntoTheTopBorder()
{
    Game game;
    chooseHelp(game);
    form_qt::QtWindow& rules = game.rules();
    const QImage client = Game::grabClient(rules);
    for (const char* name : {"Frame1", "Frame2"}) {
        auto* frame = qobject_cast<QGroupBox*>(rules.control(name));
        const QFontMetrics metrics(frame->font());
        const QRect box = frame->geometry();
        // The border and the letters are told apart by colour, both taken from the frame's own
        // palette and not written down here.
        const QRgb border = frame->palette().color(QPalette::Mid).rgb();
        const QRgb text = frame->palette().color(QPalette::WindowText).rgb();
        // Find the top border line: the first row, right of the caption, drawn in the border colour.
        int borderRow = -1;
        // Looks 4 px in from the right edge, clear of the caption at the left, and no lower than
        // the caption's own height. The search ends at the first match.
        for (int y = box.top(); y < box.top() + metrics.height() && borderRow < 0; ++y)
            if (client.pixel(box.right() - 4, y) == border)
                borderRow = y;
        // Fails both when no line was found, which leaves -1, and when the line runs along the
        // very top of the box with no room for letters above it.
        QVERIFY2(borderRow > box.top(), name);
        // Along that row the caption breaks the line, and its letters reach above and below it.
        const int captionEnd = box.left() + 8 + metrics.horizontalAdvance(frame->title());
        int brokenColumns = 0;
        bool inkAbove = false, inkBelow = false;
        for (int x = box.left() + 8; x < captionEnd; ++x) {
            // Counts the columns where the border colour is interrupted, by a letter or by the gap
            // between letters.
            brokenColumns += client.pixel(x, borderRow) != border;
            // Anything less than 60 grey levels lighter than the text colour counts as ink, so
            // smoothed strokes are included: with black text that is every grey below 60.
            for (int y = box.top(); y < borderRow; ++y)
                inkAbove |= qGray(client.pixel(x, y)) < qGray(text) + 60;
            for (int y = borderRow + 1; y < box.top() + metrics.height(); ++y)
                inkBelow |= qGray(client.pixel(x, y)) < qGray(text) + 60;
        }
        // Every column of the caption has to break the line: a caption 70 px wide needs exactly
        // 70. A border drawn through the gaps between letters would give fewer.
        QCOMPARE(brokenColumns, captionEnd - box.left() - 8);
        QVERIFY2(inkAbove && inkBelow, name);
    }
}

// Qt has separate codes for the main Enter key and the one on the keypad, so each needs its own
// row.
void RulesWindowTest::theButtonHoldsTheFocusAndTheKeyboardPressesIt_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void RulesWindowTest::theButtonHoldsTheFocusAndTheKeyboardPressesIt()
{
    QFETCH(int, key);
    Game game;
    game.tap(Car::Blue, 2);
    chooseHelp(game);
    QPushButton* button = returnButton(game);
    // The button is not the window's default button, so the keys have to work through the focus it
    // holds.
    QVERIFY(!button->isDefault() && !button->autoDefault());
    QWindow* window = game.rules().windowHandle();
    // Nothing else in the window takes the focus, so each Tab comes back to the same button.
    for (int tab = 0; tab < 3; ++tab) {
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button);
    }
    QTest::keyClick(window, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), button);
    // Escape does nothing: the button is no cancel button.
    QTest::keyClick(window, Qt::Key_Escape);
    Game::settle();
    // Checked before the real key is sent; otherwise a window already closed by Escape would look
    // like success.
    QVERIFY(game.rules().isVisible());
    QTest::keyClick(window, Qt::Key(key));
    Game::settle();
    QVERIFY(game.race().isVisible());
    QVERIFY(!game.rules().isVisible());
    // Still the two steps from before, 240 + 2 * 50: the key that pressed the button did not reach
    // the cars.
    QCOMPARE(game.blueLeft(), 340.f);
}

void RulesWindowTest::closingTheRulesWindowReturnsToTheRace()
{
    Game game;
    game.tap(Car::Red, 4);
    chooseHelp(game);
    form_qt::QtWindow* rules = &game.rules();
    // close() returns false when the window turns the request down. The swap back to the race
    // happens all the same, just as with the button.
    QVERIFY(!rules->close()); // refused: the window stays, hidden, for the next "Справка"
    Game::settle();
    QVERIFY(game.race().isVisible());
    QVERIFY(!rules->isVisible());
    // The window object outlives the attempt to close it, so the pointer taken above stays good.
    QCOMPARE(&game.rules(), rules);
    QCOMPARE(game.redLeft(), 440.f);
    QCOMPARE(QGuiApplication::focusWindow(), game.race().windowHandle());
}

void RulesWindowTest::resizingTheRulesWindowMovesNoControl()
{
    Game game;
    chooseHelp(game);
    form_qt::QtWindow& rules = game.rules();
    // Noted before any resizing, as the reference for both the larger and the smaller size.
    const QRect button = rules.control(rules::returnButton)->geometry();
    const QRect frame = rules.control("Frame2")->geometry();
    rules.resize(rules.size() + QSize(120, 90));
    Game::settle();
    QCOMPARE(rules.control(rules::returnButton)->geometry(), button);
    QCOMPARE(rules.control("Frame2")->geometry(), frame);
    // Asks for less than the 432 x 308 client area. Controls that were squeezed or shifted to fit
    // would show up here.
    rules.resize(200, 150);
    Game::settle();
    QCOMPARE(rules.control(rules::returnButton)->geometry(), button);
}

QTEST_MAIN(RulesWindowTest)
#include "rules_window_test.moc"
