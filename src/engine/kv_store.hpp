#pragma once
// The player's key-value store: string keys to 32-bit ints, 32-bit floats and strings.
// Changes stay in memory until Flush(), which writes them in one SQLite transaction,
// so a crash never leaves half a save on disk.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class KvStore {
public:
    /// Opens (creating if needed) the store at this file; ":memory:" for an in-memory one.
    /// A file that cannot be opened or is not a store logs an error and gives an in-memory
    /// store that never writes (so nothing on disk is overwritten).
    explicit KvStore(const std::string& path);
    ~KvStore();
    KvStore(const KvStore&) = delete;
    KvStore& operator=(const KvStore&) = delete;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    /// Writes every change since the last flush in one transaction. False (logged) on failure;
    /// the changes then stay pending.
    bool Flush();

    /// All keys, sorted (inspection tools).
    std::vector<std::string> Keys() const;
    enum class Type { None, Int, Float, String };
    Type TypeOf(std::string_view key) const;

    const std::string& Path() const;

    /// The store the game uses (set at start-up by the app; tests set their own).
    static KvStore& Shared();
    static void SetShared(std::unique_ptr<KvStore> store);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
