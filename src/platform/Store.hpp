#pragma once
// The stored-settings store: integers and texts under text keys. Reads come from
// memory; writes go to SQLite in one transaction at the end of the frame that
// made them (commit()), so a write survives even a killed process.
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;

namespace gr {

class Store {
public:
    Store() = default;
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens (or creates) the store file. A damaged file is moved aside and a
    // fresh store starts. Without open() the store lives in memory only.
    bool open(const std::string& path);
    void close();
    const std::string& path() const { return path_; }

    int getInt(const std::string& key, int fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes everything changed since the last commit, in one transaction.
    void commit();
    bool dirty() const { return clearAll_ || !pending_.empty(); }
    std::size_t size() const { return values_.size(); }

private:
    using Value = std::variant<int, std::string>;
    bool openFile(const std::string& path);
    bool loadAll();
    void setAside();

    std::unordered_map<std::string, Value> values_;
    std::map<std::string, std::optional<Value>> pending_;  // nullopt: deleted
    bool clearAll_ = false;
    sqlite3* db_ = nullptr;
    std::string path_;
};

}  // namespace gr
