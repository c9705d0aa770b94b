// Orca, the screen reader of Debian's desktops, run for a test: on the test's AT-SPI bus and X
// server, its speech going through speech-dispatcher into a file, one utterance a line.
#pragma once

#include "at_spi_bus.h"
#include "child_process.h"
#include "x_session.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace program_test {

// Orca or its speech cannot run on this machine; the test is skipped, not passed.
struct ScreenReaderUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ScreenReader {
public:
    // Starts speech-dispatcher with an output that writes each utterance to a file, then Orca
    // on `bus` and the X server `display`, and waits until Orca has said that it runs. Throws
    // ScreenReaderUnavailable if a piece is missing or Orca never speaks. Orca runs as a player
    // of a fast game sets it: no echo of the keys typed, which would say every tap.
    ScreenReader(const AtSpiBus& bus, const std::string& display);
    ~ScreenReader(); // Orca goes before the speech it talks to
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // Every utterance so far, oldest first, without the full stop Orca ends some with.
    std::vector<std::string> said() const;
    // Waits until `text` has been said as one of the utterances from the `from`th on; says
    // whether it was before the hang guard ran out.
    bool waitUntilSaid(std::string_view text, std::size_t from = 0) const;

private:
    PrivateFolder m_folder; // settings, the speech socket, what is said, the logs
    std::unique_ptr<ChildProcess> m_speech;
    std::unique_ptr<ChildProcess> m_orca;
};

// The utterances one per line, for a failure's message.
std::string transcript(const std::vector<std::string>& said);

} // namespace program_test
