// Key releases as the platform delivers them, and which of them move which car.
#include "game_fixture.h"

#include "form/qt/keys/key_translation.h"

#include <QKeyEvent>
#include <QTest>
#include <QWindow>

using testing_support::Game;

namespace {
// Qt names a Cyrillic letter key by the letter's upper-case code point.
constexpr int keyCyrillicEf = 0x0424; // Ф
// On the key that bears the Latin K.
constexpr int keyCyrillicEl = 0x041B; // Л
// Looks like the Latin A but is another code, 0x0410 against 0x41, and sits on the F key.
constexpr int keyCyrillicA = 0x0410;  // А
constexpr int keyCyrillicKa = 0x041A; // К
} // namespace

class KeyTranslationTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data first and then calls its namesake once for each row.
    void physicalKeysMoveCarsUnderAnyLayout_data();
    void physicalKeysMoveCarsUnderAnyLayout();
    void withoutAScanCodeTheQtKeyIsUsed();
    void autoRepeatedReleasesNeverReachTheGame();
    void rolledOverKeysMoveInTheOrderOfTheirReleases();
    void releasesWithModifiersCarryTheModifierMask();
};

// A car starts at 240 and one release adds 50, so 290 stands for "moved once" and 240 for "did not
// move".
void KeyTranslationTest::physicalKeysMoveCarsUnderAnyLayout_data()
{
    QTest::addColumn<int>("qtKey");
    // The native scan code, which tells the physical key; qtKey is what the layout makes of that
    // key.
    QTest::addColumn<quint32>("keycode");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<float>("blueLeft");
    QTest::addColumn<float>("redLeft");
    using namespace testing_support;
    QTest::newRow("A") << int(Qt::Key_A) << keycodeA << 0 << 290.f << 240.f;
    QTest::newRow("K") << int(Qt::Key_K) << keycodeK << 0 << 240.f << 290.f;
    // Qt reports 0x0424 here, which is no Latin letter, so blue can move only if the scan code
    // decides.
    QTest::newRow("Russian layout: Ef on the A key") << keyCyrillicEf << keycodeA << 0 << 290.f << 240.f;
    QTest::newRow("Russian layout: El on the K key") << keyCyrillicEl << keycodeK << 0 << 240.f << 290.f;
    // The reverse case: the letter looks like an A, but the key is F, and neither car may move.
    QTest::newRow("Russian layout: Cyrillic A on the F key") << keyCyrillicA << keycodeF << 0 << 240.f << 240.f;
    QTest::newRow("Russian layout: Cyrillic Ka on the R key") << keyCyrillicKa << keycodeR << 0 << 240.f << 240.f;
    // A modifier held during the release does not stop the move.
    QTest::newRow("Shift+A") << int(Qt::Key_A) << keycodeA << int(Qt::ShiftModifier) << 290.f << 240.f;
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << keycodeA << int(Qt::ControlModifier) << 290.f << 240.f;
    QTest::newRow("Alt+K") << int(Qt::Key_K) << keycodeK << int(Qt::AltModifier) << 240.f << 290.f;
    // Qt has no modifier flag for Caps Lock, so this event carries the same values as the plain K
    // row.
    QTest::newRow("Caps Lock on: K") << int(Qt::Key_K) << keycodeK << 0 << 240.f << 290.f;
    // From here on the keys are neither A nor K, and both cars stay at 240.
    QTest::newRow("Space") << int(Qt::Key_Space) << 65u << 0 << 240.f << 240.f;
    QTest::newRow("Enter") << int(Qt::Key_Return) << 36u << 0 << 240.f << 240.f;
    QTest::newRow("Right arrow") << int(Qt::Key_Right) << 114u << 0 << 240.f << 240.f;
    QTest::newRow("Left arrow") << int(Qt::Key_Left) << 113u << 0 << 240.f << 240.f;
}

void KeyTranslationTest::physicalKeysMoveCarsUnderAnyLayout()
{
    QFETCH(int, qtKey);
    QFETCH(quint32, keycode);
    QFETCH(int, modifiers);
    QFETCH(float, blueLeft);
    QFETCH(float, redLeft);
    Game game;
    Game::tap(game.race().windowHandle(), qtKey, keycode, Qt::KeyboardModifiers(modifiers));
    // Both cars are compared in every row, so a release that moves the wrong car fails as well as
    // one that moves none.
    QCOMPARE(game.blueLeft(), blueLeft);
    QCOMPARE(game.redLeft(), redLeft);
}

void KeyTranslationTest::withoutAScanCodeTheQtKeyIsUsed()
{
    // Platforms that give no physical key (and Qt's own test events) fall back on Qt's key.
    Game game;
    QTest::keyClick(game.race().windowHandle(), Qt::Key_A);
    QTest::keyClick(game.race().windowHandle(), Qt::Key_K);
    // A second K against a single A makes the results differ: red ends at 240 + 2 * 50 = 340, blue
    // at 290. The Space after it adds nothing to either.
    QTest::keyClick(game.race().windowHandle(), Qt::Key_K);
    QTest::keyClick(game.race().windowHandle(), Qt::Key_Space);
    Game::settle();
    QCOMPARE(game.blueLeft(), 290.f);
    QCOMPARE(game.redLeft(), 340.f);
}

void KeyTranslationTest::autoRepeatedReleasesNeverReachTheGame()
{
    Game game;
    QWindow* window = game.race().windowHandle();
    Game::sendKey(window, QEvent::KeyPress, Qt::Key_A, testing_support::keycodeA);
    // A held key arrives as pairs of release and press, both marked as auto-repeat by the last
    // argument.
    for (int i = 0; i < 40; ++i) {
        Game::sendKey(window, QEvent::KeyRelease, Qt::Key_A, testing_support::keycodeA, {}, true);
        Game::sendKey(window, QEvent::KeyPress, Qt::Key_A, testing_support::keycodeA, {}, true);
    }
    Game::settle();
    // Had the marked releases counted, blue would stand at 240 + 40 * 50 = 2240.
    QCOMPARE(game.blueLeft(), 240.f);
    // The one unmarked release is the player letting go, and it counts as a single step.
    Game::sendKey(window, QEvent::KeyRelease, Qt::Key_A, testing_support::keycodeA);
    Game::settle();
    QCOMPARE(game.blueLeft(), 290.f);
    QCOMPARE(game.redLeft(), 240.f);
}

void KeyTranslationTest::rolledOverKeysMoveInTheOrderOfTheirReleases()
{
    Game game;
    QWindow* window = game.race().windowHandle();
    Game::sendKey(window, QEvent::KeyPress, Qt::Key_A, testing_support::keycodeA);
    Game::sendKey(window, QEvent::KeyPress, Qt::Key_K, testing_support::keycodeK);
    // Presses alone move nothing; only releases do.
    QCOMPARE(game.blueLeft(), 240.f);
    QCOMPARE(game.redLeft(), 240.f);
    // K went down last but comes up first, so red moves while A is still held. There is no
    // settle() between sending and comparing: the move has to be done when sendKey() returns.
    Game::sendKey(window, QEvent::KeyRelease, Qt::Key_K, testing_support::keycodeK);
    QCOMPARE(game.redLeft(), 290.f);
    QCOMPARE(game.blueLeft(), 240.f);
    Game::sendKey(window, QEvent::KeyRelease, Qt::Key_A, testing_support::keycodeA);
    QCOMPARE(game.blueLeft(), 290.f);
    QCOMPARE(game.redLeft(), 290.f);
}

void KeyTranslationTest::releasesWithModifiersCarryTheModifierMask()
{
    // Each modifier has its own bit in the mask, so all three together give 1 + 2 + 4 = 7.
    struct Case {
        Qt::KeyboardModifiers modifiers;
        std::uint16_t mask;
    };
    for (const Case& c :
         {Case{Qt::NoModifier, 0}, Case{Qt::ShiftModifier, 1}, Case{Qt::ControlModifier, 2}, Case{Qt::AltModifier, 4},
          Case{Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 7}}) {
        // The Qt key is the Cyrillic Ef, so the 0x41 expected below can come only from the scan
        // code.
        const QKeyEvent release(QEvent::KeyRelease, keyCyrillicEf, c.modifiers, testing_support::keycodeA, 0, 0);
        const auto translated = form_qt::translateKeyRelease(release, form_qt::AutoRepeatMark::Trusted);
        // The result may be empty. QVERIFY leaves the test on failure, which keeps the lines below
        // from reading an empty one.
        QVERIFY(translated);
        QCOMPARE(translated->keyCode, std::uint16_t(0x41));
        QCOMPARE(translated->modifiers, c.mask);
    }
    // The closing true sets the auto-repeat mark; the same event is then translated under both
    // ways of treating that mark.
    const QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, testing_support::keycodeA, 0, 0, QString(),
                             true);
    QVERIFY(!form_qt::translateKeyRelease(repeated, form_qt::AutoRepeatMark::Trusted));
    // Where the X server sends no release for a held key, Qt's mark misfires on releases
    // queued back to back, and every release counts.
    const auto trusted = form_qt::translateKeyRelease(repeated, form_qt::AutoRepeatMark::Ignored);
    QVERIFY(trusted);
    QCOMPARE(trusted->keyCode, std::uint16_t(0x41));
}

QTEST_MAIN(KeyTranslationTest)
#include "key_translation_test.moc"
