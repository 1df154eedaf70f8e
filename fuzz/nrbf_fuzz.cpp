// libFuzzer entry for the stored-collection codec. Each input is tried as raw stream bytes
// with every reader, and as Base64 text the way the store hands it over. Besides crashes and
// sanitizer findings, a collection that reads must write out, read back and write out again
// to the very same bytes; anything else aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "save/base64.hpp"
#include "save/nrbf_reader.hpp"
#include "save/nrbf_writer.hpp"

namespace {

using namespace Yorrel::SaveData;

template <class Read>
void Try(std::span<const uint8_t> bytes, Read read, const char* what) {
    auto r = read(bytes);
    if (!r) {
        if (r.error().empty()) {
            std::fprintf(stderr, "%s: refused without a message\n", what);
            std::abort();
        }
        return;
    }
    if (!r.value()) return;  // null root
    std::vector<uint8_t> once = NrbfWriter::Write(**r);
    auto again = read(once);
    if (!again || !again.value()) {
        std::fprintf(stderr, "%s: our own stream does not read back: %s\n", what,
                     again ? "null root" : again.error().c_str());
        std::abort();
    }
    if (NrbfWriter::Write(**again) != once) {
        std::fprintf(stderr, "%s: a read-back collection writes different bytes\n", what);
        std::abort();
    }
}

void ReadAll(std::span<const uint8_t> bytes) {
    Try(bytes, NrbfReader::ReadIntList, "list of int");
    Try(bytes, NrbfReader::ReadBalloonList, "list of Balloon");
    Try(bytes, NrbfReader::ReadSeatList, "list of GuestSeat");
    Try(bytes, NrbfReader::ReadGuchiTable, "table of Guchi");
    Try(bytes, NrbfReader::ReadGuestTable, "table of Guest");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    ReadAll(bytes);
    auto decoded = Base64::Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (decoded) {
        if (Base64::Decode(Base64::Encode(*decoded)).value() != *decoded) {
            std::fprintf(stderr, "Base64 does not round-trip\n");
            std::abort();
        }
        ReadAll(*decoded);
    }
    return 0;
}
