// What every start-up program prints at its first frame: the moment on CLOCK_MONOTONIC, which
// the driver shares, the peak resident memory so far and the private memory written to.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <unistd.h>

namespace bench {

inline long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// The KiB figure after `field` in a /proc file of "Name:   123 kB" lines, or -1. Read into a
// buffer on the stack: a stdio buffer on the heap would dirty the very pages being counted.
inline long procFieldKibibytes(const char* path, const char* field)
{
    char text[8192];
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return -1;
    ssize_t length = 0;
    for (ssize_t got;
         length < ssize_t(sizeof text) - 1 && (got = read(file, text + length, sizeof text - 1 - length)) > 0;)
        length += got;
    close(file);
    text[length] = '\0';
    for (const char* at = text; (at = std::strstr(at, field)); ++at)
        if (at == text || at[-1] == '\n')
            return std::strtol(at + std::strlen(field), nullptr, 10);
    return -1;
}

// The driver reads these lines from stdout and subtracts the moment it started the process.
// Peak resident memory is the process's own high-water mark: the driver cannot take it from
// wait4, since a child started by vfork inherits the parent's mark until it execs. Private
// dirty memory is the kernel's sum of Private_Dirty over every mapping in smaps: what no other
// process shares and this one has written to.
inline void reportFirstFrame()
{
    const long long now = monotonicNanoseconds();
    const long peak = procFieldKibibytes("/proc/self/status", "VmHWM:");
    const long privateDirty = procFieldKibibytes("/proc/self/smaps_rollup", "Private_Dirty:");
    std::printf("first_frame_ns=%lld\npeak_rss_kib=%ld\nprivate_dirty_kib=%ld\n", now, peak, privateDirty);
    std::fflush(stdout);
}

} // namespace bench
