/*
 * Spawns a child from an argument list and collects its exit code; a started pid has to reach
 * wait_program, or the ended child stays a zombie while this program runs.
 */
#include "uninstall/base/process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

pid_t start_program(const std::vector<std::string>& argv, int stdout_fd) {
    if (argv.empty() || argv[0].empty()) return -1;
    std::vector<char*> args;
    // These pointers borrow argv's own text, so argv must stay unchanged until the spawn returns.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    if (stdout_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stdout_fd, 1);
    pid_t pid = -1;
    const int r = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return r == 0 ? pid : -1;
}

int wait_program(pid_t pid) {
    if (pid <= 0) return -1;
    int status = 0;
    // A signal can interrupt the wait while the child still runs; EINTR therefore waits again.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
