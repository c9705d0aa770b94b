// The outside probe: starts a program on the benchmark's X server and measures it from outside,
// the same way for every program: the moment its first pixels reach the server (XDamage), its
// memory once that frame is shown and it has gone idle (/proc), and key release -> pixels (XTest).
// Prints one figure a line as name=value for the benchmark driver.
//
// Usage: outside_probe startup [--cores CORES] [--smaps FILE] [--evict LIST] -- PROGRAM [ARGUMENT...]
//        outside_probe keys [--cores CORES] --singles N --bursts N --burst-length N -- PROGRAM [ARGUMENT...]
// LIST is a file of paths, one a line, dropped from the page cache before the start. CORES is a
// list of processors as taskset takes it (0,2 or 10-14): the program runs on those alone, and
// the probe on the others it may use, where there are any.
#include "monotonic_clock.h"
#include "page_cache.h"
#include "screen_watch.h"
#include "watched_program.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include <sched.h>

namespace {

using bench::monotonicNanoseconds;

constexpr long long millisecond = 1'000'000;            // ns
constexpr long long quietTime = 20 * millisecond;       // no CPU time and no new pixels this long: idle
constexpr long long longestWait = 30'000 * millisecond; // a program that shows nothing this long has failed

// Thrown, not exited, so that the program under watch is ended by its destructor on the way out.
[[noreturn]] void fail(const char* what)
{
    throw std::runtime_error(what);
}

// Waits until the program has used no CPU time and drawn nothing for quietTime: its event loop
// is idle and its frame is on the server. Returns the moment of the last change of pixels, or -1.
long long waitUntilIdle(bench::WatchedProgram& program, bench::ScreenWatch& screen)
{
    long long lastDamage = -1;
    long long quietSince = monotonicNanoseconds();
    long long cpu = program.cpuNanoseconds();
    const long long deadline = quietSince + longestWait;
    for (;;) {
        const long long now = monotonicNanoseconds();
        if (now - quietSince >= quietTime)
            return lastDamage;
        if (now > deadline || !program.running())
            fail("the program did not go idle");
        const long long damaged = screen.waitForDamage(now + millisecond);
        const long long cpuNow = program.cpuNanoseconds();
        if (damaged >= 0 || cpuNow != cpu) {
            quietSince = monotonicNanoseconds();
            cpu = cpuNow;
            if (damaged >= 0)
                lastDamage = damaged;
        }
    }
}

// Waits for the program's first pixels on the screen; returns the moment they were reported.
long long waitForFirstFrame(bench::WatchedProgram& program, bench::ScreenWatch& screen, long long started)
{
    for (;;) {
        const long long shown = screen.waitForDamage(monotonicNanoseconds() + 10 * millisecond);
        if (shown >= 0)
            return shown;
        if (!program.running())
            fail("the program ended before it drew anything");
        if (monotonicNanoseconds() - started > longestWait)
            fail("the program drew nothing");
    }
}

// The processors of a list such as "0,2" or "10-14".
std::vector<int> coresOf(const std::string& list)
{
    std::vector<int> cores;
    std::istringstream items(list);
    for (std::string item; std::getline(items, item, ',');) {
        const std::string::size_type dash = item.find('-');
        const int first = std::atoi(item.substr(0, dash).c_str());
        const int last = dash == std::string::npos ? first : std::atoi(item.substr(dash + 1).c_str());
        if (first < 0 || last < first || last >= CPU_SETSIZE)
            fail("a list of processors such as 0,2 or 10-14 after --cores");
        for (int core = first; core <= last; ++core)
            cores.push_back(core);
    }
    return cores;
}

// The processors the program runs on (none: all of the probe's); the probe moves its own waits
// to the rest of its processors, so that on one or two cores it takes no time from the program.
std::vector<int> programCores(const std::map<std::string, std::string>& options)
{
    if (!options.count("--cores"))
        return {};
    const std::vector<int> cores = coresOf(options.at("--cores"));
    cpu_set_t own;
    if (sched_getaffinity(0, sizeof own, &own) != 0)
        fail("cannot read the probe's processors");
    cpu_set_t rest = own;
    for (const int core : cores)
        CPU_CLR(core, &rest);
    if (CPU_COUNT(&rest) > 0)
        sched_setaffinity(0, sizeof rest, &rest);
    return cores;
}

std::vector<std::string> linesOf(const std::string& path)
{
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

int startup(const std::map<std::string, std::string>& options, const std::vector<std::string>& command)
{
    if (options.count("--evict")) {
        const std::vector<std::string> files = linesOf(options.at("--evict"));
        bench::evictFromPageCache(files);
        const bench::CachedPages left = bench::cachedPages(files);
        std::printf("evicted_files=%zu\nfile_pages=%ld\ncached_pages_left=%ld\n", files.size(), left.total,
                    left.cached);
    }
    const std::vector<int> cores = programCores(options);
    bench::ScreenWatch screen;
    screen.waitForQuiet(quietTime);
    const long long started = monotonicNanoseconds();
    bench::WatchedProgram program(command, cores);
    const long long firstFrame = waitForFirstFrame(program, screen, started);
    const long long settled = waitUntilIdle(program, screen);
    const bench::MemoryReading memory = program.memory();
    if (options.count("--smaps") && !program.copyMemoryMap(options.at("--smaps")))
        fail("cannot copy the memory map");
    program.stop();
    std::printf("first_frame_ms=%.3f\nsettled_ms=%.3f\npeak_rss_kib=%ld\nresident_kib=%ld\n"
                "private_dirty_kib=%ld\nanonymous_kib=%ld\n",
                double(firstFrame - started) / millisecond,
                double((settled < 0 ? firstFrame : settled) - started) / millisecond, memory.peakResident,
                memory.resident, memory.privateDirty, memory.anonymous);
    return 0;
}

void printList(const char* name, const std::vector<double>& values)
{
    std::printf("%s=", name);
    for (size_t i = 0; i < values.size(); ++i)
        std::printf(i ? ",%.1f" : "%.1f", values[i]);
    std::printf("\n");
}

// Single releases, each after the program has gone idle with its key held, and bursts of
// releases back to back, the keys alternating as two players' do. A single release is timed
// to its first pixels on the server, a burst from its first release to its last pixels. The
// first single is the first release the program ever gets, and is reported apart.
int keys(const std::map<std::string, std::string>& options, const std::vector<std::string>& command)
{
    const int singles = std::atoi(options.at("--singles").c_str());
    const int bursts = std::atoi(options.at("--bursts").c_str());
    const int burstLength = std::atoi(options.at("--burst-length").c_str());
    const std::vector<int> cores = programCores(options);
    bench::ScreenWatch screen;
    const long long started = monotonicNanoseconds();
    bench::WatchedProgram program(command, cores);
    waitForFirstFrame(program, screen, started);
    if (!screen.lastMappedWindow())
        fail("the program showed no window");
    waitUntilIdle(program, screen);
    screen.focus(screen.lastMappedWindow());
    waitUntilIdle(program, screen);
    const unsigned keycodes[] = {screen.keycodeOf('a'), screen.keycodeOf('k')};

    std::vector<double> singleMicroseconds;
    double firstMicroseconds = -1;
    int unseen = 0; // releases that changed no pixel
    for (int i = 0; i < singles; ++i) {
        const unsigned key = keycodes[i % 2];
        screen.sendKey(key, true);
        screen.flush();
        waitUntilIdle(program, screen);
        const long long released = monotonicNanoseconds();
        screen.sendKey(key, false);
        screen.flush();
        const long long shown = screen.waitForDamage(released + 2'000 * millisecond);
        if (shown < 0)
            ++unseen;
        else if (i == 0)
            firstMicroseconds = double(shown - released) / 1000;
        else
            singleMicroseconds.push_back(double(shown - released) / 1000);
        waitUntilIdle(program, screen);
    }

    std::vector<double> burstMicroseconds;
    for (int i = 0; i < bursts; ++i) {
        screen.sendKey(keycodes[0], true);
        screen.flush();
        waitUntilIdle(program, screen);
        const long long first = monotonicNanoseconds();
        for (int release = 0; release < burstLength; ++release) {
            screen.sendKey(keycodes[release % 2], false);
            if (release + 1 < burstLength)
                screen.sendKey(keycodes[(release + 1) % 2], true);
        }
        screen.flush();
        const long long last = waitUntilIdle(program, screen);
        if (last < 0)
            ++unseen;
        else
            burstMicroseconds.push_back(double(last - first) / 1000);
    }
    program.stop();
    if (firstMicroseconds < 0)
        fail("the first release changed no pixel");
    std::printf("first_release_us=%.1f\n", firstMicroseconds);
    printList("single_release_us", singleMicroseconds);
    printList("burst_us", burstMicroseconds);
    std::printf("unseen_releases=%d\n", unseen);
    return 0;
}

int run(int argc, char** argv)
{
    if (argc < 2)
        fail("usage: outside_probe startup|keys [OPTION VALUE...] -- PROGRAM [ARGUMENT...]");
    std::map<std::string, std::string> options;
    int at = 2;
    for (; at + 1 < argc && std::strcmp(argv[at], "--") != 0; at += 2)
        options[argv[at]] = argv[at + 1];
    if (at >= argc || std::strcmp(argv[at], "--") != 0 || at + 1 >= argc)
        fail("no program after --");
    const std::vector<std::string> command(argv + at + 1, argv + argc);
    if (std::strcmp(argv[1], "startup") == 0)
        return startup(options, command);
    if (std::strcmp(argv[1], "keys") == 0 && options.count("--singles") && options.count("--bursts")
        && options.count("--burst-length"))
        return keys(options, command);
    fail("unknown mode or missing option");
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "outside_probe: %s\n", error.what());
        return 1;
    }
}
