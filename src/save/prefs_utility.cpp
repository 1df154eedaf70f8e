/*
 * Stores save collections as Base64 text in a key-value store and reads them back. Saving runs a
 * collection through NrbfWriter and the encoder, then puts the text under its key in the shared
 * store. Loading goes the other way, through Deserialize and the NrbfReader function for the
 * requested type, and reports failures as an Expected with a message. A missing key and a null
 * root both give a default collection instead of an error.
 */
#include "save/prefs_utility.hpp"

#include "engine/kv_store.hpp"
#include "save/base64.hpp"
#include "save/nrbf_reader.hpp"
#include "save/nrbf_writer.hpp"

namespace Yorrel::SaveData {

namespace {

// Maps a collection type to its reader so that Deserialize can stay generic. The general form has
// no body, so a type without a specialisation can't be built.
template <class C>
Expected<std::optional<C>> ReadAny(std::span<const uint8_t> bytes);
template <>
Expected<std::optional<IntList>> ReadAny<IntList>(std::span<const uint8_t> b) {
    return NrbfReader::ReadIntList(b);
}
template <>
Expected<std::optional<BalloonList>> ReadAny<BalloonList>(std::span<const uint8_t> b) {
    return NrbfReader::ReadBalloonList(b);
}
template <>
Expected<std::optional<SeatList>> ReadAny<SeatList>(std::span<const uint8_t> b) {
    return NrbfReader::ReadSeatList(b);
}
template <>
Expected<std::optional<GuchiTable>> ReadAny<GuchiTable>(std::span<const uint8_t> b) {
    return NrbfReader::ReadGuchiTable(b);
}
template <>
Expected<std::optional<GuestTable>> ReadAny<GuestTable>(std::span<const uint8_t> b) {
    return NrbfReader::ReadGuestTable(b);
}

template <class C>
Expected<C> Load(std::string_view key, const engine::KvStore& store) {
    // A key that was never saved is a normal state. Only a value that is present but can't be read
    // counts as a failure.
    if (!store.HasKey(key)) return Expected<C>::Ok(C{});
    auto value = PrefsUtility::Deserialize<C>(store.GetString(key));
    // Deserialize knows nothing of keys, so the key is put in front of its message here.
    if (!value) return Expected<C>::Fail(std::string(key) + ": " + value.error());
    return value;
}

// Passes the padding as a count, so no padded copy of the stream is made: 300 bytes in a 512-byte
// buffer give 212 zeros. It must finish before the thread writes another stream, since `s` only
// views the shared memory.
std::string Text(NrbfWriter::Stream s) {
    return Base64::Encode(s.bytes, s.bufferSize - s.bytes.size());
}

}  // namespace

std::string PrefsUtility::Serialize(const IntList& v) { return Text(NrbfWriter::WriteStream(v)); }
std::string PrefsUtility::Serialize(const BalloonList& v) {
    return Text(NrbfWriter::WriteStream(v));
}
std::string PrefsUtility::Serialize(const SeatList& v) { return Text(NrbfWriter::WriteStream(v)); }
std::string PrefsUtility::Serialize(const GuchiTable& v) {
    return Text(NrbfWriter::WriteStream(v));
}
std::string PrefsUtility::Serialize(const GuestTable& v) {
    return Text(NrbfWriter::WriteStream(v));
}

// Decodes, then parses, and stops at the first step that fails. As this is a template, the buffer
// below exists once per collection type and thread.
template <class C>
Expected<C> PrefsUtility::Deserialize(std::string_view base64) {
    // The decoded stream of each read, in memory kept for the thread.
    thread_local std::vector<uint8_t> bytes;
    struct TrimAfter {
        ~TrimAfter() {
            if (bytes.capacity() > (size_t{1} << 20)) bytes = {};
        }
    } trim;
    std::string error;
    if (!Base64::DecodeInto(base64, bytes, error)) return Expected<C>::Fail(std::move(error));
    auto read = ReadAny<C>(bytes);
    if (!read) return Expected<C>::Fail(read.error());
    // Here a null root becomes an empty collection, so callers can't tell the two apart.
    return Expected<C>::Ok(read.value() ? std::move(*read.value()) : C{});
}

// Each save writes the whole collection as one string; there is no partial update.
void PrefsUtility::SaveList(std::string_view key, const IntList& v) {
    engine::KvStore::Shared().SetString(key, Serialize(v));
}
void PrefsUtility::SaveList(std::string_view key, const BalloonList& v) {
    engine::KvStore::Shared().SetString(key, Serialize(v));
}
void PrefsUtility::SaveList(std::string_view key, const SeatList& v) {
    engine::KvStore::Shared().SetString(key, Serialize(v));
}
// Wraps plain integers in an IntList, so the stored form is the same and LoadList<IntList> reads
// it back.
void PrefsUtility::SaveList(std::string_view key, const std::vector<int32_t>& v) {
    SaveList(key, IntList::FromVector(v));
}
void PrefsUtility::SaveDict(std::string_view key, const GuchiTable& v) {
    engine::KvStore::Shared().SetString(key, Serialize(v));
}
void PrefsUtility::SaveDict(std::string_view key, const GuestTable& v) {
    engine::KvStore::Shared().SetString(key, Serialize(v));
}

// LoadList and LoadDict do the same work; they differ only in the types instantiated for them
// below.
template <class C>
Expected<C> PrefsUtility::LoadList(std::string_view key) {
    return Load<C>(key, engine::KvStore::Shared());
}
template <class C>
Expected<C> PrefsUtility::LoadDict(std::string_view key) {
    return Load<C>(key, engine::KvStore::Shared());
}
// For reading from a store other than the shared one. The arguments come in the reverse order of
// Load's.
template <class C>
Expected<C> PrefsUtility::LoadFrom(const engine::KvStore& store, std::string_view key) {
    return Load<C>(key, store);
}

// The template bodies are in this source file, so other files can link only against the types
// listed here. A new collection type needs its lines in this list as well as a ReadAny
// specialisation.
template Expected<IntList> PrefsUtility::Deserialize<IntList>(std::string_view);
template Expected<BalloonList> PrefsUtility::Deserialize<BalloonList>(std::string_view);
template Expected<SeatList> PrefsUtility::Deserialize<SeatList>(std::string_view);
template Expected<GuchiTable> PrefsUtility::Deserialize<GuchiTable>(std::string_view);
template Expected<GuestTable> PrefsUtility::Deserialize<GuestTable>(std::string_view);
template Expected<IntList> PrefsUtility::LoadList<IntList>(std::string_view);
template Expected<BalloonList> PrefsUtility::LoadList<BalloonList>(std::string_view);
template Expected<SeatList> PrefsUtility::LoadList<SeatList>(std::string_view);
template Expected<GuchiTable> PrefsUtility::LoadDict<GuchiTable>(std::string_view);
template Expected<GuestTable> PrefsUtility::LoadDict<GuestTable>(std::string_view);
template Expected<IntList> PrefsUtility::LoadFrom<IntList>(const engine::KvStore&,
                                                           std::string_view);
template Expected<BalloonList> PrefsUtility::LoadFrom<BalloonList>(const engine::KvStore&,
                                                                   std::string_view);
template Expected<SeatList> PrefsUtility::LoadFrom<SeatList>(const engine::KvStore&,
                                                             std::string_view);
template Expected<GuchiTable> PrefsUtility::LoadFrom<GuchiTable>(const engine::KvStore&,
                                                                 std::string_view);
template Expected<GuestTable> PrefsUtility::LoadFrom<GuestTable>(const engine::KvStore&,
                                                                 std::string_view);

}  // namespace Yorrel::SaveData
