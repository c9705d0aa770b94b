// The Windows program as a Windows screen reader hears it, under Wine: a probe in the game's
// Wine session reads the race over MSAA from a process of its own, as NVDA or JAWS do, while
// the test plays with real keys. What it heard is what a screen reader would say.
#include "game_texts.h"
#include "wine_prefix.h"
#include "x_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace program_test {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> linesOf(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') // a Windows program's line end
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

class HeardOnWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_session = std::make_unique<XSession>(
            XSession::Options{.game = WinePrefix::gameCommand(), .gameEnvironment = m_prefix.environment()});
        std::vector<std::string> environment = m_prefix.environment();
        environment.push_back("DISPLAY=" + m_session->displayName());
        const char* probe = std::getenv("GRAVLAN_WINDOWS_PROBE");
        ASSERT_TRUE(probe) << "GRAVLAN_WINDOWS_PROBE names no probe";
        m_probe = std::make_unique<ChildProcess>(
            std::vector<std::string>{"wine", probe},
            ChildProcess::Options{.environment = environment, .outputFile = m_heardFile, .errorFile = "/dev/null"});
    }

    void TearDown() override
    {
        m_probe.reset();
        m_session.reset(); // the game, then the server; the prefix's Wine goes with the prefix
    }

    // Waits until the probe has heard `line` since the last one waited for.
    void expectHeard(const std::string& line)
    {
        const bool heard = waitUntil([&] {
            const std::vector<std::string> lines = linesOf(m_heardFile);
            for (std::size_t i = m_mark; i < lines.size(); ++i)
                if (lines[i] == line) {
                    m_mark = i + 1;
                    return true;
                }
            return false;
        });
        EXPECT_TRUE(heard) << "never heard \"" << line << "\"; heard:\n" << transcript();
    }

    std::string transcript() const
    {
        std::string text;
        for (const std::string& line : linesOf(m_heardFile))
            text += "  " + line + "\n";
        return text;
    }

    void tapKeys(std::initializer_list<int> codes) { m_session->tapAtATypistsPace(codes); }

    WinePrefix m_prefix; // made first, gone last
    std::string m_heardFile = m_prefix.path() + "/heard";
    std::unique_ptr<XSession> m_session;
    std::unique_ptr<ChildProcess> m_probe;
    std::size_t m_mark = 0;
};

TEST_F(HeardOnWindows, TheRaceItsNewsAndTheSpaceBarAndTheRaceAgainOnComingBack)
{
    expectHeard("name\tГонка: красная 0 шагов, синяя 0 шагов");
    const struct {
        int key;
        const char* heard;
    } releases[] = {
        {keycode::k, "news\tКрасная пересекла старт и вышла вперёд"},
        {keycode::a, "news\tСиняя пересекла старт"},
        {keycode::a, "news\tСиняя вышла вперёд"},
        {keycode::space, "news\tГонка: красная 1 шаг, синяя 2 шага"},
        {keycode::space, "news\tГонка: красная 1 шаг, синяя 2 шага"}, // each time it is asked
    };
    for (const auto& release : releases) {
        tapKeys({release.key});
        expectHeard(release.heard);
    }
    // The rules window by keyboard, and back by Space: the race reads where it stands.
    tapKeys({keycode::alt, keycode::right, keycode::enter});
    ASSERT_TRUE(m_session->waitForViewable(game_texts::rulesWindowTitle)) << "no rules window";
    tapKeys({keycode::space});
    expectHeard("focus\tГонка: красная 1 шаг, синяя 2 шага");
    std::cout << "What the Windows probe heard:\n" << transcript();
}

} // namespace
} // namespace program_test
