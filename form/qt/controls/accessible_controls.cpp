// The accessible interfaces of the game's own controls, handed to Qt by one factory.
#include "form/qt/controls/accessible_controls.h"

#include "form/qt/controls/line_control.h"
#include "form/qt/controls/picture_accessible.h"
#include "form/qt/controls/picture_control.h"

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
