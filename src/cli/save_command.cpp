/*
 * Turns the words after "save" into one of three actions on a store and answers with an exit
 * status. Export encodes the opened store as one line of text. Import and restore differ only in
 * where the new image comes from, a decoded text or a numbered backup, and both hand it to
 * Replace. Replace judges the image before it makes a folder or takes the store's lock, so a bad
 * image is refused early.
 */
#include "cli/save_command.hpp"

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

#include "app/app_version.hpp"
#include "cli/play_command.hpp"
#include "engine/kv_store.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/time.hpp"
#include "save/save_backups.hpp"
#include "save/save_check.hpp"
#include "save/save_code.hpp"

namespace Yorrel::Cli {
namespace {
using SaveData::SaveBackups;
using SaveData::StoreImage;

constexpr const char* kUsage =
    "usage: oden save export [--store PATH] | import FILE|- [--store PATH] | "
    "restore [--list | N] [--store PATH]";

// The log is the game's; a command speaks for itself on the terminal.
struct QuietLog {
    // The log stays quiet while this object lives, so every return of the command ends the quiet.
    // The destructor switches it off outright and does not bring back an earlier setting.
    QuietLog() { engine::Log::SetQuiet(true); }
    ~QuietLog() { engine::Log::SetQuiet(false); }
};

int Export(const std::string& path, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    // The error_code overload answers false when the lookup itself fails, so that case ends here
    // as well and does not throw.
    if (!std::filesystem::is_regular_file(path, ec)) {
        err << "save export: no store at " << path << "\n";
        return 2;
    }
    engine::KvStore store(path);
    if (store.Refused()) {
        err << "save export: " << path << " is not a save store\n";
        return 2;
    }
    out << SaveData::SaveCode::Encode(StoreImage::Of(store), AppVersion()) << "\n";
    return 0;
}

// Checks `image` against the master data and puts it in place of the store at `path`.
int Replace(const char* verb, const StoreImage& image, const std::string& path,
            const std::vector<std::filesystem::path>& assetRoots, std::ostream& out,
            std::ostream& err) {
    // The roots must be set first: the load below is given no path of its own.
    engine::Resources::SetRoots(assetRoots);
    SaveData::BothScenarios masterData;
    std::string why;
    if (!masterData.Load(why)) {
        err << "save " << verb << ": " << why << "; the store is unchanged\n";
        return 1;
    }
    // An empty text means that the image passed; otherwise the text is the reason shown to the
    // player.
    if (why = SaveData::CheckStoreImage(image, masterData.Get()); !why.empty()) {
        err << "save " << verb << ": the game cannot play from this save: " << why
            << "; the store is unchanged\n";
        return 1;
    }
    // A fresh data folder, as the game would make it.
    std::error_code ec;
    // A bare file name such as "a.db" has an empty parent, and then there is no folder to make.
    if (const auto parent = std::filesystem::path(path).parent_path(); !parent.empty())
        std::filesystem::create_directories(parent, ec);
    long holder = 0;
    std::unique_ptr<engine::StoreLock> lock = engine::StoreLock::Take(path, holder);
    if (!lock) {
        err << "save " << verb << ": the store " << path << " is in use by " << HolderText(holder)
            << "; close the game first\n";
        return 3;
    }
    // The lock moves into the store, so that the backup and the replacement below both happen
    // under it.
    engine::KvStore store(path, std::move(lock));
    if (store.Refused()) {
        err << "save " << verb << ": " << path << " is not a save store; it is unchanged\n";
        return 2;
    }
    const SaveBackups backups(path);
    if (!backups.Replace(store, image, verb, engine::DeviceClock::NowTicks(), why)) {
        err << "save " << verb << ": " << why << "\n";
        return 1;
    }
    // The count is that of the image handed over; it is not read back from the store.
    out << "save " << verb << ": the store " << path << " now holds the save ("
        << image.entries.size() << " keys); the one before is kept in " << backups.Folder() << "\n";
    return 0;
}

int Import(const std::string& file, const std::string& path,
           const std::vector<std::filesystem::path>& assetRoots, std::istream& in,
           std::ostream& out, std::ostream& err) {
    std::string code;
    if (file == "-") {
        code.assign(std::istreambuf_iterator<char>(in), {});
    } else {
        // Binary mode keeps the bytes as they are. Nothing is trimmed, so a code saved from Export
        // reaches Decode with its final newline.
        std::ifstream f(file, std::ios::binary);
        if (!f) {
            err << "save import: cannot read " << file << "\n";
            return 2;
        }
        code.assign(std::istreambuf_iterator<char>(f), {});
    }
    auto image = SaveData::SaveCode::Decode(code, AppVersion());
    if (!image) {
        err << "save import: " << image.error() << "; the store is unchanged\n";
        return 1;
    }
    return Replace("import", image.value(), path, assetRoots, out, err);
}

int Restore(const std::string& which, const std::string& path,
            const std::vector<std::filesystem::path>& assetRoots, std::ostream& out,
            std::ostream& err) {
    const SaveBackups backups(path);
    // One listing serves both the display and the choice by number. The numbers are positions in
    // this listing, and each replacement keeps one more backup, so a number from an earlier --list
    // may mean another backup now.
    const auto list = backups.List();
    if (which == "--list") {
        if (list.empty()) out << "no backups in " << backups.Folder() << "\n";
        for (size_t i = 0; i < list.size(); ++i)
            out << (i + 1) << "  " << list[i].kind << "  " << list[i].stamp << "  " << list[i].path
                << "\n";
        return 0;
    }
    size_t n = 0;
    std::istringstream number(which);
    // The whole word must be a number: "3" is read to its end and passes, while "3x" stops before
    // the x and is refused. Zero is refused because the numbers start at 1.
    if (!(number >> n) || !number.eof() || n == 0) {
        err << "save restore: \"" << which << "\" is not a backup number (" << kUsage << ")\n";
        return 2;
    }
    // A negative number ends here too, since "-1" wraps to a huge size_t.
    if (n > list.size()) {
        err << "save restore: there is no backup " << n << " (" << list.size() << " in "
            << backups.Folder() << "; see oden save restore --list)\n";
        return 2;
    }
    StoreImage image;
    std::string why;
    if (!backups.Read(list[n - 1], image, why)) {
        err << "save restore: " << why << "; the store is unchanged\n";
        return 1;
    }
    // A backup gets the same check as an imported code, against the master data of today.
    return Replace("restore", image, path, assetRoots, out, err);
}
}  // namespace

int RunSaveCommand(const std::vector<std::string>& args, const std::string& defaultStore,
                   const std::vector<std::filesystem::path>& assetRoots, std::istream& in,
                   std::ostream& out, std::ostream& err) {
    QuietLog quiet;
    std::string path = defaultStore;
    std::vector<std::string> words;
    for (size_t i = 0; i < args.size(); ++i) {
        // The option may stand anywhere, and the last one given wins. Without a path after it, it
        // stays a plain word: "export --store" then counts two words and ends at the usage line.
        if (args[i] == "--store" && i + 1 < args.size())
            path = args[++i];
        else
            words.push_back(args[i]);
    }
    const std::string verb = words.empty() ? "" : words[0];
    if (verb == "export" && words.size() == 1) return Export(path, out, err);
    if (verb == "import" && words.size() == 2)
        return Import(words[1], path, assetRoots, in, out, err);
    if (verb == "restore" && words.size() <= 2)
        return Restore(words.size() == 2 ? words[1] : "--list", path, assetRoots, out, err);
    err << "save: " << kUsage << "\n";
    return 2;
}

}  // namespace Yorrel::Cli
