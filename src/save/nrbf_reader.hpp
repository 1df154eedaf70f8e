#pragma once
// Reads the save collections back from MS-NRBF streams. The bytes are untrusted: anything
// malformed, truncated, hostile or of another class gives an error message (with the byte
// offset where it applies), never a crash, and memory stays proportional to the input.
// No type is resolved from the stream; only the five collection graphs are accepted.
#include <cstdint>
#include <optional>
#include <span>

#include "save/expected.hpp"
#include "save/stored_collections.hpp"

namespace Yorrel::SaveData {

class NrbfReader {
public:
    /// The collection, or an empty optional when the stream's root is null. Reading stops
    /// at the end record; whatever follows it is ignored.
    static Expected<std::optional<IntList>> ReadIntList(std::span<const uint8_t> bytes);
    static Expected<std::optional<BalloonList>> ReadBalloonList(std::span<const uint8_t> bytes);
    static Expected<std::optional<SeatList>> ReadSeatList(std::span<const uint8_t> bytes);
    static Expected<std::optional<GuchiTable>> ReadGuchiTable(std::span<const uint8_t> bytes);
    static Expected<std::optional<GuestTable>> ReadGuestTable(std::span<const uint8_t> bytes);
};

}  // namespace Yorrel::SaveData
