// The outside probe's clock: CLOCK_MONOTONIC in nanoseconds.
#pragma once

#include <ctime>

namespace bench {

inline long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

} // namespace bench
