// A strut across the message box's layout, so that the box is never narrower than its title needs.
#include "form/qt/messages/message_box_width.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace form_qt {
namespace {

// Room for a short title beside the close, minimise and maximise buttons and the icon
// that title bars commonly hold, at one logical pixel per pixel.
constexpr int leastWidth = 240; // px

} // namespace

void widenForItsTitle(QMessageBox& box)
{
    // The box sizes itself to its layout each time it is shown, as narrow as its button when
    // the text is empty; a strut across the layout's full width holds it open. The strut
    // is the width less the layout's own margins, so the box itself is the least width.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const QMargins margins = grid->contentsMargins();
        grid->addItem(new QSpacerItem(leastWidth - margins.left() - margins.right(), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

} // namespace form_qt
