// The stored-settings store: memory answers, SQLite keeps, damage is survived.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Store.hpp"
#include "support/Harness.hpp"
#include "support/KilledChild.hpp"

namespace gr::test {
namespace {

// Follows settings from memory to the file and back. A Store that was never opened answers from
// memory alone; once it is opened on a path, commit writes its changes to SQLite, and a new Store
// on that path reads them. With a Harness, running a frame does the commit. The tests close one
// store, by ending its block or killing its process, before opening the next on the same file. The
// last two spoil the file first and expect a working store all the same.
TEST(Store, ReadsWhatWasWrittenAndDefaultsWhenMissing) {
    Store s;
    EXPECT_EQ(s.getInt("level"), 0);
    EXPECT_EQ(s.getString("keyDayLastPlay"), "");
    EXPECT_FALSE(s.hasKey("level"));
    s.setInt("level", 7);
    s.setString("keyDayLastPlay", "12/23/2026 07:20:58");
    EXPECT_EQ(s.getInt("level"), 7);
    EXPECT_TRUE(s.hasKey("level"));
    s.setInt("level", 8);  // write replaces
    EXPECT_EQ(s.getInt("level"), 8);
    EXPECT_EQ(s.getInt("keyDayLastPlay"), 0);  // a text read as an integer is the default
    EXPECT_EQ(s.getString("level"), "");
    s.deleteKey("level");
    EXPECT_FALSE(s.hasKey("level"));
    s.deleteAll();
    EXPECT_EQ(s.size(), 0u);
}

// An empty text marks an integer entry, so the table cannot hold a key whose stored text is empty.
struct Entry {
    std::string key;
    int i;
    std::string text;
};
const std::vector<Entry> kAwkward = {
    {"Score prev", 12, ""},                       // a space, as the game's keys have
    {"it's \"quoted\"; DROP TABLE settings;--", 3, ""},
    {"Star12", 2, ""},
    {"tankfish_nemo_numberFish", -5, ""},
    {"Ünïcödé ключ 鍵", 0, "値 — ค่า — मान"},
    {"", 1, ""},
    {"keyDayLastPlay", 0, "12/23/2026 07:20:58"},
};

void writeAwkward(Store& s) {
    for (auto& e : kAwkward) {
        if (e.text.empty()) s.setInt(e.key, e.i);
        else s.setString(e.key, e.text);
    }
}
void expectAwkward(const Store& s) {
    for (auto& e : kAwkward) {
        EXPECT_TRUE(s.hasKey(e.key)) << e.key;
        // No entry has the value 99, so a lost integer cannot pass for a stored one.
        if (e.text.empty()) EXPECT_EQ(s.getInt(e.key, 99), e.i) << e.key;
        else EXPECT_EQ(s.getString(e.key), e.text) << e.key;
    }
}

TEST(Store, KeysAndTextsOfAnyContentSurviveAReopen) {
    TempDir dir;
    {
        Store s;
        ASSERT_TRUE(s.open(dir.file("settings.db")));
        writeAwkward(s);
        s.commit();
    }
    Store s;
    ASSERT_TRUE(s.open(dir.file("settings.db")));
    expectAwkward(s);
    // The same number of entries shows that no two keys were merged and none was added.
    EXPECT_EQ(s.size(), kAwkward.size());
}

TEST(Store, DeleteAllIsKeptToo) {
    TempDir dir;
    {
        Store s;
        ASSERT_TRUE(s.open(dir.file("settings.db")));
        s.setInt("level", 40);
        s.commit();
        s.deleteAll();
        // Written after deleteAll but saved by the same commit, so the order must hold: clear
        // first, then store coin.
        s.setInt("coin", 600);
        s.commit();
    }
    Store s;
    ASSERT_TRUE(s.open(dir.file("settings.db")));
    EXPECT_FALSE(s.hasKey("level"));
    EXPECT_EQ(s.getInt("coin"), 600);
}

TEST(Store, AFrameWithWritesIsDurableEvenIfTheProcessIsKilled) {
    TempDir dir;
    std::string path = dir.file("settings.db");
    // The child plays one frame that writes, then dies without any clean-up.
    ASSERT_NO_FATAL_FAILURE(runThenKill([&] {
        HarnessOptions o;
        o.storePath = path;
        Harness h(o);
        writeAwkward(h.store());
        // The frame is the only thing that saves here; the test itself never calls commit.
        h.frame();
        dieNow();
    }));
    Store s;
    ASSERT_TRUE(s.open(path));
    expectAwkward(s);
}

TEST(Store, ADamagedFileIsSetAsideAndAFreshStoreStarts) {
    TempDir dir;
    std::string path = dir.file("settings.db");
    {
        std::ofstream f(path, std::ios::binary);
        // A SQLite file begins with a fixed header, which this text does not have.
        f << "this is not a database at all, just words" << std::string(5000, 'x');
    }
    HarnessOptions o;
    o.storePath = path;
    {
        Harness h(o);
        EXPECT_TRUE(h.logged("damaged"));
        EXPECT_EQ(h.store().size(), 0u);
        h.store().setInt("level", 3);
        h.frame();
    }
    int aside = 0;
    // Position 0 means that the name starts with this text, so settings.db itself is not counted.
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().find("settings.db.damaged-") == 0) ++aside;
    EXPECT_EQ(aside, 1);
    Store s;
    ASSERT_TRUE(s.open(path));
    EXPECT_EQ(s.getInt("level"), 3);
}

TEST(Store, ATruncatedDatabaseIsSetAsideToo) {
    TempDir dir;
    std::string path = dir.file("settings.db");
    {
        Store s;
        ASSERT_TRUE(s.open(path));
        // 500 texts of 100 bytes make 50000 bytes, which need far more than one page of 4096.
        for (int i = 0; i < 500; ++i) s.setString(std::string("k").append(std::to_string(i)), std::string(100, 'v'));
        s.commit();
    }
    // A write-ahead log left behind could bring back the pages cut off below.
    std::filesystem::remove(path + "-wal");
    // Leaves 4196 bytes: with pages of 4096, the first page whole and only 100 bytes of the
    // second.
    std::filesystem::resize_file(path, 4096 + 100);
    HarnessOptions o;
    o.storePath = path;
    Harness h(o);
    EXPECT_TRUE(h.logged("damaged"));
    h.store().setInt("coin", 1);
    h.frame();
    EXPECT_EQ(h.store().getInt("coin"), 1);
}

}  // namespace
}  // namespace gr::test
