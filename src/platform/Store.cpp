#include "platform/Store.hpp"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>

#include "platform/Log.hpp"

namespace gr {
namespace fs = std::filesystem;

namespace {
bool exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        Log::error(std::string("settings store: ") + (err ? err : sqlite3_errstr(rc)));
        sqlite3_free(err);
        return false;
    }
    return true;
}
}  // namespace

Store::~Store() {
    commit();
    close();
}

void Store::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool Store::open(const std::string& path) {
    close();
    values_.clear();
    pending_.clear();
    clearAll_ = false;
    path_ = path;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (openFile(path) && loadAll()) return true;
    close();
    setAside();
    values_.clear();
    if (openFile(path) && loadAll()) return true;
    close();
    Log::error("settings store: cannot open " + path + "; settings are kept in memory only");
    return false;
}

bool Store::openFile(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(db_, 2000);
    // WAL with full sync: a committed frame survives a killed process and a power cut.
    return exec(db_, "PRAGMA journal_mode=WAL") && exec(db_, "PRAGMA synchronous=FULL") &&
           exec(db_,
                "CREATE TABLE IF NOT EXISTS settings("
                "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, sval TEXT)");
}

bool Store::loadAll() {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(check) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!ok) return false;

    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, ival, sval FROM settings", -1, &st, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st, 0);
        if (!k) continue;
        std::string key(reinterpret_cast<const char*>(k), sqlite3_column_bytes(st, 0));
        if (sqlite3_column_int(st, 1) == 0) {
            values_[key] = int(sqlite3_column_int64(st, 2));
        } else {
            const unsigned char* s = sqlite3_column_text(st, 3);
            values_[key] = std::string(s ? reinterpret_cast<const char*>(s) : "", sqlite3_column_bytes(st, 3));
        }
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

void Store::setAside() {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    std::string aside = path_ + ".damaged-" + std::to_string(stamp);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    for (const char* extra : {"-wal", "-shm"}) fs::remove(path_ + extra, ec);
    Log::error("settings store: " + path_ + " is damaged; moved aside to " + aside + " and starting fresh");
}

int Store::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

std::string Store::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

void Store::setInt(const std::string& key, int value) {
    values_[key] = value;
    pending_[key] = Value(value);
}

void Store::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    pending_[key] = Value(value);
}

void Store::deleteKey(const std::string& key) {
    values_.erase(key);
    pending_[key] = std::nullopt;
}

void Store::deleteAll() {
    values_.clear();
    pending_.clear();
    clearAll_ = true;
}

void Store::commit() {
    if (!dirty()) return;
    if (!db_) {
        pending_.clear();
        clearAll_ = false;
        return;
    }
    if (!exec(db_, "BEGIN IMMEDIATE")) return;
    bool ok = true;
    if (clearAll_) ok = exec(db_, "DELETE FROM settings");
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    ok = ok &&
         sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4)",
                            -1, &put, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &del, nullptr) == SQLITE_OK;
    for (auto& [key, value] : pending_) {
        if (!ok) break;
        sqlite3_stmt* st = value ? put : del;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        if (value) {
            if (auto* i = std::get_if<int>(&*value)) {
                sqlite3_bind_int(st, 2, 0);
                sqlite3_bind_int64(st, 3, *i);
                sqlite3_bind_null(st, 4);
            } else {
                const std::string& s = std::get<std::string>(*value);
                sqlite3_bind_int(st, 2, 1);
                sqlite3_bind_null(st, 3);
                sqlite3_bind_text(st, 4, s.data(), int(s.size()), SQLITE_TRANSIENT);
            }
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (ok && exec(db_, "COMMIT")) {
        pending_.clear();
        clearAll_ = false;
    } else {
        Log::error(std::string("settings store: commit failed: ") + sqlite3_errmsg(db_));
        exec(db_, "ROLLBACK");  // pending writes stay queued for the next frame
    }
}

}  // namespace gr
