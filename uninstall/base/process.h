#pragma once
// Starting programs: a path and its arguments, never a shell.
#include <sys/types.h>

#include <string>
#include <vector>

// Starts argv[0] with argv as its argument list. The child's standard output goes to
// stdout_fd when it is not -1. Descriptors opened with close-on-exec (all of ours) stay
// behind; -1 when the program could not be started.
pid_t start_program(const std::vector<std::string>& argv, int stdout_fd = -1);

// Waits for the child to end: its exit code, or -1 when it ended otherwise.
int wait_program(pid_t pid);
