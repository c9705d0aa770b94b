// Assistive technology's view of what Qt knows no interface for: pictures, lines, message boxes.
#pragma once

namespace form_qt {

// Makes pictures readable as images (with their value, where they stand for one), lines as
// separators and message boxes as alerts; once per process, before the first window is built.
void installAccessibleControls();

} // namespace form_qt
