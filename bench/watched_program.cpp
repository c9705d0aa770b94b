// The outside probe's view of a program it started, through /proc.
#include "watched_program.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <dirent.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

// Spawns a child process and measures it from outside, reading text files under /proc by the pid
// that posix_spawn stored. Each reading is taken afresh and changes no member; only running() and
// stop() set m_reaped, once waitpid has collected the child. Take readings before that, because
// the child's /proc folder goes when it is reaped.
extern char** environ;

namespace bench {
namespace {

// The whole text of a small /proc file, or "" if it cannot be read.
std::string procText(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The KiB figure after "Name:" at the start of a line of `text`, or -1.
long kibibytesAfter(const std::string& text, const char* field)
{
    const std::string wanted = std::string("\n") + field;
    // The newline put before both strings ties the match to a line start, even on the first line.
    // The two shifts cancel: "Rss:" opening the text is found at 0, and the number is parsed from
    // offset 0 + 4.
    const std::string::size_type at = ("\n" + text).find(wanted);
    return at == std::string::npos ? -1 : std::strtol(text.c_str() + at + std::strlen(field), nullptr, 10);
}

} // namespace

WatchedProgram::WatchedProgram(const std::vector<std::string>& argv, const std::vector<int>& cores)
{
    std::vector<char*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    // The child inherits the processors of the thread that spawns it: the probe takes the
    // program's for the spawn alone, so that its own waits stay off them where it can.
    cpu_set_t own;
    CPU_ZERO(&own);
    if (!cores.empty()) {
        cpu_set_t program;
        CPU_ZERO(&program);
        for (const int core : cores)
            CPU_SET(core, &program);
        if (sched_getaffinity(0, sizeof own, &own) != 0 || sched_setaffinity(0, sizeof program, &program) != 0)
            throw std::runtime_error("cannot run the program on the processors asked for");
    }
    const int failed = posix_spawn(&m_pid, arguments[0], nullptr, nullptr, arguments.data(), environ);
    if (!cores.empty())
        sched_setaffinity(0, sizeof own, &own);
    if (failed) {
        throw std::runtime_error(std::string("cannot start ") + arguments[0] + ": " + std::strerror(failed));
    }
}

WatchedProgram::~WatchedProgram()
{
    stop();
}

bool WatchedProgram::running()
{
    if (m_reaped)
        return false;
    int status = 0;
    // WNOHANG gives 0 while the child runs. After reaping, the kernel may reuse the pid, so
    // m_reaped keeps later calls from waiting on it or signalling it.
    if (waitpid(m_pid, &status, WNOHANG) == m_pid)
        m_reaped = true;
    return !m_reaped;
}

long long WatchedProgram::cpuNanoseconds() const
{
    const std::string tasks = "/proc/" + std::to_string(m_pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (!folder)
        return -1;
    long long total = 0;
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.')
            continue;
        // The first field of schedstat is the time the thread has run, in nanoseconds.
        total += std::strtoll(procText(tasks + "/" + entry->d_name + "/schedstat").c_str(), nullptr, 10);
    }
    closedir(folder);
    return total;
}

MemoryReading WatchedProgram::memory() const
{
    const std::string folder = "/proc/" + std::to_string(m_pid);
    const std::string status = procText(folder + "/status");
    const std::string rollup = procText(folder + "/smaps_rollup");
    return {kibibytesAfter(status, "VmHWM:"), kibibytesAfter(rollup, "Rss:"), kibibytesAfter(rollup, "Private_Dirty:"),
            kibibytesAfter(rollup, "Anonymous:")};
}

bool WatchedProgram::copyMemoryMap(const std::string& path) const
{
    const std::string map = procText("/proc/" + std::to_string(m_pid) + "/smaps");
    std::ofstream copy(path);
    copy << map;
    return !map.empty() && bool(copy);
}

void WatchedProgram::stop()
{
    if (!running())
        return;
    kill(m_pid, SIGTERM);
    // Up to 2000 sleeps of 1 ms; running() reaps the child as soon as it ends.
    for (int waited = 0; waited < 2000 && running(); ++waited) {
        const timespec millisecond{0, 1'000'000};
        nanosleep(&millisecond, nullptr);
    }
    if (running()) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_reaped = true;
    }
}

} // namespace bench
