// What a screen reader reads of a client area that stands for its window.
#include "form/qt/controls/client_area_accessible.h"

#include "form/qt/qt_text.h"

#include <limits>

namespace form_qt {

// An animation: a screen reader says its name alone, with no word for its role, both when it
// takes the focus and when its value changes.
ClientAreaAccessible::ClientAreaAccessible(ClientArea* area) : QAccessibleWidget(area, QAccessible::Animation) {}

const ClientArea& ClientAreaAccessible::area() const
{
    return *static_cast<const ClientArea*>(widget());
}

void* ClientAreaAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ClientAreaAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name)
        return qtText(area().spokenText());
    return QAccessibleWidget::text(kind);
}

QVariant ClientAreaAccessible::currentValue() const
{
    return area().newsCount();
}

QVariant ClientAreaAccessible::maximumValue() const
{
    return std::numeric_limits<int>::max();
}

} // namespace form_qt
