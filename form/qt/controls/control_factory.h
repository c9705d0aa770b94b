// The one factory that turns a control of a layout into its Qt widget.
#pragma once

#include "form/layout.h"

class QWidget;

namespace form_qt {

class Fonts;
class Pictures;

// Builds the widget of `control` in `parent` at its place, with its font and colour, named
// after it. Throws ToolkitError if its picture cannot be decoded.
QWidget* createControl(const form::ControlLayout& control, QWidget* parent, const Pictures& pictures, Fonts& fonts);

} // namespace form_qt
