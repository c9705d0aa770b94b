// A program the outside probe starts and reads from /proc: its CPU time, its memory, its end.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace bench {

// What /proc says of a process's memory at one moment, in KiB.
struct MemoryReading {
    long peakResident = -1; // VmHWM of /proc/PID/status
    long resident = -1;     // Rss of /proc/PID/smaps_rollup
    long privateDirty = -1; // Private_Dirty of /proc/PID/smaps_rollup
    long anonymous = -1;    // Anonymous of /proc/PID/smaps_rollup
};

class WatchedProgram {
public:
    // Starts `argv` with this process's environment, on the processors `cores` names (all of
    // this process's where it is empty); throws std::runtime_error if it cannot.
    explicit WatchedProgram(const std::vector<std::string>& argv, const std::vector<int>& cores = {});
    ~WatchedProgram(); // ends the program, by its pid, if it still runs
    WatchedProgram(const WatchedProgram&) = delete;
    WatchedProgram& operator=(const WatchedProgram&) = delete;

    pid_t pid() const { return m_pid; }
    bool running();
    // CPU time of all its threads so far, in nanoseconds (schedstat), or -1 once it has ended.
    long long cpuNanoseconds() const;
    MemoryReading memory() const;
    // Copies /proc/PID/smaps to `path`; false if it cannot.
    bool copyMemoryMap(const std::string& path) const;
    // SIGTERM, then SIGKILL if it has not ended within two seconds; returns once it is reaped.
    void stop();

private:
    pid_t m_pid = -1;
    bool m_reaped = false;
};

} // namespace bench
