// Assistive technology's view of the controls Qt knows no interface for: pictures and lines.
#pragma once

namespace form_qt {

// Makes pictures readable as images (with their value, where they stand for one) and lines
// as separators; once per process, before the first window is built.
void installAccessibleControls();

} // namespace form_qt
