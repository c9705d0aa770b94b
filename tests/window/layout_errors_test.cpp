// Mistakes in a window's layout or its wiring: each is refused with the name it got wrong.
#include "form/toolkit_error.h"
#include "game_fixture.h"

#include <QApplication>
#include <QTest>

#include <array>
#include <functional>

namespace {

using form::ControlKind;

constexpr std::array<form::ControlLayout, 3> controls{{
    {.name = "Frame1", .kind = ControlKind::Frame, .left = 0, .top = 0, .width = 1500, .height = 1500},
    {.name = "Label1",
     .kind = ControlKind::Label,
     .parent = "Frame1",
     .left = 150,
     .top = 150,
     .width = 600,
     .height = 300,
     .text = "inside"},
    {.name = "Command1", .kind = ControlKind::PushButton, .left = 0, .top = 1650, .width = 1500, .height = 375},
}};
constexpr form::WindowLayout window{
    .name = "Form9", .title = "Form9", .clientWidth = 3000, .clientHeight = 3000, .controls = controls};

// A label whose frame is misspelt, and one that names a label as its frame.
constexpr std::array<form::ControlLayout, 2> lostInFrame{{
    {.name = "Label1", .kind = ControlKind::Label, .left = 0, .top = 0, .width = 600, .height = 300},
    {.name = "Label2", .kind = ControlKind::Label, .parent = "Frame7", .width = 600, .height = 300},
}};
constexpr std::array<form::ControlLayout, 2> labelAsFrame{{
    {.name = "Label1", .kind = ControlKind::Label, .left = 0, .top = 0, .width = 600, .height = 300},
    {.name = "Label2", .kind = ControlKind::Label, .parent = "Label1", .width = 600, .height = 300},
}};
constexpr form::WindowLayout lostInFrameWindow{
    .name = "Form8", .clientWidth = 3000, .clientHeight = 3000, .controls = lostInFrame};
constexpr form::WindowLayout labelAsFrameWindow{
    .name = "Form8", .clientWidth = 3000, .clientHeight = 3000, .controls = labelAsFrame};

// A line that is neither upright nor level: no toolkit draws one.
constexpr std::array<form::ControlLayout, 1> slanted{{
    {.name = "Line7", .kind = ControlKind::Line, .x1 = 0, .y1 = 0, .x2 = 1500, .y2 = 1500, .lineWidth = 3},
}};
constexpr form::WindowLayout slantedLineWindow{
    .name = "Form8", .clientWidth = 3000, .clientHeight = 3000, .controls = slanted};

constexpr std::array<form::MenuItemLayout, 2> lostInMenu{{
    {.name = "f", .caption = "Файл"},
    {.name = "op", .caption = "О программе", .parent = "g"},
}};

// Windows made by the Qt toolkit of this test's own application.
form_qt::QtToolkit& toolkit()
{
    static std::vector<std::string> errors;
    static const std::unique_ptr<form_qt::QtToolkit> made = testing_support::makeTestToolkit(errors);
    return *made;
}

QString messageOf(const std::function<void()>& mistake)
{
    try {
        mistake();
    } catch (const form::ToolkitError& error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("(nothing was refused)");
}

} // namespace

class LayoutErrorsTest : public QObject {
    Q_OBJECT

private slots:
    void mistakesNameWhatTheyGotWrong_data();
    void mistakesNameWhatTheyGotWrong();
};

void LayoutErrorsTest::mistakesNameWhatTheyGotWrong_data()
{
    QTest::addColumn<std::function<void()>>("mistake");
    QTest::addColumn<QStringList>("named");
    QTest::newRow("a frame that is not there")
        << std::function<void()>([] { toolkit().makeWindow(lostInFrameWindow); }) << QStringList{"Label2", "Frame7"};
    QTest::newRow("a label taken for a frame")
        << std::function<void()>([] { toolkit().makeWindow(labelAsFrameWindow); }) << QStringList{"Label2", "Label1"};
    QTest::newRow("a slanted line") << std::function<void()>([] { toolkit().makeWindow(slantedLineWindow); })
                                    << QStringList{"Line7", "Form8"};
    QTest::newRow("a drop-down that is not there")
        << std::function<void()>([] { toolkit().makeWindow(window, lostInMenu); }) << QStringList{"op", "g"};
    QTest::newRow("a click on a control that is not there")
        << std::function<void()>([] { toolkit().makeWindow(window)->onClick("Command2", {}); })
        << QStringList{"Command2", "Form9"};
    QTest::newRow("a click on a label") << std::function<void()>([] {
        toolkit().makeWindow(window)->onClick("Label1", {});
    }) << QStringList{"Label1"};
    QTest::newRow("a menu item that is not there")
        << std::function<void()>([] { toolkit().makeWindow(window)->onMenuItem("sp", {}); })
        << QStringList{"sp", "Form9"};
    QTest::newRow("a picture that is a frame")
        << std::function<void()>([] { toolkit().makeWindow(window)->picture("Frame1"); }) << QStringList{"Frame1"};
}

void LayoutErrorsTest::mistakesNameWhatTheyGotWrong()
{
    QFETCH(std::function<void()>, mistake);
    QFETCH(QStringList, named);
    const QString message = messageOf(mistake);
    for (const QString& name : named)
        QVERIFY2(message.contains(name), qPrintable(message));
    // Nothing half-built is left on screen.
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY(!window->isVisible());
}

QTEST_MAIN(LayoutErrorsTest)
#include "layout_errors_test.moc"
