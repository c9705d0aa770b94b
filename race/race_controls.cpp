// The race logic meets the race window: positions are read from and written to its pictures.
#include "race/race_controls.h"

#include "race/race_window.h"

namespace race {

using race_logic::Car;

RaceControls::RaceControls(form::Window& raceWindow)
    : m_window(raceWindow), m_blue(raceWindow.picture(carControl(Car::Blue))),
      m_red(raceWindow.picture(carControl(Car::Red)))
{
}

void RaceControls::keyUp(const form::VirtualKeyEvent& key)
{
    if (key.keyCode == placesKey) {
        m_window.announce(raceSummary(lefts()));
        return;
    }
    const CarLefts before = lefts();
    race_logic::keyUp(*this, key.keyCode, key.modifiers);
    if (const std::string news = m_news.afterRelease(before, lefts()); !news.empty())
        m_window.announce(news);
}

form::PictureControl& RaceControls::picture(Car car)
{
    return car == Car::Blue ? m_blue : m_red;
}

CarLefts RaceControls::lefts() const
{
    return {.red = m_red.left(), .blue = m_blue.left()};
}

float RaceControls::left(Car car)
{
    return picture(car).left();
}

void RaceControls::setLeft(Car car, float left)
{
    picture(car).setLeft(left);
}

} // namespace race
