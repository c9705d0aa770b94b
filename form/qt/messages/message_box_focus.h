// Keeps the keyboard focus of a message box on its button.
#pragma once

class QMessageBox;

namespace form_qt {

// A box with an empty text still holds Qt's text label, which takes the focus when clicked:
// a screen reader then reads an empty label. That label takes no focus, so the focus stays on
// the button, which holds it from the start.
void keepFocusOnTheButton(QMessageBox& box);

} // namespace form_qt
