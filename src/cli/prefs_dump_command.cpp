/*
 * Prints a whole key-value store as one JSON object, with the stored strings made readable where
 * the key tells their format. RunPrefsDumpCommand walks the keys and sends strings through
 * DecodeString, which tries collections, then booleans, then long integers, and otherwise keeps
 * the text. Collections go through RunNrbfCommand on in-memory streams. A value that cannot be
 * decoded is shown raw beside its error, so it neither stops the dump nor changes the exit status.
 */
#include "cli/prefs_dump_command.hpp"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "cli/nrbf_command.hpp"
#include "engine/kv_store.hpp"
#include "save/save_key.hpp"
#include "save/value_format.hpp"

namespace Yorrel::Cli {
using nlohmann::json;
using SaveData::SaveKey;

namespace {
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

/// The key without its scenario suffix ("_0", "_1" ...), when it has one.
std::string BaseKey(const std::string& key) {
    // Only the part after the last underscore counts, and it must be all digits: "A_1_2" gives
    // "A_1", while "A_B" and "A_" come back whole.
    const size_t us = key.rfind('_');
    if (us == std::string::npos || us + 1 >= key.size()) return key;
    for (size_t i = us + 1; i < key.size(); ++i)
        if (key[i] < '0' || key[i] > '9') return key;
    return key.substr(0, us);
}

// Takes the key without its scenario suffix, as BaseKey returns it; with the suffix still on, no
// name would match.
bool IsBoolKey(const std::string& base) {
    for (const char* k :
         {SaveKey::PREF_KEY_IS_FIRST_LAUNCH, SaveKey::PREF_KEY_IS_NOTIFICATION_DIALOG_SHOWED,
          SaveKey::PREF_KEY_IS_BGM, SaveKey::PREF_KEY_IS_SE, SaveKey::PREF_KEY_IS_NOTIFICATION,
          SaveKey::PREF_KEY_IS_REVEW, SaveKey::PREF_KEY_IS_SAVE_INITED,
          SaveKey::PREF_KEY_IS_GAME_CLEAR})
        if (base == k) return true;
    return false;
}

bool IsLongKey(const std::string& base) {
    return base == SaveKey::PREF_KEY_GAME_START_TIME || base == SaveKey::PREF_KEY_PLAY_TIME_SUM ||
           base == SaveKey::PREF_KEY_GAME_TIME;
}

// Keeps the stored text, so nothing is lost from the dump when decoding fails.
json Unreadable(const std::string& raw, const std::string& why) {
    return json{{"raw", raw}, {"error", why}};
}

json DecodeString(const std::string& key, const std::string& text) {
    const std::string base = BaseKey(key);
    // Asked with the full key, because CollectionTypeOfKey does its own suffix handling and
    // matches one key by prefix.
    if (const std::string type = CollectionTypeOfKey(key); !type.empty()) {
        std::istringstream in(text);
        std::ostringstream out, err;
        // The converter's messages are collected in a string and become the error member of this
        // one value.
        if (RunNrbfCommand({"decode", "--type", type}, in, out, err) != 0)
            return Unreadable(text, err.str());
        json j = json::parse(out.str(), nullptr, false);
        if (j.is_discarded()) return Unreadable(text, "decoder output is not JSON");
        // A stream with a null root decodes to null, which nlohmann turns into an object on this
        // access, leaving just the type.
        j["type"] = type;
        return j;
    }
    if (IsBoolKey(base)) {
        auto b = SaveData::ValueFormat::ParseBool(text, key);
        return b ? json(b.value()) : Unreadable(text, b.error());
    }
    if (IsLongKey(base)) {
        auto v = SaveData::ValueFormat::ParseLong(text, key);
        return v ? json(v.value()) : Unreadable(text, v.error());
    }
    return text;
}
}  // namespace

// The prefix test comes first and on the full key, so whatever follows that name is accepted; the
// other names must match exactly once a numeric suffix is removed. An empty result means the key
// holds no collection.
std::string CollectionTypeOfKey(const std::string& key) {
    if (StartsWith(key, SaveKey::PREF_KEY_RELEASE_GUCHI)) return "dict-guchi";
    const std::string base = BaseKey(key);
    if (base == SaveKey::PREF_KEY_RELEASE_GUEST) return "dict-guest";
    if (base == SaveKey::PREF_KEY_RELEASE_FOOD_IDS || base == SaveKey::PREF_KEY_SEAT_GUEST_IDS ||
        base == SaveKey::PREF_KEY_SERVED_FOOD_IDS)
        return "list-int";
    if (base == SaveKey::PREF_KEY_SEAT_GUEST_SEATS) return "list-guestseat";
    if (base == SaveKey::PREF_KEY_BALLOONS) return "list-balloon";
    return "";
}

int RunPrefsDumpCommand(const std::vector<std::string>& args, const std::string& defaultStore,
                        std::ostream& out, std::ostream& err) {
    std::string path = defaultStore;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--store" && i + 1 < args.size()) {
            path = args[++i];
        } else {
            err << "prefs dump: unknown argument \"" << args[i]
                << "\" (usage: oden prefs dump [--store PATH])\n";
            return 2;
        }
    }
    std::error_code ec;
    // With the error code passed in, a path that cannot be examined counts as no store instead of
    // throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        err << "prefs dump: no store at " << path << "\n";
        return 2;
    }
    engine::KvStore store(path);
    if (store.Refused()) {
        err << "prefs dump: " << path << " is not a save store\n";
        return 2;
    }
    // An object from the start, so an empty store prints {} and not null.
    json keys = json::object();
    for (const std::string& key : store.Keys()) {
        switch (store.TypeOf(key)) {
            case engine::KvStore::Type::Int:
                keys[key] = store.GetInt(key);
                break;
            case engine::KvStore::Type::Float:
                keys[key] = store.GetFloat(key);
                break;
            case engine::KvStore::Type::String:
                // Only strings need the key to tell what they hold; the other types are already
                // numbers.
                keys[key] = DecodeString(key, store.GetString(key));
                break;
            case engine::KvStore::Type::None:
                break;
        }
    }
    // nlohmann sorts object members, so keys appear in name order whatever order the store lists
    // them in.
    out << json{{"store", path}, {"keys", keys}}.dump(2) << "\n";
    return 0;
}

}  // namespace Yorrel::Cli
