// The About box.
#include "menus/about_box.h"

#include "shell/window_registry.h"

#include <QMessageBox>

namespace menus {

namespace {
constexpr const char* aboutTitle = "О программе";
constexpr const char* aboutText = ""; // the box carries its title and icon only
} // namespace

void showAbout()
{
    form::FormWindow& race = shell::Form1();
    QMessageBox box(QMessageBox::Information, QString::fromUtf8(aboutTitle), QString::fromUtf8(aboutText),
                    QMessageBox::Ok, &race);
    box.setObjectName(QStringLiteral("aboutBox"));
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec(); // the result is of no interest: every way of closing counts alike
    // The keyboard goes back to the race, so the next release moves a car without a click.
    race.activateWindow();
}

} // namespace menus
