// Qt's message box made wide enough for its title in every window manager's title bar.
#pragma once

class QMessageBox;

namespace form_qt {

// Before the box is shown: makes it wide enough that its title shows whole beside the
// title bar's buttons even when its text is empty. (Qt already asks for a dialog of the
// owner with no minimise or maximise button: transient, fixed size, Motif hints.)
void widenForItsTitle(QMessageBox& box);

} // namespace form_qt
