// Message boxes: Qt's own, opened from their layout.
#include "form/message_box.h"

#include "form/form_window.h"
#include "form/message_box_width.h"

#include <QMessageBox>

namespace form {
namespace {

QString qtText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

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

void showMessage(const MessageLayout& message, FormWindow& owner)
{
    const QMessageBox::StandardButton button = qtButton(message.button);
    QMessageBox box(qtIcon(message.icon), qtText(message.title), qtText(message.text), button, &owner);
    box.setObjectName(qtText(message.name));
    box.setDefaultButton(button);
    box.setEscapeButton(button);
    box.setWindowModality(Qt::ApplicationModal);
    widenForItsTitle(box);
    box.exec(); // the result is of no interest: every way of closing counts alike
    // The keyboard goes back to the owner, so the next release there counts without a click.
    owner.activateWindow();
}

} // namespace form
