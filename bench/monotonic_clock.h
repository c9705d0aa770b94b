// The clock the start-up driver and the programs it times share: CLOCK_MONOTONIC in nanoseconds.
#pragma once

#include <cstdio>
#include <ctime>

namespace bench {

inline long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// The driver reads this line from stdout and subtracts the moment it started the process.
inline void reportFirstFrame()
{
    std::printf("first_frame_ns=%lld\n", monotonicNanoseconds());
    std::fflush(stdout);
}

} // namespace bench
