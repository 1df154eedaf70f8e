#pragma once
// Writes the save collections as binary object streams in the MS-NRBF layout the runtime's
// binary formatter produces for them, record for record and id for id, so that streams
// written here and there are byte-identical.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "save/stored_collections.hpp"

namespace Yorrel::SaveData {

class NrbfWriter {
public:
    /// Each returns the whole write buffer: the stream, then zero bytes up to the buffer's
    /// size, the buffer having grown to max(needed, 256, twice its size) on every write
    /// that did not fit.
    static std::vector<uint8_t> Write(const IntList& list);
    static std::vector<uint8_t> Write(const BalloonList& list);
    static std::vector<uint8_t> Write(const SeatList& list);
    static std::vector<uint8_t> Write(const GuchiTable& table);
    static std::vector<uint8_t> Write(const GuestTable& table);

    /// The stream alone and the size the write buffer grew to: Write() is `bytes` followed
    /// by zeros up to `bufferSize`. The bytes stay valid until the calling thread's next write.
    struct Stream {
        std::span<const uint8_t> bytes;
        size_t bufferSize = 0;
    };
    static Stream WriteStream(const IntList& list);
    static Stream WriteStream(const BalloonList& list);
    static Stream WriteStream(const SeatList& list);
    static Stream WriteStream(const GuchiTable& table);
    static Stream WriteStream(const GuestTable& table);

    /// The library the game's record classes are written as belonging to.
    static constexpr const char* kGameLibrary =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr const char* kSystemLibrary =
        "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
};

}  // namespace Yorrel::SaveData
