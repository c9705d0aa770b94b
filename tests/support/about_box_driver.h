// The modal About box from inside a test: found once it is up, acted on inside its own loop.
#pragma once

#include <functional>

class QDialog;
class QPushButton;

namespace testing_support {

// The About box if it is shown now, or nullptr.
QDialog* shownAboutBox();

// The box's one button, or nullptr where it holds none or more than one.
QPushButton* onlyButtonOf(QDialog& box);

// Runs `open`, and `inside` with the About box as soon as that is up, inside the box's own
// modal loop. `inside` closes the box; should it not (or a failed check end it early), the
// box is closed here so the test goes on. Returns whether the box came up at all.
bool withAboutBox(const std::function<void()>& open, const std::function<void(QDialog& box)>& inside = {});

} // namespace testing_support
