// Fuzz target: arbitrary bytes as the settings file. Opening, reading, writing and
// reopening must never crash, whatever the file holds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Log.hpp"
#include "platform/Store.hpp"

namespace {

// Writes the fuzzer's bytes as settings.db, opens them as a store, reads and changes a few keys,
// commits, and opens the result again. The folder is chosen once per process and emptied before
// each input, to keep inputs independent of one another. No values are checked: a run fails only
// by crashing.
const std::string& folder() {
    static const std::string dir = [] {
        // Memory-backed when there is one: the store syncs every commit.
        std::error_code ec;
        std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        // The process id keeps fuzzers running side by side in separate folders.
        auto d = base / ("gulpreef-fuzz-store-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        gr::Log::setSink([](gr::LogLevel, const std::string&) {});
        return d.string();
    }();
    return dir;
}

void emptyFolder() {
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(folder(), ec)) std::filesystem::remove_all(e.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    emptyFolder();
    std::string path = folder() + "/settings.db";
    {
        // The end of this block closes the stream, which flushes the bytes to the file before the
        // store opens it.
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    {
        gr::Store s;
        s.busyWait = std::chrono::milliseconds(0);
        s.open(path);
        for (const char* key : {"level", "coin", "Language", "Score", "keyDayLastPlay", "keyFish1"}) {
            (void)s.getInt(key);
            (void)s.getString(key);
            (void)s.hasKey(key);
        }
        s.setInt("level", s.getInt("level") + 1);
        s.setString("keyDayLastPlay", "12/24/2026 01:00:00");
        s.deleteKey("Score");
        s.commit();
    }
    // The first store is destroyed by now, so this one has to start from what is on disk.
    gr::Store again;
    again.busyWait = std::chrono::milliseconds(0);
    again.open(path);
    (void)again.getInt("level");
    return 0;
}
