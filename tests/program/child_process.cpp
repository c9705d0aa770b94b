// Starting and ending the tests' child processes.
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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
        if (options.inheritedFd >= 0)
            fcntl(options.inheritedFd, F_SETFD, 0);
        if (options.quiet) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        for (const auto& [file, fd] :
             {std::pair{&options.outputFile, STDOUT_FILENO}, {&options.errorFile, STDERR_FILENO}}) {
            if (!file->empty())
                dup2(open(file->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), fd);
        }
        const int noInput = open("/dev/null", O_RDONLY);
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

} // namespace program_test
