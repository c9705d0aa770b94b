// The race window's key handler: the two car pictures, found once, moved by the race logic, and
// the race told to a screen reader as it goes.
#pragma once

#include "form/window.h"
#include "race/race_announcements.h"
#include "race_logic/race_logic.h"

namespace race {

// The car pictures of one race window, as the race logic reads and writes them.
class RaceControls final : public race_logic::CarPositions {
public:
    // Finds Image1 and Image2 in the window; throws ToolkitError if either is missing.
    explicit RaceControls(form::Window& raceWindow);

    // The race window's key-up handler: a release of A moves the blue car, of K the red one,
    // and what that changed in the race is announced; a release of placesKey announces where
    // both cars stand.
    void keyUp(const form::VirtualKeyEvent& key);

    float left(race_logic::Car car) override;
    void setLeft(race_logic::Car car, float left) override;

private:
    form::PictureControl& picture(race_logic::Car car);
    CarLefts lefts() const;

    form::Window& m_window;
    form::PictureControl& m_blue; // Image1
    form::PictureControl& m_red;  // Image2
    RaceNews m_news;
};

} // namespace race
