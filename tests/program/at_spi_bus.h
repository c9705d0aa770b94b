// A private session bus with the accessibility bus launcher on it and accessibility switched on,
// as a desktop with a screen reader has; a probe reads the game as a screen reader does.
#pragma once

#include "child_process.h"
#include "x_session.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace program_test {

// AT-SPI cannot run on this machine; the test is skipped, not passed.
struct AtSpiUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class AtSpiBus {
public:
    // Starts the bus and the launcher and switches accessibility on. Throws AtSpiUnavailable
    // if a piece is missing or never answers.
    AtSpiBus();
    ~AtSpiBus(); // the launcher, with the accessibility bus it runs, goes before the session bus
    AtSpiBus(const AtSpiBus&) = delete;
    AtSpiBus& operator=(const AtSpiBus&) = delete;

    // For the game's environment.
    std::string sessionBusVariable() const { return "DBUS_SESSION_BUS_ADDRESS=" + m_address; }

    // Runs the probe to its end and returns its lines; throws if it fails.
    std::vector<std::string> probe(const std::vector<std::string>& arguments) const;
    // Starts the probe with its output going to `outputFile`, and leaves it running.
    std::unique_ptr<ChildProcess> startProbe(const std::vector<std::string>& arguments,
                                             const std::string& outputFile) const;
    const std::string& folder() const { return m_folder.path(); }

private:
    PrivateFolder m_folder; // the buses' sockets, the launcher's runtime folder, the probe's output
    std::unique_ptr<ChildProcess> m_bus;
    std::unique_ptr<ChildProcess> m_launcher;
    std::string m_address;
};

// The lines of a file, without their line ends.
std::vector<std::string> linesOf(const std::string& path);

} // namespace program_test
