// A process the tests start and always end again, by its pid, whatever the outcome.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace program_test {

class ChildProcess {
public:
    struct Options {
        std::vector<std::string> environment = {}; // NAME=value pairs set on top of the tests' own
        std::vector<std::string> unsetEnvironment = {};
        int inheritedFd = -1;        // a descriptor the child keeps open, or -1
        bool quiet = false;          // send the child's output to /dev/null
        std::string outputFile = {}; // or its standard output to this file
        std::string errorFile = {};  // and its standard error to this one
    };

    ChildProcess(const std::vector<std::string>& argv, const Options& options);
    ~ChildProcess(); // ends the child if it still runs: SIGTERM, then SIGKILL
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }
    bool running();
    // The exit status once the child has ended, or nothing if it still runs after `guard`.
    std::optional<int> waitForExit(std::chrono::milliseconds guard);

private:
    pid_t m_pid = -1;
    std::optional<int> m_status; // raw waitpid status once reaped
};

// The whole of a file, or nothing where it cannot be read.
std::string contentsOf(const std::string& path);

// Every process below this test that does not descend from one of `spared`. A test that wants
// to see a daemon that leaves its parent makes itself its processes' subreaper
// (PR_SET_CHILD_SUBREAPER), so that the daemon still comes back to it.
std::set<pid_t> processesBelowTest(const std::set<pid_t>& spared);
// Their commands, as /proc names them, one a line.
std::string commandsOf(const std::set<pid_t>& pids);
// Processes a case left behind, ended by their pids once the case has looked.
void endEach(const std::set<pid_t>& pids);

} // namespace program_test
