#pragma once
// Stores the save collections in the key-value store as Base64 text of their binary object
// streams, and reads them back. Nothing here throws: a bad stored value comes back as an
// error naming its key.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "save/expected.hpp"
#include "save/stored_collections.hpp"

namespace engine {
class KvStore;
}

namespace Yorrel::SaveData {

class PrefsUtility {
public:
    /// Base64 of the whole write buffer (the stream and its zero padding).
    static std::string Serialize(const IntList& value);
    static std::string Serialize(const BalloonList& value);
    static std::string Serialize(const SeatList& value);
    static std::string Serialize(const GuchiTable& value);
    static std::string Serialize(const GuestTable& value);

    /// C is one of IntList, BalloonList, SeatList, GuchiTable, GuestTable. A stream whose
    /// root is null reads as an empty collection (callers never have to test for null).
    template <class C>
    static Expected<C> Deserialize(std::string_view base64);

    /// Stores Serialize(value) under `key` in engine::KvStore::Shared(); does not flush.
    static void SaveList(std::string_view key, const IntList& value);
    static void SaveList(std::string_view key, const BalloonList& value);
    static void SaveList(std::string_view key, const SeatList& value);
    /// A plain vector is stored as the list a fresh runtime list would be after adding each.
    static void SaveList(std::string_view key, const std::vector<int32_t>& value);
    static void SaveDict(std::string_view key, const GuchiTable& value);
    static void SaveDict(std::string_view key, const GuestTable& value);

    /// The stored collection; empty if `key` is absent; an error naming `key` if its text
    /// is not a valid stream of that collection.
    template <class C>
    static Expected<C> LoadList(std::string_view key);
    template <class C>
    static Expected<C> LoadDict(std::string_view key);
    /// LoadList or LoadDict on another store than the shared one.
    template <class C>
    static Expected<C> LoadFrom(const engine::KvStore& store, std::string_view key);
};

}  // namespace Yorrel::SaveData
