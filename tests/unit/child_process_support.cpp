/*
 * Forks the test process, runs the work in the child and carries the string it returns back
 * through a pipe. The parent reads to end of file, then reaps the child and records either a zero
 * exit or the signal that ended it. The other helper clears supplementary groups and switches
 * group, then user.
 */
#include "child_process_support.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr uid_t nobodyId = 65534;

}  // namespace

ChildOutcome runInChild(const std::function<std::string()>& work) {
    ChildOutcome outcome;
    int channel[2];
    if (pipe(channel) != 0) {
        outcome.report = std::string("pipe: ") + std::strerror(errno);
        return outcome;
    }
    const pid_t child = fork();
    if (child < 0) {
        outcome.report = std::string("fork: ") + std::strerror(errno);
        close(channel[0]);
        close(channel[1]);
        return outcome;
    }
    if (child == 0) {
        close(channel[0]);
        const std::string report = work();
        size_t sent = 0;
        while (sent < report.size()) {
            const ssize_t written = write(channel[1], report.data() + sent, report.size() - sent);
            if (written <= 0) {
                break;
            }
            sent += static_cast<size_t>(written);
        }
        _exit(0);
    }
    // Closing the parent's write end lets read see end of file once the child is gone.
    close(channel[1]);
    char chunk[512];
    ssize_t received = 0;
    while ((received = read(channel[0], chunk, sizeof chunk)) > 0) {
        outcome.report.append(chunk, static_cast<size_t>(received));
    }
    close(channel[0]);
    int status = 0;
    if (waitpid(child, &status, 0) == child) {
        outcome.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    return outcome;
}

std::string dropRootPrivileges() {
    if (geteuid() != 0) {
        return "";
    }
    // Group goes before user, since after setuid the process may no longer change its group.
    if (setgroups(0, nullptr) != 0 || setgid(nobodyId) != 0 || setuid(nobodyId) != 0) {
        return std::string("cannot become nobody: ") + std::strerror(errno);
    }
    return "";
}
