// What every start-up program prints at its first frame: the moment on CLOCK_MONOTONIC, which
// the driver shares, and the peak resident memory so far.
#pragma once

#include <cstdio>
#include <cstring>
#include <ctime>

namespace bench {

inline long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// The process's own high-water mark of resident memory, in KiB. The driver cannot take it from
// wait4: a child started by vfork inherits the parent's mark until it execs.
inline long peakResidentKibibytes()
{
    long peak = -1;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, "VmHWM:", 6) == 0)
                std::sscanf(line + 6, "%ld", &peak);
        std::fclose(status);
    }
    return peak;
}

// The driver reads these lines from stdout and subtracts the moment it started the process.
inline void reportFirstFrame()
{
    const long long now = monotonicNanoseconds();
    std::printf("first_frame_ns=%lld\npeak_rss_kib=%ld\n", now, peakResidentKibibytes());
    std::fflush(stdout);
}

} // namespace bench
