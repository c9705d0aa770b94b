// The race window's key handler: the two car pictures, found once, moved by the race logic.
#pragma once

#include "form/window.h"
#include "race_logic/race_logic.h"

namespace race {

// The car pictures of one race window, as the race logic reads and writes them.
class RaceControls final : public race_logic::CarPositions {
public:
    // Finds Image1 and Image2 in the window; throws ToolkitError if either is missing.
    explicit RaceControls(form::Window& raceWindow);

    // The race window's key-up handler: a release of A moves the blue car, of K the red one.
    void keyUp(const form::VirtualKeyEvent& key);

    float left(race_logic::Car car) override;
    void setLeft(race_logic::Car car, float left) override;

private:
    form::PictureControl& picture(race_logic::Car car);

    form::PictureControl& m_blue; // Image1
    form::PictureControl& m_red;  // Image2
};

} // namespace race
