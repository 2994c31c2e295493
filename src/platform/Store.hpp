#pragma once
// The stored-settings store: integers and texts under text keys. Reads come from
// memory; writes go to SQLite in one transaction at the end of the frame that
// made them (commit()), so a write survives even a killed process.
//
// Progress is never thrown away for a failure that is not damage: only a file that
// SQLite reports as not a database or corrupt (confirmed by PRAGMA integrity_check)
// is moved aside. A busy or locked file is waited for; a file that can be read but
// not written (read-only, full disk, another owner) is played read-only and writing
// is retried now and then; a damaged index is rebuilt, or the rows are copied into
// a fresh file. A lock file beside the store keeps a second game on the same data
// folder read-only.
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;

namespace gr {

class Store {
public:
    enum class Mode {
        Memory,     // no file: values live for this run only
        ReadWrite,  // the normal case
        ReadOnly,   // the file could be read but not written; writing is retried
        InUse,      // another game holds the data folder; never written by this one
    };

    Store() = default;
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens (or creates) the store file; false when the game runs on memory only.
    // Without open() the store lives in memory only.
    bool open(const std::string& path);
    void close();
    const std::string& path() const { return path_; }
    Mode mode() const { return mode_; }

    // A value of the other kind (or an integer too wide for 32 bits) reads as the
    // fallback, with one logged warning per key.
    int getInt(const std::string& key, int fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes everything changed since the last commit, in one transaction. After a
    // failure the changes stay queued and the next try waits retryDelay.
    void commit();
    bool dirty() const { return clearAll_ || !pending_.empty(); }
    std::size_t size() const { return values_.size(); }

    std::chrono::milliseconds retryDelay{5000};
    // How long a busy or locked file is waited for at open.
    std::chrono::milliseconds busyWait{8000};

private:
    // A number under an integer key that no 32-bit integer holds (too wide, a real,
    // nothing); kept as it was so that a rewrite of the file does not change it.
    struct Wide {
        std::int64_t v = 0;
        std::optional<double> real;
    };
    using Value = std::variant<int, std::string, Wide>;
    struct Row {
        std::string key;
        Value value;
    };
    enum class Outcome { Ok, Damaged, IndexDamaged, Busy, Failed };

    Outcome openDb(bool writable, std::string& why);
    Outcome checkIntegrity(std::string& why);
    Outcome readRows(std::vector<Row>& rows, std::string& why);
    bool repairIndex(std::vector<Row>& rows, std::string& why);
    bool writeFresh(const std::vector<Row>& rows);
    std::string setAside();
    bool takeFolderLock();
    bool tryWrite();
    void warnOnce(const std::string& key, const char* asked) const;

    std::unordered_map<std::string, Value> values_;
    std::map<std::string, std::optional<Value>> pending_;  // nullopt: deleted
    bool clearAll_ = false;
    sqlite3* db_ = nullptr;
    std::string path_;
    Mode mode_ = Mode::Memory;
    int lockFd_ = -1;
    bool writeFailing_ = false;
    std::string lastError_;
    std::chrono::steady_clock::time_point nextTry_{};
    mutable std::set<std::string> warned_;
};

}  // namespace gr
