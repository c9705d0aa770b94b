// Assistive technology's view of what Qt knows no interface for: pictures, lines, message boxes.
#pragma once

namespace form_qt {

// Makes pictures readable as images (with their value, where they stand for one), lines as
// separators and message boxes as alerts, before the first window is built; Qt keeps its
// factories for the whole process, so the toolkit that installs the factory removes it again.
void installAccessibleControls();
void removeAccessibleControls();

} // namespace form_qt
