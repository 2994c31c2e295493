/*
 * Settings live in a memory map, and changes to them are mirrored to a SQLite file. open() takes
 * the lock file, opens the database, checks it and loads the rows into values_; how far it gets
 * decides mode_, which later commits follow. Setters change values_ at once and queue the same
 * change in pending_, where the last change to a key wins, and commit() hands the queue to
 * tryWrite(). A failed write leaves the queue as it was, so a later commit() sends it again.
 * Damage leads to a rebuild or to the file being moved aside, other failures to read-only or
 * memory-only play.
 */
#include "platform/Store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/Log.hpp"

namespace gr {
namespace fs = std::filesystem;

namespace {

// How long a commit during play waits for a file another program holds.
constexpr std::chrono::milliseconds kFrameWait{250};

// Kind 0 puts the value in ival, other kinds in sval. INTEGER on ival is an affinity and not a
// check, so a text or a real can sit there too, which readRows() allows for. The text primary key
// brings its own unique index, the one repairIndex() deals with.
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, sval TEXT)";

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT.
bool damageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}
bool busyCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// SQLite's words for the failure, with the system's when it has them ("disk I/O
// error: No space left on device").
std::string errText(sqlite3* db, int rc) {
    std::string s = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // A connection with no error recorded answers "not an error", which would hide the code passed
    // in.
    if (s.empty() || s == "not an error") s = sqlite3_errstr(rc);
    if (int e = db ? sqlite3_system_errno(db) : 0) s += std::string(": ") + std::strerror(e);
    return s;
}

// Runs a statement that returns no rows we need, waiting out a busy file until the
// deadline (the busy timeout covers most waits, not all of them).
int run(sqlite3* db, const char* sql, std::chrono::steady_clock::time_point deadline = {}) {
    for (;;) {
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        // The default deadline is the clock's epoch, which has passed already, so a call without
        // one makes a single attempt. With a deadline in the past the statement still runs once.
        if (!busyCode(rc) || std::chrono::steady_clock::now() >= deadline) return rc;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

std::string stamp() {
    return std::to_string(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

}  // namespace

// Clearing nextTry_ lifts the pause commit() keeps after a failure. The commit must come before
// close(), since tryWrite() needs the connection.
Store::~Store() {
    nextTry_ = {};  // one last try for whatever is still queued
    commit();
    if (dirty() && mode_ != Mode::Memory && mode_ != Mode::InUse)
        Log::error("settings store: the last changes could not be saved to " + path_);
    close();
}

// Can be called repeatedly, as both handles return to their empty values. Closing the descriptor
// gives up the lock from takeFolderLock(). Queued changes are not written here.
void Store::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

// Replaces the current connection. On a result other than Ok, db_ is null again and why holds the
// error text.
Store::Outcome Store::openDb(bool writable, std::string& why) {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    // Only the start of the game waits long; a retry during play must not stall a frame.
    std::chrono::milliseconds wait = mode_ == Mode::Memory ? busyWait : kFrameWait;
    auto deadline = std::chrono::steady_clock::now() + wait;
    // The text is taken before the close, since it comes from the connection. sqlite3_open_v2 can
    // hand out a handle even when it fails, so that case needs the close as well.
    auto fail = [&](int rc) {
        why = errText(db_, rc);
        sqlite3_close(db_);
        db_ = nullptr;
        if (damageCode(rc)) return Outcome::Damaged;
        return busyCode(rc) ? Outcome::Busy : Outcome::Failed;
    };
    int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, int(wait.count()));
    // Opening alone may not read the file yet, so both branches run statements that do. A file
    // that is no database then fails here and not at the first row.
    if (writable) {
        // WAL with full sync: a committed frame survives a killed process and a power cut.
        if ((rc = run(db_, "PRAGMA journal_mode=WAL", deadline)) != SQLITE_OK) return fail(rc);
        if ((rc = run(db_, "PRAGMA synchronous=FULL", deadline)) != SQLITE_OK) return fail(rc);
        if ((rc = run(db_, kSchema, deadline)) != SQLITE_OK) return fail(rc);
    } else if ((rc = run(db_, "SELECT count(*) FROM sqlite_schema", deadline)) != SQLITE_OK) {
        return fail(rc);
    }
    sqlite3_busy_timeout(db_, int(kFrameWait.count()));  // for the commits of each frame
    return Outcome::Ok;
}

// IndexDamaged stands for any damage integrity_check finds while the file still
// opens: the rows may be readable past it.
Store::Outcome Store::checkIntegrity(std::string& why) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        why = errText(db_, rc);
        return damageCode(rc) ? Outcome::Damaged : busyCode(rc) ? Outcome::Busy : Outcome::Failed;
    }
    std::vector<std::string> lines;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        lines.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
    }
    sqlite3_finalize(st);
    // The loop ended on an error, so the check did not finish and the lines gathered so far prove
    // nothing.
    if (rc != SQLITE_DONE) {
        why = errText(db_, rc);
        return damageCode(rc) ? Outcome::Damaged : busyCode(rc) ? Outcome::Busy : Outcome::Failed;
    }
    // A whole database answers with the single row "ok". Otherwise the rows describe problems, and
    // the first one goes into why.
    if (lines.size() == 1 && lines[0] == "ok") return Outcome::Ok;
    why = lines.empty() ? "integrity check gave no answer" : lines[0];
    return Outcome::IndexDamaged;
}

// Every row, read from the table itself (not through an index that may be wrong);
// where one key has several rows the last written wins.
Store::Outcome Store::readRows(std::vector<Row>& rows, std::string& why) {
    rows.clear();
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, ival, sval FROM settings NOT INDEXED ORDER BY rowid", -1,
                                &st, nullptr);
    if (rc != SQLITE_OK) {
        why = errText(db_, rc);
        if (busyCode(rc)) return Outcome::Busy;
        // A database without our table (or with another one under its name) is not a store.
        return (damageCode(rc) || (rc & 0xff) == SQLITE_ERROR) ? Outcome::Damaged : Outcome::Failed;
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st, 0);
        // A row without a key could not be asked for by a caller, so it is passed over.
        if (!k) continue;
        // The byte count keeps text with an embedded zero byte whole. It is asked for after
        // sqlite3_column_text, whose conversion can change the count.
        std::string key(reinterpret_cast<const char*>(k), std::size_t(sqlite3_column_bytes(st, 0)));
        Value v;
        if (sqlite3_column_int(st, 1) == 0) {
            // The stored type decides, not the declared one. 3000000000 is past INT_MAX
            // (2147483647) and becomes Wide{3000000000, nullopt}; a real 1.5 becomes Wide{0, 1.5}.
            // A text becomes a string, so getInt() on it gives the fallback.
            switch (sqlite3_column_type(st, 2)) {
                case SQLITE_INTEGER: {
                    std::int64_t i = sqlite3_column_int64(st, 2);
                    if (i >= INT_MIN && i <= INT_MAX) v = int(i);
                    else v = Wide{i, std::nullopt};
                    break;
                }
                case SQLITE_TEXT:
                case SQLITE_BLOB: {
                    const unsigned char* s = sqlite3_column_text(st, 2);
                    v = std::string(s ? reinterpret_cast<const char*>(s) : "", std::size_t(sqlite3_column_bytes(st, 2)));
                    break;
                }
                case SQLITE_FLOAT: v = Wide{0, sqlite3_column_double(st, 2)}; break;
                default: v = Wide{0, std::nullopt}; break;
            }
        } else {
            const unsigned char* s = sqlite3_column_text(st, 3);
            v = std::string(s ? reinterpret_cast<const char*>(s) : "", std::size_t(sqlite3_column_bytes(st, 3)));
        }
        rows.push_back({std::move(key), std::move(v)});
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        why = errText(db_, rc);
        return busyCode(rc) ? Outcome::Busy : damageCode(rc) ? Outcome::Damaged : Outcome::Failed;
    }
    return Outcome::Ok;
}

// Rebuilds the indexes; when that does not make the file whole (a unique index over
// rows that now repeat a key, damage outside the indexes) the rows go into a fresh file.
bool Store::repairIndex(std::vector<Row>& rows, std::string& why) {
    std::string again;
    // REINDEX can succeed while other damage remains, so the check has to pass again before the
    // file is kept.
    if (run(db_, "REINDEX") == SQLITE_OK && checkIntegrity(again) == Outcome::Ok) {
        Log::error("settings store: " + path_ + " had a damaged index (" + why + "); rebuilt it, every setting kept");
        return true;
    }
    // From here on the rows in memory are the source, because setAside() closes the connection to
    // the old file.
    std::string aside = setAside();
    if (aside.empty()) return false;
    if (!writeFresh(rows)) {
        Log::error("settings store: " + path_ + " had a damaged index (" + why + "); moved aside to " + aside +
                   " but the settings could not be written to a fresh file");
        return false;
    }
    // The set counts distinct keys, as damaged rows may repeat one: rows a, b, a are reported as 2
    // settings.
    std::set<std::string> keys;
    for (const Row& r : rows) keys.insert(r.key);
    Log::error(logLine("settings store: ", path_, " had a damaged index (", why, "); ", keys.size(),
                       " settings copied into a fresh file, the old file kept as ", aside));
    return true;
}

// Expects the old file to be out of the way, so that openDb() creates an empty one. The rows pass
// through pending_ so that tryWrite() stores them in one transaction; for a repeated key the later
// row overwrites the earlier one in the map.
bool Store::writeFresh(const std::vector<Row>& rows) {
    std::string why;
    if (openDb(true, why) != Outcome::Ok) return false;
    std::unordered_map<std::string, Value> last;
    for (const Row& r : rows) last[r.key] = r.value;
    for (auto& [k, v] : last) pending_[k] = v;  // wide integers stay as they were
    return tryWrite();
}

// Returns the new path, or an empty string when the rename fails and the file stays where it was.
// The connection is closed first so that SQLite no longer uses the files being moved.
std::string Store::setAside() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    std::string aside = path_ + ".damaged-" + stamp();
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) {
        Log::error("settings store: " + path_ + " is damaged but could not be moved aside (" + ec.message() +
                   "); it is left as it is");
        return {};
    }
    // The journal belongs with the file it journals.
    for (const char* extra : {"-wal", "-shm"}) {
        std::error_code e2;
        if (fs::exists(path_ + extra, e2)) fs::rename(path_ + extra, aside + extra, e2);
    }
    return aside;
}

// False tells open() that another process holds the lock. LOCK_NB makes flock answer at once
// instead of waiting for that game to end. On success lockFd_ keeps the descriptor open, because
// the lock lasts as long as the descriptor does.
bool Store::takeFolderLock() {
    int fd = ::open((path_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return true;  // a folder we cannot write to; the open below says so
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return errno != EWOULDBLOCK;
    }
    lockFd_ = fd;
    return true;
}

// Starts from an empty state, so it can be called again with another path; changes still queued
// for the former path are dropped, so commit them first. While mode_ is Memory, openDb() waits for
// busyWait and not for the short kFrameWait, so mode_ must not be set before the file has been
// opened.
bool Store::open(const std::string& path) {
    close();
    values_.clear();
    pending_.clear();
    warned_.clear();
    clearAll_ = false;
    writeFailing_ = false;
    nextTry_ = {};
    path_ = path;
    mode_ = Mode::Memory;
    // The shared way out: it drops what was loaded, gives up connection and lock, and returns
    // false so that a caller can return its result directly.
    auto memoryOnly = [&](const std::string& why) {
        close();
        values_.clear();
        pending_.clear();
        mode_ = Mode::Memory;
        Log::error("settings store: cannot use " + path_ + " (" + why +
                   "); settings are kept in memory only and progress will not be saved");
        return false;
    };

    fs::path file(path);
    fs::path folder = file.parent_path();
    std::error_code ec;
    if (!folder.empty()) {
        // Success is judged by the folder's status below; ec just supplies the message.
        fs::create_directories(folder, ec);
        std::error_code e2;
        fs::file_status fst = fs::status(folder, e2);
        if (!fs::exists(fst))
            return memoryOnly("the folder " + folder.string() + " cannot be made: " + (ec ? ec : e2).message());
        if (!fs::is_directory(fst)) return memoryOnly(folder.string() + " is not a folder");
    }
    fs::file_status st = fs::status(file, ec);
    bool existed = fs::exists(st);
    if (existed && !fs::is_regular_file(st)) return memoryOnly("it is not a regular file");

    if (!takeFolderLock()) {
        std::string why;
        std::vector<Row> rows;
        // The other game's values, as far as they can be read; none when they cannot.
        if (existed && openDb(false, why) == Outcome::Ok && readRows(rows, why) == Outcome::Ok)
            for (Row& r : rows) values_[r.key] = std::move(r.value);
        // The values are in memory by now, and commit() drops changes in this mode, so no
        // connection is kept.
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        mode_ = Mode::InUse;
        Log::error("settings store: " + path_ +
                   " is in use by another running game; this one plays read-only and its progress will not be saved");
        return true;
    }

    std::string why;
    std::vector<Row> rows;
    Outcome o = openDb(true, why);
    // SQLite may open a file read-only although read-write was asked for, so Ok alone does not
    // prove that it can be written.
    if (o == Outcome::Ok && sqlite3_db_readonly(db_, "main") == 1) o = Outcome::Failed, why = "the file is read-only";
    if (o == Outcome::Ok) {
        o = checkIntegrity(why);
        // Rows are read even after the check found damage, since repairIndex() needs them in
        // memory before it closes the file. A failed read replaces the outcome, so unreadable rows
        // are not taken for a damaged index.
        if (o == Outcome::Ok || o == Outcome::IndexDamaged) {
            std::string readWhy;
            Outcome r = readRows(rows, readWhy);
            if (r != Outcome::Ok) o = r, why = readWhy;
        }
        if (o == Outcome::IndexDamaged) {
            if (!repairIndex(rows, why)) return memoryOnly("its damage could not be repaired: " + why);
            o = Outcome::Ok;
        }
        if (o == Outcome::Ok) {
            for (Row& r : rows) values_[r.key] = std::move(r.value);
            mode_ = Mode::ReadWrite;
            return true;
        }
    }
    if (o == Outcome::Busy)
        return memoryOnly(logLine("it stayed locked by another program for ", busyWait.count() / 1000.0,
                                  " s: ", why, "; the file is left untouched"));
    if (o == Outcome::Damaged) {
        std::string aside = setAside();
        if (aside.empty()) return memoryOnly("it is damaged: " + why);
        Log::error("settings store: " + path_ + " is damaged (" + why + "); moved aside to " + aside +
                   " and starting fresh");
        values_.clear();
        std::string again;
        if (openDb(true, again) != Outcome::Ok) return memoryOnly(again);
        mode_ = Mode::ReadWrite;
        return true;
    }

    // Not damage: a read-only file, a full disk, another owner. Play with what can be read.
    std::string writeWhy = why;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    if (!existed) return memoryOnly(writeWhy);
    // A read-only connection skips the journal mode and the schema, which are the steps that need
    // write access.
    o = openDb(false, why);
    if (o == Outcome::Ok) o = readRows(rows, why);
    if (o != Outcome::Ok) {
        // Without room for its shared-memory file SQLite cannot read a WAL store the
        // usual way; read the file as it stands.
        std::string plain = path_;
        // path_ holds the URI for this one open and then gets the plain name back, which log lines
        // and later commits use. immutable=1 makes SQLite treat the file as unchanging, so it
        // takes no locks. why2 keeps the first read error in why for the message below.
        path_ = "file:" + plain + "?immutable=1";
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        path_ = plain;
        std::string why2;
        o = rc == SQLITE_OK ? readRows(rows, why2) : Outcome::Failed;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    if (o != Outcome::Ok) return memoryOnly("it can be neither written (" + writeWhy + ") nor read (" + why + ")");
    for (Row& r : rows) values_[r.key] = std::move(r.value);
    mode_ = Mode::ReadOnly;
    // Marked as failing from the start, so commit() waits until nextTry_ before its first attempt
    // and logs the recovery once a write succeeds.
    writeFailing_ = true;
    nextTry_ = std::chrono::steady_clock::now() + retryDelay;
    Log::error("settings store: " + path_ + " can be read but not written (" + writeWhy +
               "); playing with the stored settings, progress will not be saved until it can be written again");
    return true;
}

// The key must be in values_, as the iterator is used without a test; both getters call this after
// finding it. Setting the key removes it from warned_, so a later mismatch is logged again.
void Store::warnOnce(const std::string& key, const char* asked) const {
    if (!warned_.insert(key).second) return;
    auto it = values_.find(key);
    const char* holds = std::holds_alternative<std::string>(it->second) ? "a text"
                        : std::holds_alternative<Wide>(it->second) ? "a number that is no 32-bit integer"
                                                                     : "an integer";
    Log::error("settings store: \"" + key + "\" holds " + holds + ", not " + asked + "; reading the default");
}

int Store::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    warnOnce(key, "an integer");
    return fallback;
}

std::string Store::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    warnOnce(key, "a text");
    return fallback;
}

void Store::setInt(const std::string& key, int value) {
    values_[key] = value;
    pending_[key] = Value(value);
    warned_.erase(key);
}

void Store::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    pending_[key] = Value(value);
    warned_.erase(key);
}

// Queued even when the key is not in values_; the DELETE then matches no row. A set and a delete
// of one key before a commit leave just the delete.
void Store::deleteKey(const std::string& key) {
    values_.erase(key);
    pending_[key] = std::nullopt;
}

// tryWrite() empties the table before it goes through the queue, so older entries can be dropped.
// With a=1 queued, then deleteAll(), then b=2, the transaction clears the table and inserts b
// alone.
void Store::deleteAll() {
    values_.clear();
    pending_.clear();
    clearAll_ = true;
}

// One transaction with everything queued; false (changes kept queued) on failure.
bool Store::tryWrite() {
    lastError_ = "no connection";
    if (!db_) return false;
    // IMMEDIATE takes the write lock at the start, so a busy file fails here and not halfway
    // through the changes.
    if (run(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return false;
    bool ok = true;
    if (clearAll_) ok = run(db_, "DELETE FROM settings") == SQLITE_OK;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    ok = ok &&
         sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4)",
                            -1, &put, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &del, nullptr) == SQLITE_OK;
    for (auto& [key, value] : pending_) {
        if (!ok) break;
        sqlite3_stmt* st = value ? put : del;
        // A statement that has been stepped must be reset before it can be bound again.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        if (value) {
            if (auto* i = std::get_if<int>(&*value)) {
                sqlite3_bind_int(st, 2, 0);
                sqlite3_bind_int64(st, 3, *i);
                sqlite3_bind_null(st, 4);
            } else if (auto* w = std::get_if<Wide>(&*value)) {
                sqlite3_bind_int(st, 2, 0);
                // A Wide goes back as the number it was read as, so 1.5 and 3000000000 survive the
                // copy into a fresh file.
                if (w->real) sqlite3_bind_double(st, 3, *w->real);
                else sqlite3_bind_int64(st, 3, w->v);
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
    // Finalizing a null statement does nothing, so a failed prepare needs no case of its own.
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    // The queue is emptied after COMMIT has succeeded. A failure before that reaches the ROLLBACK
    // with pending_ and clearAll_ unchanged.
    if (ok && run(db_, "COMMIT") == SQLITE_OK) {
        pending_.clear();
        clearAll_ = false;
        return true;
    }
    // Taken before the ROLLBACK, which replaces the connection's last error.
    lastError_ = errText(db_, sqlite3_errcode(db_));
    run(db_, "ROLLBACK");
    return false;
}

void Store::commit() {
    if (!dirty()) return;
    // With no file to write to, the values stay in values_ for this run and the queue is dropped
    // so that it does not grow.
    if (mode_ == Mode::Memory || mode_ == Mode::InUse) {
        pending_.clear();
        clearAll_ = false;
        return;
    }
    auto now = std::chrono::steady_clock::now();
    // After a failure at 10 s with the default retryDelay, commits return here until 15 s, so a
    // failing disk does not cost an attempt in each frame.
    if (writeFailing_ && now < nextTry_) return;
    std::string why;
    if (mode_ == Mode::ReadOnly) {
        // Try the file again; it may have become writable (space freed, rights given).
        Outcome o = openDb(true, why);
        if (o == Outcome::Ok && sqlite3_db_readonly(db_, "main") != 1) {
            // writeFailing_ stays set until tryWrite() succeeds, so the recovery is logged after a
            // saved transaction and not after a mere open.
            mode_ = Mode::ReadWrite;
        } else {
            if (db_) sqlite3_close(db_);
            db_ = nullptr;
            nextTry_ = now + retryDelay;
            return;
        }
    }
    if (tryWrite()) {
        if (writeFailing_) Log::info("settings store: " + path_ + " can be written again; progress is saved");
        writeFailing_ = false;
        return;
    }
    // Logged for the first failure of a series; writeFailing_ silences the following ones until a
    // write succeeds.
    if (!writeFailing_)
        Log::error("settings store: cannot save progress to " + path_ + " (" +
                   lastError_ +
                   "); the changes are kept and saving is retried");
    writeFailing_ = true;
    nextTry_ = now + retryDelay;
}

}  // namespace gr
