#pragma once
// The player's key-value store: string keys to 32-bit ints, 32-bit floats and strings.
// Changes stay in memory until Flush(), which writes them in one SQLite transaction,
// so a crash never leaves half a save on disk.
//
// Types are strict: a key holds the type of its last Set. Reading it as another type
// gives the default (an int key read with GetString gives "", and so on); setting it
// as another type replaces both value and type. A stored number the types cannot hold (an
// integer outside 32 bits, a finite real beyond the 32-bit float range) or stored bytes of no known
// kind read as their text, so the reader meets a value of the wrong type and nothing is lost.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One process's hold on a store file, so that two games never play on one store: a lock
/// file next to it (the store's path + ".lock", readable by the player only) holds the
/// holder's process id. The kernel drops the hold when the process ends, crash or not.
class StoreLock {
public:
    /// Takes the hold without waiting. Null when another process has it: `holder` is then
    /// that process's id (0 when it cannot be read), and that process learns of the attempt
    /// (TakeOpenRequest). A lock file that cannot be made gives a hold guarding nothing (logged),
    /// so that the store still opens (or is refused on its own terms).
    static std::unique_ptr<StoreLock> Take(const std::string& storePath, long& holder);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    /// True once after each attempt of another process to take this hold since the last call
    /// (the window build then brings itself to the front). One file status read when none came.
    bool TakeOpenRequest();

private:
    StoreLock() = default;
    int _fd = -1;
    int64_t _idBytes = 0;  // length of the id text; anything past it is a request
};

class KvStore {
public:
    /// Opens (creating if needed) the store at this file; ":memory:" for an in-memory one
    /// (flushes succeed and go nowhere lasting). All values are read at open; later reads
    /// never touch the disk.
    /// A file that cannot be opened or is not a store (garbage, another program's database)
    /// logs an error naming the path and gives a refused store: values live in memory,
    /// Flush() returns false, and nothing on disk is written.
    /// With a lock (StoreLock::Take on the same path) the store keeps it until it is
    /// destroyed, and lets it go only after the file is closed.
    explicit KvStore(const std::string& path, std::unique_ptr<StoreLock> lock = nullptr);
    /// Does not flush: changes since the last Flush() are dropped.
    ~KvStore();
    KvStore(const KvStore&) = delete;
    KvStore& operator=(const KvStore&) = delete;

    /// True when the key holds a value of any type (pending changes count).
    bool HasKey(std::string_view key) const;
    /// Removes the key; on disk at the next Flush().
    void DeleteKey(std::string_view key);
    /// Removes every key; on disk at the next Flush().
    void DeleteAll();

    /// The value, or defaultValue when the key is absent or holds another type.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    /// As GetInt, for a float value.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// As GetInt, for a string value.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    /// The value as text whatever its type: ints in decimal, floats in the shortest form that
    /// reads back the same ("inf" for infinity), strings as they are; "" when absent.
    std::string ValueText(std::string_view key) const;

    /// Appended to a key to name the copy KeepCorruptCopy makes.
    static constexpr const char* kCorruptSuffix = "__CORRUPT";
    /// For a value its reader cannot use: copies ValueText(key) under key + kCorruptSuffix and
    /// writes that copy to disk at once, on its own, before anything can write over the key.
    /// Does nothing when the key is absent or a copy is already there (the first one is kept).
    void KeepCorruptCopy(std::string_view key);

    /// Sets the key to this int (its type becomes int); on disk at the next Flush().
    void SetInt(std::string_view key, int32_t value);
    /// NaN is refused (logged, key unchanged): it cannot be stored faithfully.
    void SetFloat(std::string_view key, float value);
    /// Any bytes; the game stores UTF-8.
    void SetString(std::string_view key, std::string_view value);

    /// Writes every change since the last flush in one transaction. False (logged) on failure;
    /// the changes then stay pending. With nothing changed it returns true at once.
    bool Flush();

    /// Writes the last committed contents of the store file at `storePath` to `target`,
    /// whole or not at all: into `target` + ".part", synced, renamed over `target`, and the
    /// folder synced. Uses a connection of its own, read-only, so it may run on another
    /// thread while the game keeps its store open. False, with the reason in `why`, on failure
    /// (`target` is then as it was).
    static bool WriteCopy(const std::string& storePath, const std::string& target,
                          std::string& why);

    /// All keys, sorted (inspection tools).
    std::vector<std::string> Keys() const;
    /// The type a key holds; None when absent.
    enum class Type { None, Int, Float, String };
    /// The key's current type (pending changes count).
    Type TypeOf(std::string_view key) const;

    /// The path given at construction.
    const std::string& Path() const;
    /// True when the file was refused at open (see the constructor).
    bool Refused() const;
    /// The hold given at construction; null without one.
    StoreLock* Lock() const;

    /// The store the game uses. Until the app sets one it is an in-memory store, so code
    /// and tests that never call SetShared() work but keep nothing across runs.
    static KvStore& Shared();
    /// Replaces (and destroys, without flushing) the shared store; null restores a fresh
    /// in-memory one on the next Shared().
    static void SetShared(std::unique_ptr<KvStore> store);
    /// Takes the shared store out (unflushed changes kept), leaving none set; for hosts
    /// that hand the same store to the next Engine, as a disk outlives a process.
    static std::unique_ptr<KvStore> ReleaseShared();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
