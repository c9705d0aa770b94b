// Evicting a program's files from the page cache, for cold start-ups.
#pragma once

#include <string>
#include <vector>

namespace bench {

// Pages of a set of files, in 4 KiB pages: how many the files hold and how many are cached.
struct CachedPages {
    long total = 0;
    long cached = 0;
};

// How many of the files' pages are in the page cache now (mincore).
CachedPages cachedPages(const std::vector<std::string>& paths);

// Writes the files back (fsync) and asks the kernel to drop their cached pages
// (POSIX_FADV_DONTNEED). Pages that a running process maps stay: the kernel keeps them.
void evictFromPageCache(const std::vector<std::string>& paths);

} // namespace bench
