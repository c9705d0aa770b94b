// The toolkit's modal information box, dressed so that every desktop shows it whole.
#include "form/message_box.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace form {
namespace {

QString qtText(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Room for a short title beside the close, minimise and maximise buttons and the icon
// that title bars commonly hold, at one logical pixel per pixel.
constexpr int leastWidth = 240; // px

} // namespace

void showInformationBox(QWidget& owner, std::string_view objectName, std::string_view title, std::string_view text)
{
    QMessageBox box(QMessageBox::Information, qtText(title), qtText(text), QMessageBox::Ok, &owner);
    box.setObjectName(qtText(objectName));
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    // A dialog's own buttons only: several window managers add minimise and maximise
    // to a dialog that does not say otherwise.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                       | Qt::WindowCloseButtonHint);
    // The box sizes itself to its layout each time it is shown, as narrow as its button when
    // the text is empty; a strut across the layout's full width holds it open. The strut
    // is the width less the layout's own margins, so the box itself is the least width.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const QMargins margins = grid->contentsMargins();
        grid->addItem(new QSpacerItem(leastWidth - margins.left() - margins.right(), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.exec(); // the result is of no interest: every way of closing counts alike
    // The keyboard goes back to the owner, so the next key reaches it without a click.
    owner.activateWindow();
}

} // namespace form
