/*
 * Keeps dated copies of one store as files in a single folder, with no index beside them: the file
 * name alone says what a copy is. TakeDaily and Take build that name, and List splits it again
 * into kind and stamp, which TakeDaily then uses to find the copies to prune. Read turns a copy
 * into a StoreImage; Replace writes an image over a live store once Take has kept the old
 * contents. Failures come back as false with the reason in `why`.
 */
#include "save/save_backups.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/kv_store.hpp"

namespace Yorrel::SaveData {
namespace fs = std::filesystem;

namespace {
constexpr const char* kExtension = ".sqlite3";
constexpr int64_t kTicksPerDay = 864'000'000'000;
constexpr int64_t kDaysTo1970 = 719'162;  // from 0001-01-01

// Whole days since 0001-01-01 are moved to the 1970 base of sys_days: 719'163 days of ticks minus
// 719'162 leaves 1, which is 1970-01-02.
std::chrono::year_month_day Day(int64_t ticks) {
    return std::chrono::year_month_day(
        std::chrono::sys_days(std::chrono::days(ticks / kTicksPerDay - kDaysTo1970)));
}

bool MakeFolder(const std::string& folder, std::string& why) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        why = "cannot make the backup folder " + folder + ": " + ec.message();
        return false;
    }
    // The error code is not looked at afterwards, so a file system that refuses these modes does
    // not stop the backup.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    return true;
}
}  // namespace

SaveBackups::SaveBackups(std::string storePath) : _storePath(std::move(storePath)) {
    // A bare file name has an empty parent path; "." then makes the folder "./backups".
    const fs::path parent = fs::path(_storePath).parent_path();
    _folder = ((parent.empty() ? fs::path(".") : parent) / "backups").string();
}

// Zero padding with the largest unit first makes text order equal to time order, which the sort in
// List relies on.
std::string SaveBackups::DayStamp(int64_t ticks) {
    const auto d = Day(ticks);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(d.year()), unsigned(d.month()),
                  unsigned(d.day()));
    return text;
}

std::string SaveBackups::TimeStamp(int64_t ticks) {
    // The remainder is the time within the day at 10'000'000 ticks a second. 5415 seconds give 1,
    // 30 and 15, so "-013015".
    const int64_t seconds = (ticks % kTicksPerDay) / 10'000'000;
    char text[16];
    std::snprintf(text, sizeof text, "-%02d%02d%02d", int(seconds / 3600), int(seconds / 60 % 60),
                  int(seconds % 60));
    return DayStamp(ticks) + text;
}

std::vector<SaveBackups::Entry> SaveBackups::List() const {
    std::vector<Entry> entries;
    std::error_code ec;
    // With an error code passed, a folder that does not exist yet gives an empty list instead of
    // an exception.
    for (const auto& file : fs::directory_iterator(_folder, ec)) {
        const std::string name = file.path().filename().string();
        if (file.path().extension() != kExtension) continue;  // parts and journals too
        const size_t dash = name.find('-');
        if (dash == std::string::npos) continue;
        const std::string kind = name.substr(0, dash);
        if (kind != "daily" && kind != "import" && kind != "restore") continue;
        // For "daily-2026-12-25.sqlite3" the first dash is at 5, so the stamp is the 24 - 5 - 1 -
        // 8 = 10 characters after it.
        entries.push_back(
            {file.path().string(), kind,
             name.substr(dash + 1, name.size() - dash - 1 - std::strlen(kExtension))});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.path > b.path;
    });
    return entries;
}

bool SaveBackups::TakeDaily(const std::string& dayStamp, std::string& why) const {
    if (!MakeFolder(_folder, why)) return false;
    const std::string path = _folder + "/daily-" + dayStamp + kExtension;
    std::error_code ec;
    // A copy already there for this day is left alone, so the first one of a day stays.
    if (!fs::exists(path, ec) && !engine::KvStore::WriteCopy(_storePath, path, why)) return false;
    int kept = 0;
    // List is newest first, so the daily copies counted past kDailyKept are the oldest.
    for (const Entry& e : List()) {
        if (e.kind != "daily") continue;
        if (++kept > kDailyKept) fs::remove(e.path, ec);
    }
    return true;
}

bool SaveBackups::Take(const std::string& kind, const std::string& timeStamp, std::string& path,
                       std::string& why) const {
    if (!MakeFolder(_folder, why)) return false;
    path = _folder + "/" + kind + "-" + timeStamp + kExtension;
    std::error_code ec;
    // The second copy in a second gets ".2" before the extension, so List still accepts it and
    // sorts its longer stamp as newer.
    for (int n = 2; fs::exists(path, ec); ++n)  // two in one second
        path = _folder + "/" + kind + "-" + timeStamp + "." + std::to_string(n) + kExtension;
    return engine::KvStore::WriteCopy(_storePath, path, why);
}

bool SaveBackups::Read(const Entry& entry, StoreImage& image, std::string& why) const {
    // Opened as a store it would be switched to the store's journal; a scratch copy is.
    const std::string scratch = _folder + "/reading.tmp";
    if (!engine::KvStore::WriteCopy(entry.path, scratch, why)) return false;
    bool ok;
    {
        // The inner scope closes the scratch store before its files are removed below.
        engine::KvStore copy(scratch);
        ok = !copy.Refused();
        if (ok)
            image = StoreImage::Of(copy);
        else
            why = entry.path + " is not a save store";
    }
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(scratch + suffix, ec);
    return ok;
}

bool SaveBackups::Replace(engine::KvStore& store, const StoreImage& image, const std::string& kind,
                          int64_t nowTicks, std::string& why) const {
    std::string kept;
    // The copy comes from the file at _storePath, so `store` has to be the one opened on that
    // path.
    if (!Take(kind, TimeStamp(nowTicks), kept, why)) {
        why = "the current store could not be backed up (" + why + "); nothing was changed";
        return false;
    }
    if (!image.ReplaceContentsOf(store)) {
        why = "the store could not be written; it is as it was";
        return false;
    }
    return true;
}

}  // namespace Yorrel::SaveData
