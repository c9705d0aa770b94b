// Pictures, and the quantity a picture stands for, read by assistive technology.
#include "form/qt/controls/picture_accessible.h"

#include "form/qt/qt_text.h"

namespace form_qt {

PictureAccessible::PictureAccessible(PictureControl* picture) : QAccessibleWidget(picture, QAccessible::Graphic) {}

const PictureControl& PictureAccessible::picture() const
{
    return *static_cast<const PictureControl*>(widget());
}

form::AccessibleValue PictureAccessible::value() const
{
    return picture().accessibleValue()(picture().left());
}

void* PictureAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface && picture().accessibleValue())
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString PictureAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Description && picture().accessibleValue())
        return qtText(value().text);
    return QAccessibleWidget::text(kind);
}

QVariant PictureAccessible::currentValue() const
{
    return value().current;
}

QVariant PictureAccessible::maximumValue() const
{
    return value().maximum;
}

QVariant PictureAccessible::minimumValue() const
{
    return value().minimum;
}

QVariant PictureAccessible::minimumStepSize() const
{
    return 1.0; // one step a release
}

void PictureAccessible::announceValueChange(PictureControl& picture)
{
    if (!picture.accessibleValue() || !QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent valueChange(&picture, picture.accessibleValue()(picture.left()).current);
    QAccessible::updateAccessibility(&valueChange);
    QAccessibleEvent descriptionChange(&picture, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&descriptionChange);
}

} // namespace form_qt
