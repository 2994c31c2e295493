// SIGTERM and SIGINT end a running game at a frame boundary, with the store saved.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/Store.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

// True once the running game has written its first-start defaults.
bool started(const std::string& db) {
    // Opened read-only so that polling never creates the file: before the game has made it, the
    // open simply fails.
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually gives a handle even when the open fails, and it still has to be closed.
        sqlite3_close(h);
        return false;
    }
    sqlite3_stmt* st = nullptr;
    // Preparing fails while the settings table does not exist yet, which counts as not started.
    bool yes = sqlite3_prepare_v2(h, "SELECT 1 FROM settings WHERE key='keyFish1'", -1, &st, nullptr) == SQLITE_OK &&
               sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    sqlite3_close(h);
    return yes;
}

// One way to run and stop the game: the signal to send and the flags added to the common command
// line. The name becomes the end of the test's name.
struct StopCase {
    const char* name;
    int sig;
    std::vector<std::string> flags;
};

class StopSignal : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopSignal, EndsTheRunWithTheStoreSavedAndTellsWhyInTheExitStatus) {
    TempDir dir;
    std::vector<std::string> args{GULPREEF_BINARY, "--headless", "--scene", "Level1", "--data-dir", dir.path()};
    for (auto& f : GetParam().flags) args.push_back(f);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::vector<char*> argv;
        // The pointers lead into the strings of args, which stay in place until execv; the list
        // must end in a null pointer.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv fails. _exit leaves without running the test program's own
        // clean-up in the child.
        _exit(127);
    }
    std::string db = dir.file("settings.db");
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!started(db) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(started(db)) << "the game did not start";
    kill(pid, GetParam().sig);

    int status = 0;
    until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    pid_t done = 0;
    // WNOHANG makes waitpid return 0 while the game still runs, so the wait can end after 30
    // seconds.
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (done == 0) {
        kill(pid, SIGKILL);
        // Collects the killed child so that it does not stay behind as a zombie.
        waitpid(pid, &status, 0);
        FAIL() << "the game ignored the signal";
    }
    // A game that lets the signal's default action end it fails here; it has to catch the signal
    // and exit by itself.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    // SIGTERM is 15 and gives 143, SIGINT is 2 and gives 130.
    EXPECT_EQ(WEXITSTATUS(status), 128 + GetParam().sig);

    Store s;
    ASSERT_TRUE(s.open(db));
    EXPECT_EQ(s.mode(), Store::Mode::ReadWrite);  // the game let go of the folder
    EXPECT_EQ(s.getInt("keyFish1"), 1);
    EXPECT_FALSE(s.getString("keyDayLastPlay").empty());
}

INSTANTIATE_TEST_SUITE_P(Runs, StopSignal,
                         ::testing::Values(StopCase{"TermHeadless", SIGTERM, {"--seconds", "600"}},
                                           StopCase{"IntAutoplay", SIGINT, {"--autoplay"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gr::test
