// The one factory that turns a control of a layout into its Qt widget.
#pragma once

#include "form/window_plan.h"

class QWidget;

namespace form_qt {

class Fonts;
class Pictures;

// Builds the widget of a control in `parent`, named after it, with its colour. `logical` is the
// control in its window's plan at scale 1, `device` in the plan at the window's scale: widgets
// that Qt draws (labels, frames, buttons) take their place from the first and their font size
// from the second; pictures and lines are drawn pixel for pixel where the second puts them.
// Throws ToolkitError if its picture cannot be decoded.
QWidget* createControl(const form::ControlPlan& logical, const form::ControlPlan& device, form::DeviceScale scale,
                       QWidget* parent, const Pictures& pictures, Fonts& fonts);

// Gives a widget that createControl made its font and, for pictures and lines, its place at
// the plan of another scale.
void replanControl(QWidget& widget, const form::ControlPlan& device, form::DeviceScale scale, const Pictures& pictures,
                   Fonts& fonts);

} // namespace form_qt
