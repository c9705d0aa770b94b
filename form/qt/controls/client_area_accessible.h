// A client area that stands for its whole window, as a screen reader reads it: the window's
// state, or the latest news of it, as its name; the count of news as its value.
#pragma once

#include "form/qt/controls/client_area.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace form_qt {

class ClientAreaAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ClientAreaAccessible(ClientArea* area);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text kind) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    const ClientArea& area() const;
};

} // namespace form_qt
