/*
 * Turns the contents of a store into one piece of Base64 text and back. StoreImage is the form in
 * between, a list of keys with typed values: Of fills it from a store, and CopyInto or
 * ReplaceContentsOf writes it to one. Encode puts the image into a JSON document behind a header
 * line carrying format, length and checksum. Decode undoes these layers from the outside in,
 * testing each before it relies on the next, and returns either a complete image or a message for
 * the player.
 */
#include "save/save_code.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/kv_store.hpp"
#include "engine/number_text.hpp"
#include "save/base64.hpp"

namespace Yorrel::SaveData {
using nlohmann::json;

namespace {
// The header line in front of the document; the rest of the line is
// "<format> <document bytes> <crc-32 of the document, 8 hex digits>".
constexpr std::string_view kMagic = "ODEN-SAVE ";

// Entry i is the CRC remainder of the single byte i, worked out low bit first to match the right
// shift in Crc32. For i = 128 seven steps shift the bit down to 1 and the eighth yields
// 0xEDB88320.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}
constexpr auto kCrcTable = MakeCrcTable();

// A value for which ShortestText gives no text is written as "0", so it also comes back as zero.
std::string FloatText(float v) {
    const std::string text = engine::ShortestText(v);
    return text.empty() ? std::string("0") : text;
}

// What the JSON writer accepts as text; anything else would be altered on the way.
bool ValidUtf8(const std::string& s) {
    // With its default error handler dump throws on bytes that are not UTF-8, and that exception
    // is the answer here.
    try {
        (void)json(s).dump();
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

Expected<StoreImage> Fail(std::string why) {
    return Expected<StoreImage>::Fail("this save code " + why);
}

// from_chars stops at the first character that is no digit, so the end test is what refuses "12x".
// Empty text and numbers beyond 64 bits fail too, and `out` counts just when this returns true.
bool ParseUint(std::string_view text, uint64_t& out, int base = 10) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

// Entries keep the order of store.Keys(). Encode does not sort them, and Decode demands strictly
// rising keys, so that order decides whether a code can be read back.
StoreImage StoreImage::Of(const engine::KvStore& store) {
    StoreImage image;
    for (const std::string& key : store.Keys()) {
        switch (store.TypeOf(key)) {
            case engine::KvStore::Type::Int:
                image.entries.emplace_back(key, store.GetInt(key));
                break;
            case engine::KvStore::Type::Float:
                image.entries.emplace_back(key, store.GetFloat(key));
                break;
            case engine::KvStore::Type::String:
                image.entries.emplace_back(key, store.GetString(key));
                break;
            case engine::KvStore::Type::None:
                break;
        }
    }
    return image;
}

// Keys of the store that the image lacks stay as they are, and nothing is flushed;
// ReplaceContentsOf adds both steps.
void StoreImage::CopyInto(engine::KvStore& store) const {
    for (const auto& [key, value] : entries) {
        if (const auto* i = std::get_if<int32_t>(&value))
            store.SetInt(key, *i);
        else if (const auto* f = std::get_if<float>(&value))
            store.SetFloat(key, *f);
        else
            store.SetString(key, std::get<std::string>(value));
    }
}

bool StoreImage::ReplaceContentsOf(engine::KvStore& store) const {
    // DeleteAll and the new values go out in one flush, which is one transaction.
    store.DeleteAll();
    CopyInto(store);
    return store.Flush();
}

bool StoreImage::operator==(const StoreImage& other) const {
    if (entries.size() != other.entries.size()) return false;
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& [ka, va] = entries[i];
        const auto& [kb, vb] = other.entries[i];
        // The same number stored as int and as float counts as different. Equal indexes also
        // guarantee that the std::get<float> below finds a float.
        if (ka != kb || va.index() != vb.index()) return false;
        if (const auto* f = std::get_if<float>(&va)) {
            // Comparing the texts that Encode would write lets a NaN equal itself, which == on
            // floats would not.
            if (FloatText(*f) != FloatText(std::get<float>(vb))) return false;
        } else if (va != vb) {
            return false;
        }
    }
    return true;
}

// The usual CRC-32, starting from all ones and inverted at the end: empty input gives 0, and
// "123456789" gives cbf43926.
uint32_t SaveCode::Crc32(std::string_view bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (char ch : bytes) c = kCrcTable[(c ^ static_cast<uint8_t>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Compares number by number, not as text, so "1.10" is newer than "1.9". A version that runs out
// supplies zeros, which makes "1.2" equal to "1.2.0".
int SaveCode::CompareVersions(std::string_view a, std::string_view b) {
    auto next = [](std::string_view& s) -> uint64_t {
        uint64_t n = 0;
        size_t i = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') n = n * 10 + uint64_t(s[i++] - '0');
        while (i < s.size() && s[i] != '.') ++i;  // "1.2.3-rc1": the suffix is not compared
        // The dot goes with its number. Each call thus shortens a text that is not empty, which is
        // what ends the loop below.
        s.remove_prefix(i < s.size() ? i + 1 : i);
        return n;
    };
    while (!a.empty() || !b.empty()) {
        const uint64_t x = next(a), y = next(b);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

std::string SaveCode::Encode(const StoreImage& image, std::string_view gameVersion) {
    json keys = json::array();
    for (const auto& [key, value] : image.entries) {
        if (const auto* i = std::get_if<int32_t>(&value)) {
            // An entry is an array of key, type letter and value, such as ["a","i",5]. Decode
            // picks the reader by the letter, so a new type needs a branch in both methods.
            keys.push_back({key, "i", *i});
        } else if (const auto* f = std::get_if<float>(&value)) {
            // The float travels as a JSON string; Decode refuses a plain number under "f".
            keys.push_back({key, "f", FloatText(*f)});
        } else {
            const auto& s = std::get<std::string>(value);
            if (ValidUtf8(s)) {
                keys.push_back({key, "s", s});
            } else {
                // Bytes that are not text (a kept corrupt value) travel as Base64.
                const auto* p = reinterpret_cast<const uint8_t*>(s.data());
                keys.push_back({key, "b", Base64::Encode({p, s.size()})});
            }
        }
    }
    // Values are known to be valid UTF-8 by now, but keys and the version text were not tested.
    // The replace handler substitutes bad bytes in them where the default one would throw.
    const std::string document = json{{"game", std::string(gameVersion)}, {"keys", keys}}.dump(
        -1, ' ', false, json::error_handler_t::replace);
    char header[64];
    // The longest header is 11 + 1 + 20 + 1 + 8 + 1 = 42 characters, which fits the 64 bytes with
    // its end mark.
    std::snprintf(header, sizeof header, "%d %zu %08x\n", kFormat, document.size(),
                  Crc32(document));
    const std::string whole = std::string(kMagic) + header + document;
    return Base64::Encode({reinterpret_cast<const uint8_t*>(whole.data()), whole.size()});
}

Expected<StoreImage> SaveCode::Decode(std::string_view code, std::string_view gameVersion) {
    std::string compact;
    compact.reserve(code.size());
    // Blanks and line breaks are dropped first, so a code wrapped by a mail or chat program still
    // reads.
    for (char c : code)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact += c;
    if (compact.empty()) return Fail("is empty");
    if (compact.find_first_not_of(
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=") !=
        std::string::npos)
        return Expected<StoreImage>::Fail("this text is not a save code (it is not Base64 text)");
    // A cut may fall anywhere; the last whole group of four still decodes, so the header
    // can tell how much is missing.
    const bool cutMidGroup = compact.size() % 4 != 0;
    // Ten characters become eight here, which decode to six bytes. The flag remembers the loss for
    // the messages further down.
    if (cutMidGroup) compact.resize(compact.size() - compact.size() % 4);
    auto bytes = Base64::Decode(compact);
    if (!bytes)
        return Expected<StoreImage>::Fail("this text is not a save code (it is not Base64 text)");
    const std::string whole(bytes->begin(), bytes->end());
    if (whole.compare(0, kMagic.size(), kMagic) != 0) {
        // Fewer bytes than the magic cannot show whose text this is, so they are reported as a cut
        // and not as foreign text.
        if (cutMidGroup || whole.size() < kMagic.size()) return Fail("is cut short");
        return Expected<StoreImage>::Fail("this text is not a save code of this game");
    }
    const size_t lineEnd = whole.find('\n');
    if (lineEnd == std::string::npos) return Fail("is cut short");
    const std::string_view header =
        std::string_view(whole).substr(kMagic.size(), lineEnd - kMagic.size());
    // "<format> <bytes> <crc>"
    const size_t s1 = header.find(' '), s2 = header.find(' ', s1 == header.npos ? s1 : s1 + 1);
    uint64_t format = 0, length = 0, crc = 0;
    // The format is read and judged before the other fields. A newer header with a different
    // layout after its first number thus still gets the advice to update.
    if (s1 == header.npos || !ParseUint(header.substr(0, s1), format))
        return Fail("is damaged (its header cannot be read)");
    if (format > uint64_t(kFormat))
        return Fail("has format " + std::to_string(format) +
                    ", made by a newer version of the game than this one (" +
                    std::string(gameVersion) + "); update the game to read it");
    // The order of these tests matters: s2 must be known to exist before it is used for positions.
    // The checksum must fill exactly 8 digits, so one that lost a digit is refused.
    if (format == 0 || s2 == header.npos ||
        !ParseUint(header.substr(s1 + 1, s2 - s1 - 1), length) || header.size() - s2 - 1 != 8 ||
        !ParseUint(header.substr(s2 + 1), crc, 16))
        return Fail("is damaged (its header cannot be read)");
    const std::string_view document = std::string_view(whole).substr(lineEnd + 1);
    // Length is tested before the checksum, because a cut code would fail both and the byte counts
    // tell the player more.
    if (document.size() < length)
        return Fail("is cut short (" + std::to_string(document.size()) + " of " +
                    std::to_string(length) + " bytes)");
    // If the full length is there and characters were still left over from a group, they came
    // after the end of the document.
    if (document.size() > length || cutMidGroup) return Fail("is damaged (it is too long)");
    if (Crc32(document) != uint32_t(crc))
        return Fail("is damaged (its checksum does not match; was a character changed?)");

    // The last argument makes parse return a discarded value on bad JSON instead of throwing.
    const json doc = json::parse(document, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("game") ||
        !doc["game"].is_string() || !doc.contains("keys") || !doc["keys"].is_array())
        return Fail("is damaged (its contents cannot be read)");
    const std::string made = doc["game"].get<std::string>();
    if (CompareVersions(made, gameVersion) > 0)
        return Fail("was made by version " + made + " of the game, newer than this one (" +
                    std::string(gameVersion) + "); update the game to read it");

    StoreImage image;
    for (const json& e : doc["keys"]) {
        if (!e.is_array() || e.size() != 3 || !e[0].is_string() || !e[1].is_string())
            return Fail("is damaged (an entry cannot be read)");
        const std::string key = e[0].get<std::string>(), type = e[1].get<std::string>();
        const json& v = e[2];
        // Requiring each key to be greater than the one before finds duplicates and disorder with
        // a single comparison.
        if (!image.entries.empty() && image.entries.back().first >= key)
            return Fail("is damaged (key \"" + key + "\" is out of order or twice)");
        // The range is tested on 64 bits before narrowing. 2147483648 fails it, falls through the
        // other branches and is refused at the end.
        if (type == "i" && v.is_number_integer() && v.get<int64_t>() >= INT32_MIN &&
            v.get<int64_t>() <= INT32_MAX) {
            image.entries.emplace_back(key, int32_t(v.get<int64_t>()));
        } else if (type == "f" && v.is_string()) {
            const std::string text = v.get<std::string>();
            float f = 0;
            // NaN is refused even where ParseFloat accepts its text.
            if (!engine::ParseFloat(text, f) || std::isnan(f))
                return Fail("is damaged (key \"" + key + "\" holds no number)");
            image.entries.emplace_back(key, f);
        } else if (type == "s" && v.is_string()) {
            image.entries.emplace_back(key, v.get<std::string>());
        } else if (type == "b" && v.is_string()) {
            auto raw = Base64::Decode(v.get<std::string>());
            if (!raw) return Fail("is damaged (key \"" + key + "\" holds bad bytes)");
            image.entries.emplace_back(key, std::string(raw->begin(), raw->end()));
        } else {
            // Also reached when a known letter comes with the wrong kind of JSON value, such as
            // "s" with a number.
            return Fail("is damaged (key \"" + key + "\" has a value of no known type)");
        }
    }
    return Expected<StoreImage>::Ok(std::move(image));
}

}  // namespace Yorrel::SaveData
