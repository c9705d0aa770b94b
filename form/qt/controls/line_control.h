// A line control: a solid stroke, drawn over what lies under it where its window's plan puts it.
#pragma once

#include "form/window_plan.h"

#include <QWidget>

namespace form_qt {

class LineControl : public QWidget {
public:
    // `planned` is the line in its window's plan at `scale`: its box is the stroke's pixels.
    LineControl(const form::ControlPlan& planned, form::DeviceScale scale, QWidget* parent);

    // The same line for a screen of another scale.
    void replan(const form::ControlPlan& planned, form::DeviceScale scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    form::ControlPlan m_plan;
};

} // namespace form_qt
