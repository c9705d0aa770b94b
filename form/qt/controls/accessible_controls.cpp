// The accessible interfaces of the game's own controls, handed to Qt by one factory.
#include "form/qt/controls/accessible_controls.h"

#include "form/qt/controls/client_area_accessible.h"
#include "form/qt/controls/line_control.h"
#include "form/qt/controls/picture_accessible.h"
#include "form/qt/controls/picture_control.h"
#include "form/qt/messages/message_box.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace form_qt {
namespace {

// Qt asks only once assistive technology looks at a control, never on the key path.
QAccessibleInterface* accessibleControl(const QString&, QObject* object)
{
    if (auto* picture = dynamic_cast<PictureControl*>(object))
        return new PictureAccessible(picture);
    if (auto* line = dynamic_cast<LineControl*>(object))
        return new QAccessibleWidget(line, QAccessible::Separator);
    if (auto* area = dynamic_cast<ClientArea*>(object); area && area->hasSummary())
        return new ClientAreaAccessible(area);
    // An alert, as a message box is: a screen reader reads it out as it opens.
    if (auto* message = dynamic_cast<MessageDialog*>(object))
        return new QAccessibleWidget(message, QAccessible::AlertMessage);
    return nullptr;
}

} // namespace

void installAccessibleControls()
{
    QAccessible::installFactory(accessibleControl);
}

void removeAccessibleControls()
{
    QAccessible::removeFactory(accessibleControl);
}

} // namespace form_qt
