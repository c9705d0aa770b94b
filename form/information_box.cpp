// The toolkit's modal information box, shown over the window it belongs to.
#include "form/information_box.h"

#include "form/message_box_width.h"

#include <QMessageBox>

namespace form {
namespace {

QString qtText(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace

void showInformationBox(QWidget& owner, std::string_view objectName, std::string_view title, std::string_view text)
{
    QMessageBox box(QMessageBox::Information, qtText(title), qtText(text), QMessageBox::Ok, &owner);
    box.setObjectName(qtText(objectName));
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    widenForItsTitle(box);
    box.exec(); // the result is of no interest: every way of closing counts alike
    // The keyboard goes back to the owner, so the next key reaches it without a click.
    owner.activateWindow();
}

} // namespace form
