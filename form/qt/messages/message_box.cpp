// Message boxes: Qt's own, opened from their layout.
#include "form/qt/messages/message_box.h"

#include "form/qt/messages/message_box_focus.h"
#include "form/qt/messages/message_box_width.h"
#include "form/qt/qt_text.h"

#include <QMessageBox>

namespace form_qt {
namespace {

using form::MessageButton;
using form::MessageIcon;

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton qtButton(MessageButton button)
{
    switch (button) {
    case MessageButton::Ok: return QMessageBox::Ok;
    }
    return QMessageBox::Ok;
}

} // namespace

void showMessage(const form::MessageLayout& message, QWidget& owner)
{
    const QMessageBox::StandardButton button = qtButton(message.button);
    QMessageBox box(qtIcon(message.icon), qtText(message.title), qtText(message.text), button, &owner);
    box.setObjectName(qtText(message.name));
    box.setDefaultButton(button);
    box.setEscapeButton(button);
    box.setWindowModality(Qt::ApplicationModal);
    widenForItsTitle(box);
    keepFocusOnTheButton(box);
    box.exec(); // the result is of no interest: every way of closing counts alike
    // The keyboard goes back to the owner, so the next release there counts without a click.
    owner.activateWindow();
}

} // namespace form_qt
