// A picture control as assistive technology sees it: an image with its name and, where the
// picture stands for a quantity (a car's position), that quantity as a value and a description.
#pragma once

#include "form/qt/controls/picture_control.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace form_qt {

class PictureAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit PictureAccessible(PictureControl* picture);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text kind) const override;

    // Worked out from the picture's left coordinate each time they are asked for; the
    // position is not for the player to set.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // Tells assistive technology that the picture's value changed, if any listens: the number
    // and its description both. Builds nothing when none does.
    static void announceValueChange(PictureControl& picture);

private:
    form::AccessibleValue value() const;
    const PictureControl& picture() const;
};

} // namespace form_qt
