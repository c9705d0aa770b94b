// What a screen reader is told of a race, release by release, as the game takes the releases:
// the news that matters (lead, start, finish) and nothing else, and where both cars stand.
#include "race/race_announcements.h"
#include "race_logic/race_logic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using race::CarLefts;
using race_logic::Car;

// Both cars at the start, 240 twips, then played release by release.
class Race {
public:
    // "K" releases K (the red car), "A" releases A (the blue one), "." anything else.
    void play(const std::string& releases, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            for (char release : releases)
                step(release);
    }
    const std::vector<std::string>& said() const { return m_said; }
    CarLefts cars() const { return m_cars; }

private:
    void step(char release)
    {
        const CarLefts before = m_cars;
        if (release == 'K')
            m_cars.red = race_logic::steppedLeft(m_cars.red);
        if (release == 'A')
            m_cars.blue = race_logic::steppedLeft(m_cars.blue);
        if (std::string news = m_news.afterRelease(before, m_cars); !news.empty())
            m_said.push_back(std::move(news));
    }

    CarLefts m_cars{240, 240};
    race::RaceNews m_news;
    std::vector<std::string> m_said;
};

struct Play {
    const char* how;
    std::vector<std::pair<std::string, int>> releases; // each run of releases, so many times over
    std::vector<std::string> said;
};

// A car's front edge, 1170 twips right of its left, passes the start line (1440) on its first
// step and the finish line (8040) on its 133rd.
const Play plays[] = {
    {"the first release of the race", {{"K", 1}}, {"Красная пересекла старт и вышла вперёд"}},
    {"the other car starts level", {{"KA", 1}}, {"Красная пересекла старт и вышла вперёд", "Синяя пересекла старт"}},
    {"the other car starts behind",
     {{"AA", 1}, {"K", 1}},
     {"Синяя пересекла старт и вышла вперёд", "Красная пересекла старт"}},
    {"thirty fast taps of one key", {{"A", 30}}, {"Синяя пересекла старт и вышла вперёд"}},
    // Drawing level and falling back again loses no lead: fifteen taps each say only the start.
    {"thirty taps in turn", {{"KA", 15}}, {"Красная пересекла старт и вышла вперёд", "Синяя пересекла старт"}},
    {"an overtaking",
     {{"KAA", 1}},
     {"Красная пересекла старт и вышла вперёд", "Синяя пересекла старт", "Синяя вышла вперёд"}},
    {"overtaken back",
     {{"KAAKK", 1}},
     {"Красная пересекла старт и вышла вперёд", "Синяя пересекла старт", "Синяя вышла вперёд", "Красная вышла вперёд"}},
    {"keys that move no car", {{".", 5}, {"K", 1}, {".", 5}}, {"Красная пересекла старт и вышла вперёд"}},
    {"the first across the finish",
     {{"K", 133}},
     {"Красная пересекла старт и вышла вперёд", "Красная первой пересекла финиш"}},
    {"the second across it",
     {{"K", 140}, {"A", 133}},
     {"Красная пересекла старт и вышла вперёд", "Красная первой пересекла финиш", "Синяя пересекла старт",
      "Синяя второй пересекла финиш"}},
    {"the second across overtakes after the line",
     {{"KA", 132}, {"K", 1}, {"AA", 1}},
     {"Красная пересекла старт и вышла вперёд", "Синяя пересекла старт", "Красная первой пересекла финиш",
      "Синяя второй пересекла финиш", "Синяя вышла вперёд"}},
    // Taking the lead on the line: the first across leads beyond doubt, and that is all it says.
    {"a lead taken on the finish line",
     {{"KA", 132}, {"A", 1}, {"K", 1}},
     {"Красная пересекла старт и вышла вперёд", "Синяя пересекла старт", "Синяя первой пересекла финиш",
      "Красная второй пересекла финиш"}},
    {"a car that goes on past the finish",
     {{"K", 200}},
     {"Красная пересекла старт и вышла вперёд", "Красная первой пересекла финиш"}},
};

TEST(RaceNews, SaysTheLeadTheStartAndTheFinishAndNothingElse)
{
    for (const Play& play : plays) {
        SCOPED_TRACE(play.how);
        Race race;
        for (const auto& [releases, times] : play.releases)
            race.play(releases, times);
        EXPECT_EQ(race.said(), play.said);
    }
}

TEST(RaceSummary, GivesBothCarsStepsRedFirst)
{
    struct Case {
        int red, blue; // releases of K and of A
        const char* said;
    };
    const Case cases[] = {
        {0, 0, "Гонка: красная 0 шагов, синяя 0 шагов"},
        {1, 2, "Гонка: красная 1 шаг, синяя 2 шага"},
        {21, 5, "Гонка: красная 21 шаг, синяя 5 шагов"},
        {12, 133, "Гонка: красная 12 шагов, синяя 133 шага"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        Race race;
        race.play("K", c.red);
        race.play("A", c.blue);
        EXPECT_EQ(race::raceSummary(race.cars()), c.said);
    }
}

} // namespace
