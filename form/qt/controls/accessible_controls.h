// Assistive technology's view of the controls Qt knows no interface for: pictures and lines.
#pragma once

namespace form_qt {

// Makes pictures readable as images (with their value, where they stand for one) and lines
// as separators, before the first window is built; Qt keeps its factories for the whole
// process, so the toolkit that installs the factory removes it again.
void installAccessibleControls();
void removeAccessibleControls();

} // namespace form_qt
