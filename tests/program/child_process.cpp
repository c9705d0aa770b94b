// Starting and ending the tests' child processes.
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

namespace program_test {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const Options& options)
{
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid < 0)
        throw std::runtime_error("fork failed for " + argv.front());
    if (m_pid == 0) {
        // Should the driver itself die (a crash, a CTest timeout), the child goes with it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        for (const std::string& name : options.unsetEnvironment)
            unsetenv(name.c_str());
        for (const std::string& pair : options.environment)
            putenv(const_cast<char*>(pair.c_str()));
        // The child's program gets the standard descriptors and the one it is given, nothing of
        // the test's (CTest hands the test its log, for one).
        close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
        if (options.inheritedFd >= 0)
            fcntl(options.inheritedFd, F_SETFD, 0);
        // Each file is opened close-on-exec, so that only its copy on the standard descriptor
        // reaches the child's program.
        if (options.quiet) {
            const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        for (const auto& [file, fd] :
             {std::pair{&options.outputFile, STDOUT_FILENO}, {&options.errorFile, STDERR_FILENO}}) {
            if (!file->empty())
                dup2(open(file->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600), fd);
        }
        const int noInput = open("/dev/null", O_RDONLY | O_CLOEXEC);
        dup2(noInput, STDIN_FILENO);
        execvp(args.front(), args.data());
        std::fprintf(stderr, "cannot start %s\n", args.front());
        _exit(127);
    }
}

ChildProcess::~ChildProcess()
{
    if (!running())
        return;
    kill(m_pid, SIGTERM);
    if (!waitForExit(std::chrono::seconds(3))) {
        kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
}

bool ChildProcess::running()
{
    if (m_status || m_pid <= 0)
        return false;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_status = status;
        return false;
    }
    return true;
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds guard)
{
    const auto deadline = std::chrono::steady_clock::now() + guard;
    while (running()) {
        if (std::chrono::steady_clock::now() > deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return m_status ? std::optional<int>(WIFEXITED(*m_status) ? WEXITSTATUS(*m_status) : 128 + WTERMSIG(*m_status))
                    : std::nullopt;
}

std::string contentsOf(const std::string& path)
{
    // Read with stdio, which says an error by a short count: a process's file in /proc fails
    // with ESRCH when the process has gone meanwhile, where a stream would throw.
    std::string contents;
    if (std::FILE* file = std::fopen(path.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            contents.append(buffer, read);
        std::fclose(file);
    }
    return contents;
}

namespace {

pid_t parentOf(pid_t pid)
{
    // The field after the command, which is in parentheses and may hold spaces itself.
    const std::string stat = contentsOf("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t end = stat.rfind(')');
    if (end == std::string::npos)
        return 0;
    std::istringstream rest(stat.substr(end + 2));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    return parent;
}

} // namespace

std::set<pid_t> processesBelowTest(const std::set<pid_t>& spared)
{
    std::set<pid_t> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        bool below = false;
        for (pid_t pid = std::stoi(name); pid > 1; pid = parentOf(pid)) {
            if (spared.count(pid))
                break;
            if (parentOf(pid) == getpid()) {
                below = true;
                break;
            }
        }
        if (below)
            found.insert(std::stoi(name));
    }
    return found;
}

std::string commandsOf(const std::set<pid_t>& pids)
{
    std::string names;
    for (pid_t pid : pids)
        names += contentsOf("/proc/" + std::to_string(pid) + "/comm");
    return names;
}

void endEach(const std::set<pid_t>& pids)
{
    for (pid_t pid : pids)
        kill(pid, SIGKILL);
    for (pid_t pid : pids)
        waitpid(pid, nullptr, 0);
}

} // namespace program_test
