#pragma once
// A process that dies mid-way, the way a phone kills a game: no destructors, no
// flush, nothing.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace gr::test {

// Dies on the spot. Call it inside the scope of whatever must not be cleaned up.
[[noreturn]] inline void dieNow() {
    kill(getpid(), SIGKILL);
    _exit(1);
}

// Runs `body` in a forked child, which ends by calling dieNow(); returns once it is dead.
// Wrap the call in ASSERT_NO_FATAL_FAILURE: a child that died otherwise stops the test.
inline void runThenKill(const std::function<void()>& body) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        ADD_FAILURE() << "the child's body returned without dieNow()";
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child exited instead of dying";
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
}

}  // namespace gr::test
