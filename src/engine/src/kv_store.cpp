/*
 * Keeps typed key-value pairs in memory and saves them to an SQLite file on request. Opening
 * checks that the file is a store, then loads every row into a map; reads and writes use that map,
 * and changed keys are remembered until Flush writes them in one transaction. A file that cannot
 * be used puts the store in a refused state, where values live in memory only. A separate lock
 * file keeps two processes off one store, and WriteCopy makes a whole copy of a store file.
 */
#include "engine/kv_store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <type_traits>
#include <variant>

#include "engine/log.hpp"
#include "engine/number_text.hpp"
#include "engine_state.hpp"
#ifdef __EMSCRIPTEN__
#include "engine/web.hpp"
#endif

// On-disk layout: one WITHOUT ROWID table kv(key TEXT PRIMARY KEY, value) whose value column
// has no declared type, so SQLite keeps each value's storage class (INTEGER, REAL, TEXT) and
// that class is the key's type. The header's application_id marks the file as ours; anything
// else is left untouched.
//
// Journal: WAL with synchronous=FULL. WAL alone already makes a killed process harmless (a
// commit is whole or absent); FULL adds an fsync per commit so that a flush reported as done
// also survives a power cut. Flushes are rare (minutes apart), so the fsync is cheap.

namespace engine {
namespace {

// Existing files carry this number in their header, so changing it makes them all refused.
constexpr int32_t kApplicationId = 0x4F64456E;  // "OdEn"
// Written only when an empty store is set up. A file with a higher number is refused, while one
// with a lower number is opened as it is.
constexpr int kSchemaVersion = 1;

using Value = std::variant<int32_t, float, std::string>;

// Nothing inside is escaped, so the result is for messages, not for SQL.
std::string Quoted(std::string_view s) {
    std::string out = "\"";
    out.append(s);
    out += '"';
    return out;
}

// One-row, one-column query; false when it fails.
bool QueryInt(sqlite3* db, const char* sql, int64_t& out) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(stmt) == SQLITE_ROW;
    // `out` is left alone when there is no row.
    if (ok) out = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return ok;
}

bool QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(stmt) == SQLITE_ROW;
    if (ok) {
        const auto* text = sqlite3_column_text(stmt, 0);
        // A NULL column comes back as an empty string.
        out = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(stmt);
    return ok;
}

// Bitwise for floats, so that -0.0 replaces 0.0.
template <typename T>
bool Same(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, float>)
        return std::memcmp(&a, &b, sizeof a) == 0;
    else
        return a == b;
}

std::string ColumnBytes(sqlite3_stmt* stmt, int column) {
    // The text is asked for before its size, because that call may convert the value and the size
    // must be that of the converted text. Using the size keeps zero bytes inside the value.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return p ? std::string(p, size_t(sqlite3_column_bytes(stmt, column))) : std::string();
}

// The holder writes its id just after taking the lock; a reader arriving in between waits a moment.
long ReadHolder(int fd) {
    // Waits up to 20 times 10 ms, about 0.2 seconds, and answers 0 when no id shows up. Parsing
    // stops at the newline, so "4711\n+" still reads as 4711.
    for (int attempt = 0; attempt < 20; ++attempt) {
        char text[32] = {};
        const ssize_t got = pread(fd, text, sizeof text - 1, 0);
        if (got > 0) {
            const long pid = std::strtol(text, nullptr, 10);
            if (pid > 0) return pid;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

}  // namespace

// Null means that another process holds the store; `holder` is then its process id, or 0 if it
// could not be read. When locking itself fails, the caller gets a lock object without a
// descriptor, so the game still runs but holds nothing.
std::unique_ptr<StoreLock> StoreLock::Take(const std::string& storePath, long& holder) {
    holder = 0;
    const std::string lockPath = storePath + ".lock";
    std::unique_ptr<StoreLock> lock(new StoreLock());
    // The file is not truncated here, since that would wipe the holder's id before it is known who
    // has the lock. Close-on-exec stops a program started later from inheriting the descriptor,
    // and the lock with it.
    const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("store: cannot make the lock file " + Quoted(lockPath) + ": " +
                   std::strerror(errno) + "; another game on the same store would not be stopped");
        return lock;
    }
    // Non-blocking, so a second game gets its answer at once instead of hanging until the first
    // one ends.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) {
            Log::Error("store: cannot lock " + Quoted(lockPath) + ": " + std::strerror(errno) +
                       "; another game on the same store would not be stopped");
            close(fd);
            return lock;
        }
        holder = ReadHolder(fd);
        // A byte past the holder's id tells it that someone tried to open its store.
        const int knock = open(lockPath.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (knock >= 0) {
            if (write(knock, "+", 1) != 1)
                Log::Info("store: could not tell the holder of " + Quoted(lockPath));
            close(knock);
        }
        close(fd);
        return nullptr;
    }
    const std::string pid = std::to_string(long(getpid())) + "\n";
    // Emptied first, as leftovers of a longer id or an old knock would count as an open request.
    // Writing "99\n" over "12345\n+" would leave 7 bytes where 3 are expected. A failure here is
    // only logged, because the lock itself is held.
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != ssize_t(pid.size()))
        Log::Error("store: cannot write the process id to " + Quoted(lockPath));
    lock->_fd = fd;
    lock->_idBytes = int64_t(pid.size());
    return lock;
}

StoreLock::~StoreLock() {
    // Closing the descriptor releases the lock; the lock file stays on disk.
    if (_fd >= 0) close(_fd);
}

// Tells once whether someone knocked since the last call. With id "4711\n" the file is 5 bytes;
// two knocks make it 7, and cutting it back to 5 answers both with a single true.
bool StoreLock::TakeOpenRequest() {
    struct stat st {};
    if (_fd < 0 || fstat(_fd, &st) != 0 || st.st_size <= _idBytes) return false;
    if (ftruncate(_fd, _idBytes) != 0)
        return false;  // could not clear it: better no raise than one per frame
    return true;
}

// The working state behind KvStore. `values` is what callers read; the database is written at
// setup, by Flush and by KeepCorruptCopy.
struct KvStore::Impl {
    std::string path;
    std::unique_ptr<StoreLock> lock;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    // Set by Refuse when opening fails. Gets and sets still work on `values`, but Flush returns
    // false.
    bool refused = false;

    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, Value, std::less<>> values;
    // Keys changed since the last flush; the current value (or its absence) is what gets written.
    std::set<std::string, std::less<>> dirty;
    // Set by DeleteAll. The next flush empties the table before it writes the dirty keys, so keys
    // set after DeleteAll survive.
    bool clearAll = false;

    // The database is closed here, before the members are destroyed, so the lock is let go only
    // after the file is closed.
    ~Impl() { Close(); }

    // Statements are finalized before their connection is closed. The pointers are cleared so that
    // a second call, as after Refuse and then the destructor, does nothing.
    void Close() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        upsert = remove = nullptr;
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    // SQLite leaves the handle null only when it could not allocate one.
    std::string DbError() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    bool Exec(const char* sql, std::string& why) {
        char* msg = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
        why = msg ? msg : DbError();
        // The message belongs to SQLite's allocator and must be freed through it; freeing null is
        // allowed.
        sqlite3_free(msg);
        return false;
    }

    // Callers build the reason before this runs, which matters because Close drops the connection
    // that DbError reads from.
    void Refuse(const std::string& why) {
        Log::Error("store: cannot use " + Quoted(path) + ": " + why +
                   "; values stay in memory and are not saved");
        Close();
        refused = true;
    }

    // Looks at an existing file's header without SQLite, so that a file that is not ours is
    // never written, checkpointed or given journal files. Empty when the file may be opened,
    // else the reason to refuse it.
    static std::string CheckHeader(const std::string& path) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) return "not a regular file";
        std::ifstream in(path, std::ios::binary);
        if (!in) return "cannot be read";
        // An SQLite database starts with a 100-byte header. Its first 16 bytes are the text
        // compared below together with its closing zero.
        unsigned char header[100] = {};
        in.read(reinterpret_cast<char*>(header), sizeof header);
        const auto got = in.gcount();
        if (got == 0) return {};  // empty: left by a crash at creation, ours to set up
        if (got < std::streamsize(sizeof header) ||
            std::memcmp(header, "SQLite format 3", 16) != 0) {
            return "not a store file (not a database)";
        }
        // Header numbers are stored high byte first, so bytes 0, 0, 0, 1 give 1. The casts to
        // unsigned keep a high top byte from being shifted into a sign bit.
        auto bigEndian = [&](int at) {
            return int64_t(uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 |
                           uint32_t(header[at + 2]) << 8 | uint32_t(header[at + 3]));
        };
        // Both are written when the store is set up, before the file switches to WAL,
        // so the main file's header always carries them.
        if (bigEndian(68) != kApplicationId) return "not a store file (another database)";
        // The application id sits at offset 68 and the user version at offset 60.
        if (bigEndian(60) > kSchemaVersion) return "written by a newer version of the game";
        return {};
    }

    // Each step relies on the one before: check the header, connect, check identity, create the
    // table, set the journal, prepare the statements, load. The first failure ends in Refuse,
    // which closes whatever was opened so far.
    void Open() {
        const bool inMemory = path == ":memory:";
        std::error_code ec;
        if (!inMemory && std::filesystem::exists(path, ec)) {
            if (std::string why = CheckHeader(path); !why.empty()) return Refuse(why);
        } else if (!inMemory) {
            // Made here, readable by the player only; SQLite gives its journal files the same mode.
            const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            // A failed creation is not reported here, because the SQLite open below meets the same
            // problem and gives the reason.
            if (fd >= 0) close(fd);
        }
        int rc =
            sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // SQLite can hand back a handle even when opening fails; DbError reads it, and Refuse
        // closes it.
        if (rc != SQLITE_OK) return Refuse(DbError());
        sqlite3_extended_result_codes(db, 1);
        // Waits up to two seconds for another connection's lock before giving up with a busy
        // error.
        sqlite3_busy_timeout(db, 2000);
        // SQLite may fall back to read-only access although writing was asked for, so this is
        // checked now rather than found out at the first flush.
        if (!inMemory && sqlite3_db_readonly(db, "main") == 1)
            return Refuse("the file is read-only");

        // The header check passed; the database itself (after any journal recovery) decides.
        int64_t appId = 0, tables = 0, version = 0;
        if (!QueryInt(db, "PRAGMA application_id", appId) ||
            !QueryInt(db, "SELECT count(*) FROM sqlite_schema", tables) ||
            !QueryInt(db, "PRAGMA user_version", version)) {
            return Refuse(DbError());
        }
        // Both conditions are needed: a database with tables but no application id belongs to
        // another program and is refused below.
        const bool empty = appId == 0 && tables == 0;
        if (!empty && appId != kApplicationId) return Refuse("not a store file (another database)");
        if (version > kSchemaVersion) return Refuse("written by a newer version of the game");

        std::string why;
        // The id, version and table go in as one transaction, so a crash leaves either an empty
        // file, set up again at the next start, or a complete store.
        if (empty) {
            std::ostringstream init;
            init << "BEGIN IMMEDIATE;"
                 << "PRAGMA application_id=" << kApplicationId << ";"
                 << "PRAGMA user_version=" << kSchemaVersion << ";"
                 << "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)"
                    " WITHOUT ROWID;"
                 << "COMMIT;";
            if (!Exec(init.str().c_str(), why)) {
                std::string ignored;
                // A failing statement can leave the transaction open. The outcome goes to
                // `ignored` so that `why` keeps the first reason.
                Exec("ROLLBACK", ignored);
                return Refuse(why);
            }
        }
        if (!inMemory) {
            std::string mode;
            if (!QueryText(db, "PRAGMA journal_mode=WAL", mode) || mode != "wal") {
                return Refuse("cannot switch to WAL journal (" + (mode.empty() ? DbError() : mode) +
                              ")");
            }
        }
        if (!Exec("PRAGMA synchronous=FULL", why)) return Refuse(why);
        // Prepared only now because both statements need the table to exist.
        if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1,
                               &upsert, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, "DELETE FROM kv WHERE key = ?1", -1, &remove, nullptr) !=
                SQLITE_OK) {
            return Refuse(DbError());
        }
        if (!Load(why)) return Refuse(why);
        if (!inMemory) {
            Log::Info("store: opened " + Quoted(path) + " (" + std::to_string(values.size()) +
                      " keys)");
        }
    }

    // Fills `values` from the table without marking anything dirty, so loading alone causes no
    // write.
    bool Load(std::string& why) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &stmt, nullptr) != SQLITE_OK) {
            why = DbError();
            return false;
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            std::string key = ColumnBytes(stmt, 0);
            switch (sqlite3_column_type(stmt, 1)) {
                case SQLITE_INTEGER: {
                    const int64_t v = sqlite3_column_int64(stmt, 1);
                    // 3000000000 does not fit in an int32_t, so it becomes the string "3000000000"
                    // rather than a wrapped number.
                    if (v < std::numeric_limits<int32_t>::min() ||
                        v > std::numeric_limits<int32_t>::max()) {
                        values[key] =
                            KeptAsText(key, std::to_string(v), "an integer outside 32 bits");
                    } else {
                        values[key] = int32_t(v);
                    }
                    break;
                }
                case SQLITE_FLOAT: {
                    const double v = sqlite3_column_double(stmt, 1);
                    // A finite 1e300 would overflow a float and is kept as text. An infinity
                    // passes through, as a float can hold it.
                    if (std::isfinite(v) && std::fabs(v) > double(FLT_MAX)) {
                        values[key] =
                            KeptAsText(key, ShortestText(v), "a number beyond 32-bit floats");
                    } else {
                        values[key] = float(v);
                    }
                    break;
                }
                case SQLITE_TEXT:
                    values[key] = ColumnBytes(stmt, 1);
                    break;
                case SQLITE_BLOB: {
                    // The pointer is null for a blob of zero length, which then becomes an empty
                    // string.
                    const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, 1));
                    values[key] = KeptAsText(
                        key, std::string(p ? p : "", size_t(sqlite3_column_bytes(stmt, 1))),
                        "bytes of no known kind");
                    break;
                }
                default:
                    Log::Error("store: " + Quoted(path) + ": key " + Quoted(key) +
                               " holds a value of unknown kind; ignored");
                    break;
            }
        }
        sqlite3_finalize(stmt);
        // The loop also ends on an error. The rows read so far are dropped then, so that a refused
        // store does not show only part of its keys.
        if (rc != SQLITE_DONE) {
            why = DbError();
            values.clear();
            return false;
        }
        return true;
    }

    // A stored value the three types cannot hold is read as its text: the game then finds a
    // value of the wrong type and treats it as corrupt, and the disk keeps it until rewritten.
    std::string KeptAsText(const std::string& key, std::string text, const char* what) const {
        Log::Error("store: " + Quoted(path) + ": key " + Quoted(key) + " holds " + what +
                   "; read as its text");
        return text;
    }

    // Writes one key's current state with the prepared statements; false on failure.
    bool WriteKey(const std::string& key) {
        auto it = values.find(key);
        // A key missing from `values` was deleted, so its row is removed; otherwise the row is
        // inserted or replaced.
        sqlite3_stmt* stmt = it == values.end() ? remove : upsert;
        sqlite3_reset(stmt);
        // SQLITE_STATIC makes SQLite use the bytes in place. The key and the map's value must
        // therefore stay unchanged until the bindings are cleared below.
        sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_STATIC);
        if (it != values.end()) {
            const Value& v = it->second;
            if (auto* i = std::get_if<int32_t>(&v))
                sqlite3_bind_int(stmt, 2, *i);
            else if (auto* f = std::get_if<float>(&v))
                sqlite3_bind_double(stmt, 2, double(*f));
            else {
                const auto& s = std::get<std::string>(v);
                sqlite3_bind_text(stmt, 2, s.data(), int(s.size()), SQLITE_STATIC);
            }
        }
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    }

    void Touch(std::string_view key) {
        if (dirty.find(key) == dirty.end()) dirty.emplace(key);
    }

    template <typename T>
    const T* Find(std::string_view key) const {
        // A missing key and a value of another type both give null, so the getters fall back to
        // their default for either.
        auto it = values.find(key);
        return it == values.end() ? nullptr : std::get_if<T>(&it->second);
    }

    // Marks the key dirty only on a real change: setting int 5 over int 5 does nothing, while
    // float 5 over int 5 replaces the value and its type.
    template <typename T>
    void Set(std::string_view key, T value) {
        auto it = values.find(key);
        if (it == values.end()) {
            values.emplace(std::string(key), Value(std::move(value)));
        } else {
            if (const T* old = std::get_if<T>(&it->second); old && Same(*old, value)) return;
            it->second = Value(std::move(value));
        }
        Touch(key);
    }
};

// Opening does not report failure to the caller directly; Refused tells whether the file is in
// use.
KvStore::KvStore(const std::string& path, std::unique_ptr<StoreLock> lock)
    : _impl(std::make_unique<Impl>()) {
    _impl->path = path;
    _impl->lock = std::move(lock);
    _impl->Open();
}

// Nothing is saved here. Changes not yet flushed are lost, and for a usable file the log says so.
KvStore::~KvStore() {
    if (!_impl->refused && (_impl->clearAll || !_impl->dirty.empty()) &&
        _impl->path != ":memory:") {
        Log::Info("store: " + Quoted(_impl->path) + " closed with " +
                  std::to_string(_impl->dirty.size()) + " unflushed changes");
    }
}

bool KvStore::HasKey(std::string_view key) const { return _impl->values.count(key) != 0; }

void KvStore::DeleteKey(std::string_view key) {
    auto it = _impl->values.find(key);
    if (it == _impl->values.end()) return;
    _impl->values.erase(it);
    // The key stays in `dirty` without a value, which tells WriteKey to delete its row. If it was
    // never saved, the delete simply matches nothing.
    _impl->Touch(key);
}

void KvStore::DeleteAll() {
    _impl->values.clear();
    // Older pending changes are pointless once the whole table is to be emptied. The disk is
    // untouched until Flush.
    _impl->dirty.clear();
    _impl->clearAll = true;
}

int32_t KvStore::GetInt(std::string_view key, int32_t defaultValue) const {
    // There is no conversion between types: a stored float 3 gives the default here.
    const int32_t* v = _impl->Find<int32_t>(key);
    return v ? *v : defaultValue;
}

float KvStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* v = _impl->Find<float>(key);
    return v ? *v : defaultValue;
}

std::string KvStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = _impl->Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

std::string KvStore::ValueText(std::string_view key) const {
    auto it = _impl->values.find(key);
    // A missing key and an empty string look the same in the result.
    if (it == _impl->values.end()) return {};
    if (auto* i = std::get_if<int32_t>(&it->second)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&it->second)) return ShortestText(*f);
    return std::get<std::string>(it->second);
}

void KvStore::KeepCorruptCopy(std::string_view key) {
    Impl& s = *_impl;
    const std::string copy = std::string(key) + kCorruptSuffix;
    // The first copy wins: a later call does not overwrite one that is already there.
    if (!HasKey(key) || HasKey(copy)) return;
    SetString(copy, ValueText(key));
    // With a clear pending, a copy written alone would be wiped by the next flush, so everything
    // is flushed together. For a refused store, Flush just logs and the copy stays in memory.
    if (s.refused || s.clearAll) {
        Flush();
        return;
    }
    // The copy alone, so that no other pending change reaches the disk outside its save.
    std::string why;
    bool ok = s.Exec("BEGIN IMMEDIATE", why);
    if (ok && !s.WriteKey(copy)) {
        ok = false;
        why = s.DbError();
    }
    if (ok) ok = s.Exec("COMMIT", why);
    if (!ok) {
        std::string ignored;
        // Some errors make SQLite roll back by itself. Autocommit is off only while a transaction
        // is still open, and only then is there something to undo.
        if (!sqlite3_get_autocommit(s.db)) s.Exec("ROLLBACK", ignored);
        Log::Error("store: keeping " + Quoted(copy) + " in " + Quoted(s.path) + " failed: " + why +
                   "; it goes with the next flush");
        return;
    }
    // The copy is on disk now, so the next flush need not write it again.
    s.dirty.erase(copy);
}

void KvStore::SetInt(std::string_view key, int32_t value) { _impl->Set(key, value); }

void KvStore::SetFloat(std::string_view key, float value) {
    // The value column is NOT NULL, so a NaN let through would make its insert fail, and the whole
    // flush with it.
    if (std::isnan(value)) {
        // SQLite turns NaN into NULL, so it would not come back as a float.
        Log::Error("store: SetFloat(" + Quoted(key) + ") given NaN; key left unchanged");
        return;
    }
    _impl->Set(key, value);
}

void KvStore::SetString(std::string_view key, std::string_view value) {
    _impl->Set(key, std::string(value));
}

// Writes all pending changes or none. On failure the dirty keys and the clear mark stay, so a
// later call tries the same work again; with nothing pending it returns true without touching the
// file.
bool KvStore::Flush() {
    Impl& s = *_impl;
    if (s.refused) {
        Log::Error("store: flush refused for " + Quoted(s.path) +
                   " (the file was not usable at open)");
        return false;
    }
    if (!s.clearAll && s.dirty.empty()) return true;

    std::string why;
    bool ok = s.Exec("BEGIN IMMEDIATE", why);
    // The table is emptied before the keys are written, or keys set after DeleteAll would be lost.
    if (ok && s.clearAll) ok = s.Exec("DELETE FROM kv", why);
    for (auto it = s.dirty.begin(); ok && it != s.dirty.end(); ++it) {
        ok = s.WriteKey(*it);
        if (!ok) why = "writing key " + Quoted(*it) + ": " + s.DbError();
    }
    if (ok) ok = s.Exec("COMMIT", why);
    if (!ok) {
        std::string ignored;
        if (!sqlite3_get_autocommit(s.db)) s.Exec("ROLLBACK", ignored);
        Log::Error("store: flush of " + Quoted(s.path) + " failed: " + why +
                   "; changes kept for the next flush");
        return false;
    }
    // Forgotten only after COMMIT has succeeded.
    s.dirty.clear();
    s.clearAll = false;
#ifdef __EMSCRIPTEN__
    // A page's files are in memory: only IndexedDB outlives a reload.
    web::PersistDataFolder();
#endif
    return true;
}

namespace {
bool SyncPath(const std::string& path, int flags, std::string& why) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        why = "cannot open " + Quoted(path) + ": " + std::strerror(errno);
        return false;
    }
    const bool ok = fsync(fd) == 0;
    // The error text is built before close, which may change errno.
    if (!ok) why = "cannot sync " + Quoted(path) + ": " + std::strerror(errno);
    close(fd);
    return ok;
}
}  // namespace

// Copies what is on disk, so unflushed changes are not in it. The copy is built beside the target
// under a temporary name, synced and then renamed, so a crash midway leaves the old target as it
// was.
bool KvStore::WriteCopy(const std::string& storePath, const std::string& target, std::string& why) {
    namespace fs = std::filesystem;
    const std::string part = target + ".part";
    std::error_code ec;
    // VACUUM INTO refuses a target that already has content, so a leftover would block every later
    // copy.
    fs::remove(part, ec);  // left by a copy that was cut off
    if (std::string bad = Impl::CheckHeader(storePath); !bad.empty()) {
        why = Quoted(storePath) + ": " + bad;
        return false;
    }
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(storePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* stmt = nullptr;
        // VACUUM INTO writes one consistent picture of the database, including commits still in
        // the WAL file, which copying the main file alone would miss.
        ok = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &stmt, nullptr) == SQLITE_OK;
        if (ok) {
            sqlite3_bind_text(stmt, 1, part.c_str(), -1, SQLITE_TRANSIENT);
            ok = sqlite3_step(stmt) == SQLITE_DONE;
        }
        if (!ok) why = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
    } else {
        // Here too the handle may exist after a failed open, and closing it below accepts null.
        why = db ? sqlite3_errmsg(db) : "out of memory";
    }
    sqlite3_close_v2(db);
    if (ok) chmod(part.c_str(), 0600);
    // The data must reach the disk before the rename, or a power cut could leave the final name on
    // an incomplete file.
    ok = ok && SyncPath(part, O_RDONLY, why);
    if (ok && rename(part.c_str(), target.c_str()) != 0) {
        why = "cannot rename " + Quoted(part) + ": " + std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        fs::remove(part, ec);
        return false;
    }
    // Syncing the folder makes the rename itself last. A bare name like "copy.db" has an empty
    // parent, so "." is used. A failure here returns false although the new copy already stands at
    // the target.
    const fs::path folder = fs::path(target).parent_path();
    if (!SyncPath(folder.empty() ? "." : folder.string(), O_RDONLY | O_DIRECTORY, why))
        return false;
#ifdef __EMSCRIPTEN__
    web::PersistDataFolder();  // the copy is whole in memory; IndexedDB takes it in one go
#endif
    return true;
}

std::vector<std::string> KvStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_impl->values.size());
    // The map is ordered, so the keys come out sorted by their bytes.
    for (const auto& [key, value] : _impl->values) keys.push_back(key);
    return keys;
}

KvStore::Type KvStore::TypeOf(std::string_view key) const {
    auto it = _impl->values.find(key);
    if (it == _impl->values.end()) return Type::None;
    // The numbers follow the order of types in `Value`; reordering the variant means changing
    // these cases too.
    switch (it->second.index()) {
        case 0:
            return Type::Int;
        case 1:
            return Type::Float;
        default:
            return Type::String;
    }
}

const std::string& KvStore::Path() const { return _impl->path; }

bool KvStore::Refused() const { return _impl->refused; }

// The store keeps ownership, so the pointer lasts only as long as the store does.
StoreLock* KvStore::Lock() const { return _impl->lock.get(); }

namespace {
std::unique_ptr<KvStore>& SharedSlot() { return detail::State().store; }
}  // namespace

// With no store set, the first call makes one in memory, so callers always get a working store,
// though nothing in it is saved.
KvStore& KvStore::Shared() {
    auto& slot = SharedSlot();
    if (!slot) slot = std::make_unique<KvStore>(":memory:");
    return *slot;
}

// The store held before is destroyed, and references taken from Shared end with it.
void KvStore::SetShared(std::unique_ptr<KvStore> store) { SharedSlot() = std::move(store); }

// Leaves the slot empty, so the next Shared call starts a fresh in-memory store.
std::unique_ptr<KvStore> KvStore::ReleaseShared() { return std::move(SharedSlot()); }

}  // namespace engine
