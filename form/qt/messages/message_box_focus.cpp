// The focus of a message box with no text stays on its button.
#include "form/qt/messages/message_box_focus.h"

#include <QLabel>
#include <QMessageBox>

namespace form_qt {

void keepFocusOnTheButton(QMessageBox& box)
{
    // Qt's own name for the box's text label.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")); label && label->text().isEmpty())
        label->setFocusPolicy(Qt::NoFocus);
}

} // namespace form_qt
