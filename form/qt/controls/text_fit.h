// Labels and buttons kept whole where their font is drawn by a fallback family.
#pragma once

class QWidget;

namespace form_qt {

// Where none of the families a control's font names is installed, the desktop's fallback
// draws it, with wider letters than the layout was made for: lowers the font's size
// (never raises it) until the control's text shows whole in its box. A label's text wraps
// at spaces as the label does; a button's caption keeps the style's margins. Controls drawn
// in a family they name are left as they are. Call once the control has its place and font.
void fitTextWhereFallbackDraws(QWidget& control);

} // namespace form_qt
