#pragma once
// Copies of the player's store kept in a "backups" folder beside it: one a day for the last
// seven days the game was played, and one taken before each import or restore replaces the
// store. Each copy is written whole or not at all (engine::KvStore::WriteCopy).
#include <cstdint>
#include <string>
#include <vector>

#include "save/save_code.hpp"

namespace engine {
class KvStore;
}

namespace Yorrel::SaveData {

class SaveBackups {
public:
    /// Daily copies kept; older ones are removed when a new one is taken.
    static constexpr int kDailyKept = 7;

    explicit SaveBackups(std::string storePath);

    struct Entry {
        std::string path;
        std::string kind;   ///< "daily", "import" or "restore"
        std::string stamp;  ///< local time it was taken: "2026-12-25" or "2026-12-25-013015"
    };
    /// Every copy in the folder, newest first.
    std::vector<Entry> List() const;
    const std::string& Folder() const { return _folder; }

    /// The stamps of a local instant in 100-ns ticks since 0001-01-01.
    static std::string DayStamp(int64_t ticks);
    static std::string TimeStamp(int64_t ticks);

    /// Takes the copy of the day `dayStamp` unless it is there, then keeps only the
    /// kDailyKept newest daily copies. Touches nothing of the game, so it may run on a
    /// thread of its own. False, with `why`, when the copy could not be written.
    bool TakeDaily(const std::string& dayStamp, std::string& why) const;
    /// A copy of kind `kind` ("import", "restore") stamped `timeStamp`; its path in `path`.
    bool Take(const std::string& kind, const std::string& timeStamp, std::string& path,
              std::string& why) const;

    /// Reads a copy's contents without changing the copy. False, with `why`, when it cannot.
    bool Read(const Entry& entry, StoreImage& image, std::string& why) const;

    /// Keeps the current store as a copy of `kind` (its committed contents: flush first),
    /// then replaces the whole store by `image` in one transaction. False, with `why`, when
    /// either step fails; the store is then as it was.
    bool Replace(engine::KvStore& store, const StoreImage& image, const std::string& kind,
                 int64_t nowTicks, std::string& why) const;

private:
    std::string _storePath;
    std::string _folder;
};

}  // namespace Yorrel::SaveData
