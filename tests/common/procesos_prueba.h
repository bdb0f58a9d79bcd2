#pragma once
// Process ids for the tests of what a writer leaves behind: one of a process that has
// ended, and a process kept alive while the test needs it.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// The id of a child that has ended and been reaped: no process has it (until the system
// hands it out again, which takes a full turn of the ids).
inline pid_t pid_terminado() {
    const pid_t p = ::fork();
    if (p == 0) ::_exit(0);
    ::waitpid(p, nullptr, 0);
    return p;
}

// A child that waits until it is destroyed.
class ProcesoVivo {
public:
    ProcesoVivo() : pid_(::fork()) {
        if (pid_ == 0) {
            for (;;) ::pause();
        }
    }
    ~ProcesoVivo() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    ProcesoVivo(const ProcesoVivo&) = delete;
    ProcesoVivo& operator=(const ProcesoVivo&) = delete;
    pid_t pid() const { return pid_; }

private:
    pid_t pid_;
};
