#pragma once

#include <sys/wait.h>
#include <unistd.h>

// Runs body in a child process and answers how it ended: its exit code, or
// 128 plus the signal that ended it; -1 where there was no child.
template <typename Body>
int inChild(Body body)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}
