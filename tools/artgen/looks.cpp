/*
 * Turns a look number into the traits a character is drawn with. LoadCast parses a JSON file and
 * hands each entry to CastLook, which checks the fields through Word and Colour and gathers every
 * complaint in one shared list. Only a file without complaints replaces the map behind Cast().
 * LookFor asks that map first, then its built-in table, and derives a look from the number when
 * neither has one. The map has no lock, so LoadCast has to finish before several threads call
 * LookFor.
 */
#include "looks.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace artgen {
namespace {

// Filled once by LoadCast before any drawing starts; read-only afterwards.
std::map<int, Look>& Cast() {
    // Handed out by reference so that LoadCast can replace the whole content in one assignment and
    // LookFor searches the same object. While it is empty, every number falls through to the
    // built-in looks.
    static std::map<int, Look> cast;
    return cast;
}

// Shared by the built-in table, the derived looks and the skin words of the cast file, so a change
// here shifts all three together.
const Rgb kSkinLight = Hex(0xF6D7BE), kSkinMid = Hex(0xE9BF9A), kSkinTan = Hex(0xC98F66),
          kSkinPale = Hex(0xFBE3D2);

// Sets the traits that every built-in look has to choose; the rest keep the defaults of Look
// (male, no hat, no props, age 0.3, face scale 1) until the caller overrides them. The hat colour
// starts as the accent, so a hat given without a colour of its own still matches the clothes.
Look Make(Rgb skin, Rgb hair, Hair hs, Outfit o, Rgb cloth, Rgb accent, Place place, Rgb backdrop) {
    Look l;
    l.skin = skin;
    l.hair = hair;
    l.hairStyle = hs;
    l.outfit = o;
    l.cloth = cloth;
    l.accent = accent;
    l.place = place;
    l.backdrop = backdrop;
    l.hatColor = accent;
    return l;
}

}  // namespace

// Returns a copy, so callers may alter the result without touching the loaded cast.
Look LookFor(int number) {
    auto cast = Cast().find(number);
    // A loaded entry replaces the built-in look as a whole; nothing is merged. If the file lists
    // look 1 without glasses, the glasses from case 1 below are gone.
    if (cast != Cast().end()) return cast->second;
    Look l;
    switch (number) {
        case 0:  // the keeper
            l = Make(kSkinMid, Hex(0x3B3432), Hair::Short, Outfit::Samue, Hex(0x2E3F63),
                     Hex(0xF2EEE4), Place::Street, Hex(0xE9A23B));
            l.hat = Hat::Headband;
            l.hatColor = Hex(0xF4F1EA);
            l.mustache = true;
            // On the scale CastLook uses for years, (years - 18) / 60, a value of 0.7 stands for a
            // 60-year-old.
            l.age = 0.7;
            // The widths in this table run from 0.92 to 1.1, inside the 0.85 to 1.15 that CastLook
            // allows.
            l.faceWide = 1.06;
            break;
        case 1:
            l = Make(kSkinLight, Hex(0x2A2A33), Hair::Short, Outfit::Suit, Hex(0x34405E),
                     Hex(0xC0392B), Place::Office, Hex(0x6E86B8));
            l.glasses = true;
            l.age = 0.45;
            break;
        case 2:
            l = Make(kSkinPale, Hex(0x7A4A2E), Hair::Bob, Outfit::Scrubs, Hex(0x8FC7C9),
                     Hex(0xF7F7F2), Place::Hospital, Hex(0x9AD0C8));
            // Needed in each female look, because Make leaves the default of Sex::Male.
            l.sex = Sex::Female;
            l.hat = Hat::NurseCap;
            l.hatColor = Hex(0xFFFFFF);
            l.age = 0.3;
            l.faceWide = 0.95;
            break;
        case 3:
            l = Make(kSkinLight, Hex(0x1E1E28), Hair::Spiky, Outfit::Gakuran, Hex(0x23263A),
                     Hex(0xE8C25A), Place::School, Hex(0x88B4E0));
            l.headphones = true;
            l.age = 0.05;
            l.faceWide = 0.96;
            break;
        case 4:
            l = Make(kSkinTan, Hex(0xB9B4AE), Hair::Bald, Outfit::WorkJacket, Hex(0x2F4B7A),
                     Hex(0xE7DCC6), Place::Workshop, Hex(0xC99B62));
            l.hat = Hat::Headband;
            // Replaces the accent that Make put here; without this line the headband would take
            // the pale 0xE7DCC6.
            l.hatColor = Hex(0x3C5FA0);
            l.beard = true;
            l.age = 0.95;
            l.faceWide = 1.08;
            break;
        case 5:
            l = Make(kSkinPale, Hex(0x5B2346), Hair::Wavy, Outfit::Leather, Hex(0x25222A),
                     Hex(0xB0B7C3), Place::Stage, Hex(0xA06BC2));
            l.sex = Sex::Female;
            l.earrings = true;
            l.age = 0.25;
            l.faceWide = 0.94;
            break;
        case 6:
            l = Make(kSkinMid, Hex(0x4A3B33), Hair::Short, Outfit::Uniform, Hex(0x5E6670),
                     Hex(0xD9B64A), Place::Street, Hex(0xE3C35C));
            l.hat = Hat::Cap;
            l.hatColor = Hex(0x3E454F);
            l.mustache = true;
            l.age = 0.6;
            l.faceWide = 1.04;
            break;
        case 7:
            l = Make(kSkinLight, Hex(0x9C5A2E), Hair::Ponytail, Outfit::Cardigan, Hex(0xEBD9B8),
                     Hex(0xD46A6A), Place::Shop, Hex(0xF0A3A3));
            l.sex = Sex::Female;
            l.age = 0.2;
            l.faceWide = 0.93;
            break;
        case 8:
            l = Make(kSkinTan, Hex(0x2B2420), Hair::Short, Outfit::HiVis, Hex(0xF08A24),
                     Hex(0xE6E8A0), Place::Street, Hex(0xF2B35E));
            l.hat = Hat::Helmet;
            l.hatColor = Hex(0xF6CE3B);
            l.age = 0.4;
            l.faceWide = 1.1;
            break;
        case 9:
            l = Make(kSkinPale, Hex(0xD9D6D2), Hair::Bun, Outfit::Kimono, Hex(0x6E4B8A),
                     Hex(0xE6C36A), Place::Tatami, Hex(0xB89ACB));
            l.sex = Sex::Female;
            l.glasses = true;
            // The top of the scale, which a cast file reaches at 78 years.
            l.age = 1.0;
            l.faceWide = 0.97;
            break;
        case 10:
            l = Make(kSkinLight, Hex(0x3D3A47), Hair::Messy, Outfit::Hoodie, Hex(0x6F7B88),
                     Hex(0x9ED36A), Place::Room, Hex(0x7FA7A0));
            l.glasses = true;
            l.age = 0.15;
            break;
        case 21:
            l = Make(kSkinMid, Hex(0x2C241F), Hair::Short, Outfit::ChefCoat, Hex(0xF3F1EA),
                     Hex(0x2F3A4F), Place::Kitchen, Hex(0xE8C48F));
            l.beard = true;
            l.age = 0.5;
            l.faceWide = 1.05;
            break;
        case 22:
            l = Make(kSkinLight, Hex(0x191920), Hair::Long, Outfit::Suit, Hex(0x4E6B52),
                     Hex(0xF1E7D6), Place::School, Hex(0x8EC39A));
            l.glasses = true;
            l.age = 0.35;
            l.faceWide = 0.93;
            break;
        case 23:
            l = Make(kSkinTan, Hex(0x6B6660), Hair::Short, Outfit::Raincoat, Hex(0xF2C230),
                     Hex(0x2F5E8C), Place::Harbour, Hex(0x6FA4C9));
            l.hat = Hat::Beanie;
            l.hatColor = Hex(0xB23A32);
            l.beard = true;
            l.age = 0.75;
            l.faceWide = 1.08;
            break;
        case 24:
            l = Make(kSkinPale, Hex(0xE58CB0), Hair::TwinTails, Outfit::Cardigan, Hex(0xF6F0FA),
                     Hex(0x7A5FD0), Place::Stage, Hex(0xF3A6C8));
            l.sex = Sex::Female;
            l.earrings = true;
            // The bottom of the scale, which a cast file gives for 18 years and below.
            l.age = 0.0;
            l.faceWide = 0.92;
            break;
        case 25:
            l = Make(kSkinMid, Hex(0x24211E), Hair::Short, Outfit::Uniform, Hex(0x2C3E66),
                     Hex(0xE2C35A), Place::Street, Hex(0x7D93C7));
            l.hat = Hat::Cap;
            l.hatColor = Hex(0x22304F);
            l.age = 0.3;
            break;
        case 26:
            l = Make(kSkinLight, Hex(0x8A8580), Hair::Bob, Outfit::Sweater, Hex(0xD6A23C),
                     Hex(0x8C3B3B), Place::Library, Hex(0xC8A77A));
            l.sex = Sex::Female;
            l.scarf = true;
            l.hat = Hat::Beret;
            l.hatColor = Hex(0x8C3B3B);
            l.age = 0.65;
            l.faceWide = 0.96;
            break;
        default: {
            // Further cast members: pick each trait from the number so neighbours differ.
            Rng rng(static_cast<std::uint64_t>(number) * 7919u);
            // The numbers passed to pick below must match the lengths of these lists: 4 skins, 6
            // hair colours, 6 cloths. A larger number would read past the end, a smaller one would
            // leave the last entries unused.
            const Rgb skins[] = {kSkinLight, kSkinMid, kSkinTan, kSkinPale};
            const Rgb hairs[] = {Hex(0x2A2A33), Hex(0x7A4A2E), Hex(0xB9B4AE),
                                 Hex(0x9C5A2E), Hex(0x5B2346), Hex(0x3D3A47)};
            const Rgb cloths[] = {Hex(0x34405E), Hex(0x8FC7C9), Hex(0xD6A23C),
                                  Hex(0x6E4B8A), Hex(0x4E6B52), Hex(0xB2503F)};
            // Gives an index from 0 to n - 1 and takes one number from rng per call. Adding or
            // removing a call therefore changes the traits drawn after it for every derived look.
            auto pick = [&](int n) {
                return static_cast<int>(rng.Next() % static_cast<std::uint64_t>(n));
            };
            // The casts rely on the order of the enums. 10 covers all of Hair and 12 all of Place,
            // while 13 stops at Outfit::Sweater, so Samue, Vest and Coat are not drawn here. The
            // backdrop draws its own cloth colour, which need not be the one worn, and mixes it
            // with white.
            l = Make(skins[pick(4)], hairs[pick(6)], static_cast<Hair>(pick(10)),
                     static_cast<Outfit>(pick(13)), cloths[pick(6)], Hex(0xE8C25A),
                     static_cast<Place>(pick(12)), Mix(cloths[pick(6)], Hex(0xFFFFFF), 0.4));
            // True for one remainder in three. Hat, sex and the other props are not drawn, so
            // derived looks keep the defaults for them.
            l.glasses = pick(3) == 0;
            l.age = rng.Range(0, 1);
            l.faceWide = rng.Range(0.92, 1.08);
            break;
        }
    }
    return l;
}

namespace {

using nlohmann::json;

// Looks up the text under key in a table of words and stores the matching value in out. A missing
// key counts as success and leaves out at its default. An unknown word or a value that isn't text
// adds a problem and also leaves out alone. The match is exact, so "Short" is not "short". N is
// deduced from the table, so rows can be added without a count.
template <typename E, size_t N>
bool Word(const json& entry, const char* key, const std::pair<const char*, E> (&words)[N], E& out,
          std::vector<std::string>& problems, const std::string& where) {
    if (!entry.contains(key)) return true;
    const json& v = entry[key];
    // Asking a number or list for a std::string would throw, so such values skip the search and
    // end in the message below, where dump() can print a value of whatever type.
    if (v.is_string())
        for (const auto& [word, value] : words)
            if (v.get<std::string>() == word) {
                out = value;
                return true;
            }
    problems.push_back(where + ": unknown " + key + " " + v.dump());
    return false;
}

// Reads "#RRGGBB" under the same contract as Word: a missing key is fine and keeps out, a bad
// value adds a problem and keeps out.
bool Colour(const json& entry, const char* key, Rgb& out, std::vector<std::string>& problems,
            const std::string& where) {
    if (!entry.contains(key)) return true;
    const json& v = entry[key];
    std::string text = v.is_string() ? v.get<std::string>() : "";
    if (text.size() == 7 && text[0] == '#') {
        try {
            size_t used = 0;
            // stoul stops at the first character it can't use and reports how many it read.
            // "#2A2A33" reads 6 and is accepted; "#12345G" reads only 5 and is refused. With no
            // digit at all, as in "#zzzzzz", it throws, and the empty catch leads to the same
            // message as the other cases.
            unsigned long rgb = std::stoul(text.substr(1), &used, 16);
            if (used == 6) {
                out = Hex(static_cast<std::uint32_t>(rgb));
                return true;
            }
        } catch (...) {
        }
    }
    problems.push_back(where + ": " + key + " must be a colour like \"#2A2A33\", not " + v.dump());
    return false;
}

// Builds a look from one entry of the cast file. A bad field doesn't stop the rest from being
// checked, so one run reports all the mistakes of an entry. The look is returned even then;
// LoadCast discards it when there are problems.
Look CastLook(const json& e, std::vector<std::string>& problems, const std::string& where) {
    static const std::pair<const char*, Sex> kSex[] = {{"male", Sex::Male},
                                                       {"female", Sex::Female}};
    static const std::pair<const char*, Rgb> kSkin[] = {
        {"light", kSkinLight}, {"mid", kSkinMid}, {"tan", kSkinTan}, {"pale", kSkinPale}};
    static const std::pair<const char*, Hair> kHair[] = {
        {"short", Hair::Short}, {"spiky", Hair::Spiky},       {"bob", Hair::Bob},
        {"long", Hair::Long},   {"ponytail", Hair::Ponytail}, {"bun", Hair::Bun},
        {"bald", Hair::Bald},   {"messy", Hair::Messy},       {"twin_tails", Hair::TwinTails},
        {"wavy", Hair::Wavy}};
    static const std::pair<const char*, Outfit> kOutfit[] = {{"suit", Outfit::Suit},
                                                             {"scrubs", Outfit::Scrubs},
                                                             {"gakuran", Outfit::Gakuran},
                                                             {"hoodie", Outfit::Hoodie},
                                                             {"work_jacket", Outfit::WorkJacket},
                                                             {"leather", Outfit::Leather},
                                                             {"uniform", Outfit::Uniform},
                                                             {"cardigan", Outfit::Cardigan},
                                                             {"hi_vis", Outfit::HiVis},
                                                             {"kimono", Outfit::Kimono},
                                                             {"chef_coat", Outfit::ChefCoat},
                                                             {"raincoat", Outfit::Raincoat},
                                                             {"sweater", Outfit::Sweater},
                                                             {"samue", Outfit::Samue},
                                                             {"vest", Outfit::Vest},
                                                             {"coat", Outfit::Coat}};
    static const std::pair<const char*, Hat> kHat[] = {
        {"none", Hat::None},          {"cap", Hat::Cap},
        {"headband", Hat::Headband},  {"beanie", Hat::Beanie},
        {"nurse_cap", Hat::NurseCap}, {"helmet", Hat::Helmet},
        {"beret", Hat::Beret},        {"bike_helmet", Hat::BikeHelmet}};
    static const std::pair<const char*, Place> kPlace[] = {
        {"office", Place::Office},     {"hospital", Place::Hospital}, {"school", Place::School},
        {"workshop", Place::Workshop}, {"stage", Place::Stage},       {"street", Place::Street},
        {"shop", Place::Shop},         {"tatami", Place::Tatami},     {"room", Place::Room},
        {"kitchen", Place::Kitchen},   {"harbour", Place::Harbour},   {"library", Place::Library}};

    // Starts from the defaults of Look, not from the built-in look of the same number. Apart from
    // age, every key may be left out.
    Look l;
    Word(e, "sex", kSex, l.sex, problems, where);
    Word(e, "skin", kSkin, l.skin, problems, where);
    Word(e, "hair", kHair, l.hairStyle, problems, where);
    Word(e, "outfit", kOutfit, l.outfit, problems, where);
    Word(e, "hat", kHat, l.hat, problems, where);
    Word(e, "place", kPlace, l.place, problems, where);
    Colour(e, "hair_colour", l.hair, problems, where);
    Colour(e, "cloth", l.cloth, problems, where);
    Colour(e, "accent", l.accent, problems, where);
    // Has to stand between the accent and hat_colour: the accent must already be read, and an
    // explicit hat_colour must come afterwards to win.
    l.hatColor = l.accent;
    Colour(e, "hat_colour", l.hatColor, problems, where);
    Colour(e, "backdrop", l.backdrop, problems, where);
    // The one required field. The type is tested before get<int>() is called, and a refused age
    // leaves the default in place. An accepted one is scaled by 60.0, which keeps the division
    // from truncating: 30 years give 0.2, 48 give 0.5.
    if (!e.contains("age") || !e["age"].is_number_integer() || e["age"].get<int>() < 0)
        problems.push_back(where + ": age must be a whole number of years");
    else  // Wrinkles start to show in the fifties and are full by eighty.
        l.age = std::clamp((e["age"].get<int>() - 18) / 60.0, 0.0, 1.0);
    // A number out of range is pulled to the nearest limit without a message, so 1.4 becomes 1.15;
    // only a value that isn't a number is reported.
    if (e.contains("face_wide")) {
        if (e["face_wide"].is_number())
            l.faceWide = std::clamp(e["face_wide"].get<double>(), 0.85, 1.15);
        else
            problems.push_back(where + ": face_wide must be a number");
    }
    // Pairs each word with a pointer to the flag it sets, so a new prop needs just a bool in Look
    // and a row here.
    static const std::pair<const char*, bool Look::*> kProps[] = {
        {"glasses", &Look::glasses},       {"beard", &Look::beard},
        {"mustache", &Look::mustache},     {"earrings", &Look::earrings},
        {"headphones", &Look::headphones}, {"scarf", &Look::scarf},
        {"apron", &Look::apron},           {"pencil", &Look::pencil},
        {"loupe", &Look::loupe},           {"bag_strap", &Look::bagStrap},
        {"badge", &Look::badge},           {"paint", &Look::paint}};
    if (e.contains("props")) {
        if (!e["props"].is_array()) problems.push_back(where + ": props must be a list");
        // Anything but a list is swapped for an empty one, because looping over a plain string
        // would visit the string itself: "props": "glasses" would be reported above and still set
        // the flag.
        for (const auto& p : e["props"].is_array() ? e["props"] : json::array()) {
            bool known = false;
            for (const auto& [word, field] : kProps)
                if (p.is_string() && p.get<std::string>() == word) {
                    // Naming a prop twice sets the same flag again and is not reported.
                    l.*field = true;
                    known = true;
                }
            if (!known) problems.push_back(where + ": unknown prop " + p.dump());
        }
    }
    return l;
}

}  // namespace

// All or nothing: one problem anywhere leaves the cast in use as it was.
std::vector<std::string> LoadCast(const std::filesystem::path& file) {
    std::vector<std::string> problems;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception, which the next test catches along with a file that couldn't be opened.
    json j = json::parse(text.str(), nullptr, false);
    if (!in || j.is_discarded() || !j.is_object() || !j.contains("cast") || !j["cast"].is_array())
        return {file.string() + ": not a cast file (an object with a \"cast\" list)"};
    std::map<int, Look> cast;
    for (const auto& e : j["cast"]) {
        // Without a number there is nothing to file the look under or to name in messages, so the
        // entry is skipped and the loop goes on.
        if (!e.is_object() || !e.contains("look") || !e["look"].is_number_integer()) {
            problems.push_back(file.string() + ": an entry without a look number");
            continue;
        }
        int number = e["look"].get<int>();
        std::string where = file.string() + ": look " + std::to_string(number);
        // The later entry overwrites the earlier one in the local map, but the recorded problem
        // keeps that map from being used.
        if (cast.count(number)) problems.push_back(where + ": listed twice");
        cast[number] = CastLook(e, problems, where);
    }
    // An empty "cast" list also gets here; it clears the map, and LookFor goes back to the
    // built-in looks.
    if (problems.empty()) Cast() = std::move(cast);
    return problems;
}

}  // namespace artgen
