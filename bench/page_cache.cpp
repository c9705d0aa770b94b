// Page-cache eviction and residency of files, through posix_fadvise and mincore.
#include "page_cache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bench {

// Takes the paths one by one through a short-lived read-only descriptor, skipping those that
// cannot be opened, so a bad path lowers the totals or stays cached without any error.
CachedPages cachedPages(const std::vector<std::string>& paths)
{
    const long pageSize = sysconf(_SC_PAGESIZE);
    CachedPages pages;
    for (const std::string& path : paths) {
        const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status {};
        // An empty file has no pages, and mmap refuses a length of zero.
        if (file < 0 || fstat(file, &status) != 0 || status.st_size == 0) {
            if (file >= 0)
                close(file);
            continue;
        }
        void* mapped = mmap(nullptr, size_t(status.st_size), PROT_READ, MAP_SHARED, file, 0);
        // The mapping outlives its descriptor.
        close(file);
        if (mapped == MAP_FAILED)
            continue;
        // Rounds up, as mincore fills one byte per page begun: with 4096-byte pages, 4097 bytes
        // make 2.
        const size_t count = size_t((status.st_size + pageSize - 1) / pageSize);
        std::vector<unsigned char> resident(count);
        if (mincore(mapped, size_t(status.st_size), resident.data()) == 0) {
            pages.total += long(count);
            // Only the lowest bit tells residency; the others are reserved.
            for (unsigned char page : resident)
                pages.cached += page & 1;
        }
        munmap(mapped, size_t(status.st_size));
    }
    return pages;
}

void evictFromPageCache(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0)
            continue;
        fsync(file); // dirty pages are not dropped
        // A length of 0 reaches to the end of the file.
        posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED);
        close(file);
    }
}

} // namespace bench
