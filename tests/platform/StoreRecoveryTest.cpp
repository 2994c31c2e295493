// The store under trouble: only true damage moves a file aside; a full disk, a file
// that cannot be written, a busy file and a second game keep the file and its values.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/Log.hpp"
#include "platform/Store.hpp"
#include "support/Harness.hpp"
#include "support/KilledChild.hpp"

namespace gr::test {
namespace {
namespace fs = std::filesystem;

// Every log line while alive.
struct LogLines {
    std::vector<std::string> lines;
    // The sink keeps the address of this object, so the object must stay where it is until the
    // destructor removes the sink.
    LogLines() {
        Log::setSink([this](LogLevel, const std::string& l) { lines.push_back(l); });
    }
    // Goes back to no sink, not to an earlier one, so two of these must not overlap in one
    // process.
    ~LogLines() { Log::setSink(nullptr); }
    // Counts lines, not hits: a line that holds the text twice counts once.
    int count(const std::string& text) const {
        int n = 0;
        for (auto& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }
    std::string all() const {
        std::string s;
        for (auto& l : lines) s += l + "\n";
        return s;
    }
};

// Each call has its own connection, so a later call reads the schema afresh from the file.
// breakIndex depends on this.
void sql(const std::string& path, const std::string& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &err);
    // Copied before the buffer is freed. The result is asserted last, so the connection is closed
    // on failure too.
    std::string msg = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << msg;
}

// Writes the values that expectProgressKept looks for; the two must change together. The store
// closes on return, which leaves the file free for the test.
void writeProgress(const std::string& path) {
    Store s;
    ASSERT_TRUE(s.open(path));
    s.setInt("level", 12);
    s.setInt("coin", 4321);
    s.setInt("Language", 5);
    s.setString("keyDayLastPlay", "12/23/2026 07:20:58");
    s.commit();
}

// The file is where it was, nothing was set aside, and it still holds the progress.
void expectProgressKept(const std::string& path) {
    int aside = 0;
    for (auto& e : fs::directory_iterator(fs::path(path).parent_path()))
        aside += e.path().filename().string().find(".damaged-") != std::string::npos;
    EXPECT_EQ(aside, 0) << "a file was set aside";
    Store s;
    ASSERT_TRUE(s.open(path));
    // Read-write also means that nobody holds the file any more, so every other Store on it must
    // be closed before this check runs.
    EXPECT_EQ(s.mode(), Store::Mode::ReadWrite);
    EXPECT_EQ(s.getInt("level"), 12);
    EXPECT_EQ(s.getInt("coin"), 4321);
    EXPECT_EQ(s.getInt("Language"), 5);
    EXPECT_EQ(s.getString("keyDayLastPlay"), "12/23/2026 07:20:58");
}

// Expects a log that was listening before s was opened, since the warning it counts may come from
// the open itself.
void expectPlaysReadOnly(Store& s, LogLines& log) {
    EXPECT_EQ(s.mode(), Store::Mode::ReadOnly) << log.all();
    EXPECT_EQ(s.getInt("level"), 12);  // the game plays with the stored values
    EXPECT_EQ(s.getInt("Language"), 5);
    EXPECT_EQ(log.count("progress will not be saved"), 1) << log.all();
    EXPECT_EQ(log.count("damaged"), 0) << log.all();
    // A level won meanwhile: many frames commit, the log does not fill up.
    s.setInt("level", 13);
    for (int i = 0; i < 100; ++i) s.commit();
    // The new value is answered from memory even though it cannot reach the file.
    EXPECT_EQ(s.getInt("level"), 13);
    // Counts all lines since the open: 100 commits may add at most one to the warning above.
    EXPECT_LE(log.lines.size(), 2u) << log.all();
}

// Runs body in a child process (for limits and identities the test must not keep);
// the child's exit status 0 means its checks passed.
void inChild(const std::function<void()>& body) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child works on a copy of the test's memory, so its failed checks are unknown to the
    // parent. The exit status carries them over, and _exit keeps the child from destroying objects
    // such as the parent's TempDir.
    if (pid == 0) {
        body();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "child died with signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's checks failed (its output is above)";
}

// A small tmpfs where this process may mount one, else none.
struct SmallDisk {
    std::string dir;
    // False where the mount was refused; dir is then a plain folder that still works for files but
    // has no size limit.
    bool mounted = false;
    explicit SmallDisk(const std::string& at) : dir(at) {
        fs::create_directories(dir);
        mounted = mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k") == 0;
    }
    ~SmallDisk() {
        // A detached mount leaves the folder at once, even if a file on it is still open.
        if (mounted) umount2(dir.c_str(), MNT_DETACH);
    }
    // Adds blocks of 4096 bytes until one fails. With 256 KiB that is fewer than 64 blocks, as the
    // database already takes its share. The flush after each block makes the full disk show in the
    // stream's state and so ends the loop.
    void fill() {
        std::ofstream f(dir + "/filler", std::ios::binary);
        std::string block(4096, 'x');
        while (f.write(block.data(), std::streamsize(block.size()))) f.flush();
    }
    void freeUp() { fs::remove(dir + "/filler"); }
};

TEST(StoreTrouble, AFullDiskKeepsTheFileAndSavesOnceThereIsRoomAgain) {
    TempDir tmp;
    // Declared after tmp and so destroyed before it: the disk is unmounted before the folder
    // around it goes.
    SmallDisk disk(tmp.file("disk"));
    std::string path = disk.dir + "/settings.db";
    writeProgress(path);
    if (disk.mounted) {
        disk.fill();
        {
            LogLines log;
            Store s;
            // No pause between attempts, so the single commit after freeUp tries again at once
            // instead of waiting out the delay.
            s.retryDelay = std::chrono::milliseconds(0);
            s.open(path);
            EXPECT_EQ(s.getInt("level"), 12) << log.all();
            EXPECT_EQ(log.count("damaged"), 0) << log.all();
            s.setInt("level", 13);
            for (int i = 0; i < 20; ++i) s.commit();
            EXPECT_LE(log.lines.size(), 2u) << log.all();  // one warning, not one per frame
            disk.freeUp();
            s.commit();
            // No longer dirty means that the level held back by the full disk has now been
            // written.
            EXPECT_FALSE(s.dirty()) << log.all();
            // The disk fills up again during play.
            disk.fill();
            s.setInt("coin", 1);
            for (int i = 0; i < 20; ++i) s.commit();
            // The second shortage is reported again, but once for its 20 failed commits.
            EXPECT_EQ(log.count("cannot save progress"), 1) << log.all();
            disk.freeUp();
            // Puts the starting value back, as expectProgressKept wants 4321 at the end.
            s.setInt("coin", 4321);
            s.commit();
            EXPECT_FALSE(s.dirty()) << log.all();
        }
        Store again;
        ASSERT_TRUE(again.open(path));
        EXPECT_EQ(again.getInt("level"), 13);  // saved once there was room
        // Level 13 has proved its point; 12 goes back for the check shared by both branches.
        again.setInt("level", 12);
        again.commit();
    } else {
        // No mount here: a file-size limit makes every write that grows a file fail.
        inChild([&] {
            // Going over the limit raises this signal, which would end the child. Ignored, it
            // leaves the write to fail with an error that the store can handle.
            std::signal(SIGXFSZ, SIG_IGN);
            // Both the soft and the hard limit are 0. An ordinary process cannot raise a hard
            // limit again, which is why this runs in a child.
            rlimit lim{0, 0};
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lim), 0);
            LogLines log;
            Store s;
            s.open(path);
            EXPECT_EQ(s.getInt("level"), 12) << log.all();
            EXPECT_EQ(log.count("damaged"), 0) << log.all();
            s.setInt("level", 13);
            for (int i = 0; i < 20; ++i) s.commit();
            EXPECT_LE(log.lines.size(), 2u) << log.all();
        });
    }
    expectProgressKept(path);
}

TEST(StoreTrouble, AFileThatCannotBeWrittenIsPlayedReadOnly) {
    TempDir tmp;
    std::string path = tmp.file("settings.db");
    writeProgress(path);
    // Opens the folder to other users, so that the identity taken on in the child can reach the
    // file and read it.
    chmod(tmp.path().c_str(), 0755);
    inChild([&] {
        if (geteuid() == 0) {
            // The file belongs to another user (root ignores modes, so become someone else).
            ASSERT_EQ(setgid(65534), 0);
            // The group has to change first: once the user is no longer root, setgid would be
            // refused.
            ASSERT_EQ(setuid(65534), 0);
        } else {
            chmod(path.c_str(), 0444);
            // The folder is closed as well, because SQLite creates its journal files beside the
            // database.
            chmod(tmp.path().c_str(), 0555);
        }
        LogLines log;
        Store s;
        s.retryDelay = std::chrono::milliseconds(0);
        s.open(path);
        expectPlaysReadOnly(s, log);
    });
    // Gives the rights back, as the check below opens the store for writing.
    chmod(tmp.path().c_str(), 0755);
    chmod(path.c_str(), 0644);
    expectProgressKept(path);
}

TEST(StoreTrouble, ABusyFileIsWaitedForNotSetAside) {
    TempDir tmp;
    std::string path = tmp.file("settings.db");
    writeProgress(path);
    // Another program keeps the file locked for 2.5 s.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Setting ival to itself takes the write lock without changing a value, so the progress can
    // still be compared afterwards.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE settings SET ival=ival;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // From here on the thread owns the connection: it commits and closes it while the main thread
    // waits inside open.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    });
    {
        LogLines log;
        Store s;
        EXPECT_TRUE(s.open(path)) << log.all();
        EXPECT_EQ(s.mode(), Store::Mode::ReadWrite);
        EXPECT_EQ(s.getInt("coin"), 4321);
        // Waiting is no trouble worth a message: a busy file that becomes free in time leaves the
        // log empty.
        EXPECT_TRUE(log.lines.empty()) << log.all();
    }
    // The thread uses other by reference, so it must end before the test does.
    release.join();
    expectProgressKept(path);
}

TEST(StoreTrouble, ASecondGameOnTheSameFolderPlaysReadOnly) {
    TempDir tmp;
    std::string path = tmp.file("settings.db");
    writeProgress(path);
    {
        Store first;
        ASSERT_TRUE(first.open(path));
        // Starts listening after the first store is open, so that only the second one's messages
        // are counted.
        LogLines log;
        Store second;
        second.open(path);
        EXPECT_EQ(second.mode(), Store::Mode::InUse);
        EXPECT_EQ(second.getInt("coin"), 4321);
        EXPECT_EQ(log.count("in use by another running game"), 1) << log.all();
        second.setInt("coin", 1);  // must not overwrite the first game's progress
        second.commit();
        first.setInt("level", 12);
        // The first store can still write while the second is open. Both close at the end of this
        // block, before the file is checked.
        first.commit();
    }
    expectProgressKept(path);
}

TEST(StoreTrouble, ALockOfAGameThatDiedIsNotStale) {
    TempDir tmp;
    std::string path = tmp.file("settings.db");
    writeProgress(path);
    ASSERT_NO_FATAL_FAILURE(runThenKill([&] {
        Store s;
        s.open(path);
        // The process dies with the store open, so no destructor releases the lock. The check
        // below then demands read-write, which a lock left behind would prevent.
        dieNow();
    }));
    expectProgressKept(path);
}

// A folder that cannot hold the store, and the text that the log must contain in exactly one line.
struct FolderCase {
    const char* dataDir;
    const char* says;
};

class StoreUnusableFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(StoreUnusableFolder, SaysWhatIsWrongAndPlaysFromMemory) {
    LogLines log;
    Store s;
    EXPECT_FALSE(s.open(std::string(GetParam().dataDir) + "/settings.db"));
    EXPECT_EQ(s.mode(), Store::Mode::Memory);
    EXPECT_EQ(log.count("damaged"), 0) << log.all();
    EXPECT_EQ(log.count("moved aside"), 0) << log.all();
    EXPECT_EQ(log.count(GetParam().says), 1) << log.all();
    s.setInt("level", 2);
    s.commit();
    // With no file at all, a write and a commit still leave the value readable for this run.
    EXPECT_EQ(s.getInt("level"), 2);
}

// The first two are device files, so no folder can be there. /proc/self is a folder, but one in
// which no file can be created, hence the other message.
INSTANTIATE_TEST_SUITE_P(Folders, StoreUnusableFolder,
                         ::testing::Values(FolderCase{"/dev/null", "/dev/null is not a folder"},
                                           FolderCase{"/dev/full", "/dev/full is not a folder"},
                                           FolderCase{"/proc/self", "cannot use /proc/self/settings.db"}));

// A store whose key index has gone wrong. The schema is hidden for a moment so that
// rows reach the table without the index hearing of them.
void breakIndex(const std::string& path, const std::string& rowsBehindTheIndex) {
    // Leaves write-ahead logging, a mode that is recorded in the file, so the connections that
    // follow use a plain rollback journal.
    sql(path, "PRAGMA journal_mode=DELETE");
    // The index belongs to the PRIMARY KEY, so the key is taken out of the table's definition
    // together with the index entry. The entry is kept in a helper table so that the same index,
    // with its old contents, can return later.
    sql(path,
        "PRAGMA writable_schema=ON;"
        "CREATE TABLE hidden AS SELECT * FROM sqlite_schema WHERE name='sqlite_autoindex_settings_1';"
        "DELETE FROM sqlite_schema WHERE name='sqlite_autoindex_settings_1';"
        "UPDATE sqlite_schema SET sql='CREATE TABLE settings(key TEXT NOT NULL, kind INTEGER NOT NULL, ival "
        "INTEGER, sval TEXT)' WHERE name='settings';");
    // This connection sees a table without a key: it neither updates the index nor refuses a
    // repeated key.
    sql(path, rowsBehindTheIndex);
    // Brings back the key and the old index entry. The index now knows nothing of the rows added
    // in between.
    sql(path,
        "PRAGMA writable_schema=ON;"
        "UPDATE sqlite_schema SET sql='CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
        "ival INTEGER, sval TEXT)' WHERE name='settings';"
        "INSERT INTO sqlite_schema SELECT * FROM hidden;");
    sql(path, "DROP TABLE hidden");
}

// Gives "ok" for a sound file; otherwise the messages, run together without a separator.
std::string integrity(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    std::string out;
    while (sqlite3_step(st) == SQLITE_ROW) out += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// The rows slipped in behind the index, the Score expected after the repair, and the words by
// which the log tells which repair was made.
struct IndexCase {
    const char* name;
    const char* rows;
    int score;
    const char* repair;
};

class StoreDamagedIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(StoreDamagedIndex, IsRepairedWithItsValues) {
    TempDir tmp;
    std::string path = tmp.file("settings.db");
    writeProgress(path);
    breakIndex(path, GetParam().rows);
    // Makes sure the damage is real, or the test would pass without any repair.
    ASSERT_NE(integrity(path), "ok");
    {
        LogLines log;
        Store s;
        ASSERT_TRUE(s.open(path));
        EXPECT_EQ(log.count("damaged index"), 1) << log.all();
        EXPECT_EQ(log.count(GetParam().repair), 1) << log.all();
        EXPECT_EQ(s.getInt("coin"), 4321);
        EXPECT_EQ(s.getInt("Score"), GetParam().score);
        // Deleting a key really deletes it.
        s.deleteKey("Score");
        s.setInt("level", 13);
        s.commit();
    }
    // Checked once the store is closed, so it covers the repaired file together with the deletion
    // and the write made after the repair.
    EXPECT_EQ(integrity(path), "ok");
    Store s;
    ASSERT_TRUE(s.open(path));
    EXPECT_FALSE(s.hasKey("Score"));
    EXPECT_EQ(s.getInt("level"), 13);
    EXPECT_EQ(s.getInt("coin"), 4321);
    EXPECT_EQ(s.getString("keyDayLastPlay"), "12/23/2026 07:20:58");
}

INSTANTIATE_TEST_SUITE_P(
    Index, StoreDamagedIndex,
    ::testing::Values(
        // A row the index misses: rebuilding the index mends it.
        IndexCase{"MissingEntry", "INSERT INTO settings VALUES('Score', 0, 250, NULL)", 250, "rebuilt it"},
        // Two rows under one key, as a damaged index lets happen: the later one wins.
        IndexCase{"RepeatedKey",
                  "INSERT INTO settings VALUES('Score', 0, 100, NULL); INSERT INTO settings VALUES('Score', 0, 300, "
                  "NULL)",
                  300, "copied into a fresh file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoreValues, AValueOfTheWrongKindReadsAsTheDefaultWithOneWarning) {
    TempDir tmp;
    std::string path = tmp.file("settings.db");
    writeProgress(path);
    // 4294967296 is 2 to the power of 32, beyond the largest 32-bit integer, 2147483647. SQLite
    // keeps 'seven' as a text and 2.5 as a real even in an INTEGER column, because neither
    // converts to an integer without loss.
    sql(path,
        "INSERT OR REPLACE INTO settings VALUES('wide', 0, 4294967296, NULL);"
        "INSERT OR REPLACE INTO settings VALUES('textUnderInt', 0, 'seven', NULL);"
        "INSERT OR REPLACE INTO settings VALUES('real', 0, 2.5, NULL);");
    LogLines log;
    Store s;
    ASSERT_TRUE(s.open(path));
    struct Case {
        const char* key;
        std::string says;
    };
    for (const Case& c : {Case{"wide", "holds a number that is no 32-bit integer"}, Case{"textUnderInt", "holds a text"},
                   Case{"keyDayLastPlay", "holds a text"}, Case{"real", "holds a number that is no 32-bit integer"}}) {
        // The default is -1 so that it differs from 0, which is what the wide value would give if
        // it were cut to 32 bits.
        EXPECT_EQ(s.getInt(c.key, -1), -1) << c.key;
        EXPECT_EQ(s.getInt(c.key, -1), -1) << c.key;  // asked every frame, warned once
        // The key with its quotes picks out the lines about it. One such line, and one with the
        // expected words, means that the only warning is the right one.
        std::string line = std::string("\"") + c.key + "\" ";
        EXPECT_EQ(log.count(line), 1) << log.all();
        EXPECT_EQ(log.count(line + c.says), 1) << log.all();
    }
    EXPECT_EQ(s.getString("level", "none"), "none");
    EXPECT_EQ(log.count("\"level\" holds an integer, not a text"), 1) << log.all();
    // An untouched wide value is written back as it was.
    s.setInt("coin", 5);
    s.commit();
    // Closed first, since a second store on a file still in use would not open for writing.
    s.close();
    Store again;
    ASSERT_TRUE(again.open(path));
    // Written back cut to 32 bits, the value would now read as 0 instead of the default.
    EXPECT_EQ(again.getInt("wide", -1), -1);
    EXPECT_EQ(again.getInt("coin"), 5);
}

}  // namespace
}  // namespace gr::test
