/*
 * Turns master-data JSON text into plain records and then into the entity types used in memory.
 * ParseStruct parses the text and runs one Read function per array; these walk the array through
 * EachRecord, take the id first and then pull the other fields through a RecordReader labelled
 * with that id. A faulty field or record does not stop the reading: problems go to the one list
 * handed down by reference, and defaults stand in for bad fields. A returned Struct therefore does
 * not mean the text was faultless, so the caller has to look at problems too. The conversion
 * operators near the end report nothing.
 */
#include "data/json_struct.hpp"

#include <climits>
#include <nlohmann/json.hpp>

namespace Yorrel::Json {
namespace {

using Entity::Language;
using nlohmann::json;

// Wording for the "found ..." part of messages. Signed and unsigned integers share one text
// because the library splits them only by how they are stored, which means nothing to whoever
// edits the file.
const char* KindOf(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "true/false";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "a whole number";
        case json::value_t::number_float:
            return "a fractional number";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

// Tells whether get<int>() keeps the value. It goes by the stored type, not the numeric value, so
// 3.0 is refused because the parser stores it as a float.
bool IsInt32(const json& v) {
    // Unsigned must be tested first: is_number_integer() is also true for unsigned values, and
    // reading a huge one as signed could wrap it into range. The parser stores non-negative
    // integers as unsigned, so 2147483648 is refused here while -5 goes on to the signed branch.
    if (v.is_number_unsigned())
        return v.get<json::number_unsigned_t>() <= static_cast<unsigned>(INT_MAX);
    if (v.is_number_integer()) {
        const auto n = v.get<json::number_integer_t>();
        return n >= INT_MIN && n <= INT_MAX;
    }
    return false;
}

// Reads the fields of one record, reporting each missing or mistyped key at its place.
class RecordReader {
public:
    // Keeps references to obj and problems, so both must outlive the reader; table and id are
    // copied and label each problem it reports.
    RecordReader(const json& obj, std::string table, std::string id,
                 std::vector<ContentProblem>& problems)
        : _obj(obj), _table(std::move(table)), _id(std::move(id)), _problems(problems) {}

    // Can be const although it appends, because the list belongs to the caller and is only
    // referenced here.
    void Report(const std::string& field, const std::string& message) const {
        _problems.push_back({"", _table, _id, field, message});
    }

    // A missing key and a bad value both yield fallback, and both are reported, so fallback does
    // not make a key optional.
    int Int(const char* key, int fallback = 0) const {
        const json* v = Find(key);
        if (!v) return fallback;
        // The check has to come before get<int>(), which converts without a range check and would
        // quietly change a number that is too large.
        if (!IsInt32(*v)) {
            // Separates a whole number that is too big from a wrong type: 3000000000 gives "number
            // out of the int range", while "5" in quotes gives "expected a whole number, found a
            // string".
            Report(key, v->is_number_integer() || v->is_number_unsigned()
                            ? std::string("number out of the int range")
                            : std::string("expected a whole number, found ") + KindOf(*v));
            return fallback;
        }
        return v->get<int>();
    }

    // Accepts only JSON true or false; 0, 1 and "true" are reported and read as false.
    bool Bool(const char* key) const {
        const json* v = Find(key);
        if (!v) return false;
        if (!v->is_boolean()) {
            Report(key, std::string("expected true or false, found ") + KindOf(*v));
            return false;
        }
        return v->get<bool>();
    }

    // Takes a std::string rather than a char pointer because Text passes keys it has just put
    // together. An empty string in the file is a valid value and is not reported, so the result
    // alone does not tell it from a missing key.
    std::string String(const std::string& key) const {
        const json* v = Find(key);
        if (!v) return {};
        if (!v->is_string()) {
            Report(key, std::string("expected a string, found ") + KindOf(*v));
            return {};
        }
        return v->get<std::string>();
    }

    // Bad elements are dropped one by one, so the result can be shorter than the array and later
    // values move up: [4, "x", 6] gives {4, 6} and one problem for element 1.
    std::vector<int> IntList(const char* key) const {
        const json* v = Find(key);
        if (!v) return {};
        if (!v->is_array()) {
            Report(key, std::string("expected an array of whole numbers, found ") + KindOf(*v));
            return {};
        }
        std::vector<int> out;
        for (size_t i = 0; i < v->size(); ++i) {
            const json& e = (*v)[i];
            if (!IsInt32(e)) {
                Report(key, "element " + std::to_string(i) + " is " + KindOf(e) +
                                ", not a whole number");
                continue;
            }
            out.push_back(e.get<int>());
        }
        return out;
    }

    // Reads one key per language, base plus suffix, so "name" leads to name_jp and its siblings.
    // Each missing language is a problem of its own and leaves an empty string in its slot. The
    // Language values serve as array indexes, so they must stay within 0 to kLanguageCount - 1.
    TextGroup Text(const std::string& base) const {
        TextGroup group;
        for (Language l : Entity::kAllLanguages)
            group[static_cast<size_t>(l)] = String(base + std::string(Entity::LanguageSuffix(l)));
        return group;
    }

    /// The array of objects under key (elements that are not objects reported and skipped).
    std::vector<const json*> Objects(const char* key) const {
        // The pointers lead into the parsed document and own nothing; they hold only while that
        // document lives and is not changed.
        std::vector<const json*> out;
        const json* v = Find(key);
        if (!v) return out;
        if (!v->is_array()) {
            Report(key, std::string("expected an array of objects, found ") + KindOf(*v));
            return out;
        }
        for (size_t i = 0; i < v->size(); ++i) {
            if ((*v)[i].is_object())
                out.push_back(&(*v)[i]);
            else
                Report(key, "element " + std::to_string(i) + " is " + KindOf((*v)[i]) +
                                ", not an object");
        }
        return out;
    }

private:
    // The one place where an absent key is reported, so callers that get null return their default
    // without a second message. A key present with the value null is found here and then fails the
    // caller's type check instead.
    const json* Find(const std::string& key) const {
        auto it = _obj.find(key);
        if (it == _obj.end()) {
            Report(key, "missing");
            return nullptr;
        }
        return &*it;
    }

    // Borrowed from the parsed document; the Read functions use each reader only inside the
    // callback for its record.
    const json& _obj;
    std::string _table;
    std::string _id;
    std::vector<ContentProblem>& _problems;
};

// The id of record #index, or empty (reported) when it is missing or mistyped; the record
// cannot be keyed then, so it is left out.
std::optional<int> IntId(const json& obj, const std::string& table, const std::string& place,
                         std::vector<ContentProblem>& problems) {
    // Done without a RecordReader because the reader is labelled with the id being looked for
    // here. Until the id is known, place (such as "#4") is what identifies the record.
    auto it = obj.find("id");
    if (it == obj.end()) {
        problems.push_back({"", table, place, "id", "missing; the record is skipped"});
        return std::nullopt;
    }
    if (!IsInt32(*it)) {
        problems.push_back({"", table, place, "id",
                            std::string("expected a whole number, found ") + KindOf(*it) +
                                "; the record is skipped"});
        return std::nullopt;
    }
    return it->get<int>();
}

// Counterpart of IntId for tables keyed by text. A number is not turned into text: an id of 12
// without quotes is reported and the record skipped.
std::optional<std::string> StringId(const json& obj, const std::string& table,
                                    const std::string& place,
                                    std::vector<ContentProblem>& problems) {
    auto it = obj.find("id");
    if (it == obj.end()) {
        problems.push_back({"", table, place, "id", "missing; the record is skipped"});
        return std::nullopt;
    }
    if (!it->is_string()) {
        problems.push_back(
            {"", table, place, "id",
             std::string("expected a string, found ") + KindOf(*it) + "; the record is skipped"});
        return std::nullopt;
    }
    return it->get<std::string>();
}

// Zero-based index with a hash sign, which keeps a position such as "#3" apart from the numeric id
// "3" in problem reports.
std::string Position(size_t index) { return "#" + std::to_string(index); }

// Calls read(obj, position) for each object of the top-level array `table`.
template <class Fn>
void EachRecord(const json& root, const char* table, std::vector<ContentProblem>& problems,
                Fn read) {
    // A missing or mistyped array is one problem for the whole table, with no record named. The
    // callback is then not run, so the caller's vector stays empty.
    auto it = root.find(table);
    if (it == root.end()) {
        problems.push_back({"", table, "", "", "the array is missing"});
        return;
    }
    if (!it->is_array()) {
        problems.push_back(
            {"", table, "", "", std::string("expected an array, found ") + KindOf(*it)});
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const json& e = (*it)[i];
        // Callbacks may rely on getting an object. A skipped element still uses up its index, so
        // the positions reported match the places in the file.
        if (!e.is_object()) {
            problems.push_back({"", table, Position(i), "",
                                std::string("expected an object, found ") + KindOf(e)});
            continue;
        }
        read(e, Position(i));
    }
}

// The other Read functions follow this pattern: the callback fills a local vector, and a return
// inside it skips just the current record. Records keep their file order, and repeated ids are
// kept here, to be found when the tables are built.
std::vector<Character> ReadCharacters(const json& root, std::vector<ContentProblem>& problems) {
    std::vector<Character> out;
    EachRecord(root, "character", problems, [&](const json& o, const std::string& pos) {
        auto id = IntId(o, "character", pos, problems);
        if (!id) return;
        RecordReader r(o, "character", std::to_string(*id), problems);
        Character c;
        c.id = *id;
        // Fields are read in a set order, which is also the order in which a record's problems are
        // listed.
        c.name = r.Text("name");
        c.profile = r.Text("profile");
        c.appear_text = r.Text("appear_text");
        c.check_text = r.Text("check_text");
        c.advise_text = r.Text("advise_text");
        c.advise_oyaji_text = r.Text("advise_oyaji_text");
        c.favorite_food_ids = r.IntList("favorite_food_ids");
        c.ng_chara_ids = r.IntList("ng_chara_ids");
        c.ending_flag_character_id = r.IntList("ending_flag_character_id");
        c.list_order_no = r.Int("list_order_no");
        c.ending_id = r.Int("ending_id");
        c.advise_revisit_flag = r.Bool("advise_revisit_flag");
        c.image_default = r.String("image_default");
        c.image_bg = r.String("image_bg");
        c.image_icon = r.String("image_icon");
        c.image_cell = r.String("image_cell");
        out.push_back(std::move(c));
    });
    return out;
}

std::vector<Ending> ReadEndings(const json& root, std::vector<ContentProblem>& problems) {
    std::vector<Ending> out;
    EachRecord(root, "ending", problems, [&](const json& o, const std::string& pos) {
        auto id = IntId(o, "ending", pos, problems);
        if (!id) return;
        RecordReader r(o, "ending", std::to_string(*id), problems);
        Ending e;
        e.id = *id;
        e.text_1 = r.Text("text_1");
        e.text_2 = r.Text("text_2");
        e.main_end = r.Int("main_end");
        e.bgm_id = r.Int("bgm_id");
        out.push_back(std::move(e));
    });
    return out;
}

std::vector<Food> ReadFoods(const json& root, std::vector<ContentProblem>& problems) {
    std::vector<Food> out;
    EachRecord(root, "food", problems, [&](const json& o, const std::string& pos) {
        auto id = IntId(o, "food", pos, problems);
        if (!id) return;
        RecordReader r(o, "food", std::to_string(*id), problems);
        Food f;
        f.id = *id;
        f.name = r.Text("name");
        f.detail = r.Text("detail");
        f.cost_price = r.Int("cost_price");
        f.sell_price = r.Int("sell_price");
        f.release_conditions = r.Int("release_conditions");
        out.push_back(std::move(f));
    });
    return out;
}

// Two levels: each outer record carries an id and an array, also under the key "guchi", whose
// objects have ids of their own.
std::vector<GuchiHeader> ReadGuchies(const json& root, std::vector<ContentProblem>& problems) {
    std::vector<GuchiHeader> out;
    EachRecord(root, "guchi", problems, [&](const json& o, const std::string& pos) {
        auto id = IntId(o, "guchi", pos, problems);
        if (!id) return;
        const std::string head = std::to_string(*id);
        RecordReader hr(o, "guchi", head, problems);
        GuchiHeader h;
        h.id = *id;
        // If the inner array is missing or mistyped this is empty and the problem is already
        // reported; the header is still added, with no entries.
        const auto inner = hr.Objects("guchi");
        for (size_t i = 0; i < inner.size(); ++i) {
            const json& go = *inner[i];
            // The place starts with the outer id, so an unreadable inner id under header 5 shows
            // as "5/#0". Once the id is read as 12, the reader below reports under "5/12".
            auto gid = IntId(go, "guchi", head + "/" + Position(i), problems);
            if (!gid) continue;
            RecordReader r(go, "guchi", head + "/" + std::to_string(*gid), problems);
            Guchi g;
            g.id = *gid;
            g.balloon_text = r.Text("balloon_text");
            g.guchi_title = r.Text("guchi_title");
            g.balloon_type = r.Int("balloon_type");
            g.guchi_type = r.Int("guchi_type");
            g.diary_flag = r.Bool("diary_flag");
            g.guchi_detail = r.Text("guchi_detail");
            g.diary_comment = r.Text("diary_comment");
            g.pop_lv1_flag = r.Bool("pop_lv1_flag");
            g.pop_lv2_flag = r.Bool("pop_lv2_flag");
            g.pop_lv3_flag = r.Bool("pop_lv3_flag");
            g.pop_lv4_flag = r.Bool("pop_lv4_flag");
            g.need_guchi_id = r.Int("need_guchi_id");
            // The fallback is -1, matching the default of the struct, so a bad value does not turn
            // into 0.
            g.pop_character_id = r.Int("pop_character_id", -1);
            h.guchi.push_back(std::move(g));
        }
        out.push_back(std::move(h));
    });
    return out;
}

// Same two-level reading as ReadGuchies, with both the outer and the inner array under
// "exit_event".
std::vector<ExitEventHeader> ReadExitEvents(const json& root,
                                            std::vector<ContentProblem>& problems) {
    std::vector<ExitEventHeader> out;
    EachRecord(root, "exit_event", problems, [&](const json& o, const std::string& pos) {
        auto id = IntId(o, "exit_event", pos, problems);
        if (!id) return;
        // Outer id as text, used as the first half of the inner labels: header 301 with inner id 2
        // reports as "301/2".
        const std::string head = std::to_string(*id);
        RecordReader hr(o, "exit_event", head, problems);
        ExitEventHeader h;
        h.id = *id;
        const auto inner = hr.Objects("exit_event");
        for (size_t i = 0; i < inner.size(); ++i) {
            const json& lo = *inner[i];
            auto lid = IntId(lo, "exit_event", head + "/" + Position(i), problems);
            if (!lid) continue;
            RecordReader r(lo, "exit_event", head + "/" + std::to_string(*lid), problems);
            ExitEvent e;
            e.id = *lid;
            e.feel_lv = r.Int("feel_lv");
            e.talk = r.Text("talk");
            e.talk_type = r.Int("talk_type");
            h.exit_event.push_back(std::move(e));
        }
        out.push_back(std::move(h));
    });
    return out;
}

std::vector<Id> ReadIds(const json& root, std::vector<ContentProblem>& problems) {
    std::vector<Id> out;
    EachRecord(root, "id", problems, [&](const json& o, const std::string& pos) {
        auto id = StringId(o, "id", pos, problems);
        if (!id) return;
        RecordReader r(o, "id", *id, problems);
        // Filled by position, so the order of the members in Id matters here.
        out.push_back({*id, r.Text("value")});
    });
    return out;
}

std::vector<Notification> ReadNotifications(const json& root,
                                            std::vector<ContentProblem>& problems) {
    std::vector<Notification> out;
    EachRecord(root, "notification", problems, [&](const json& o, const std::string& pos) {
        auto id = IntId(o, "notification", pos, problems);
        if (!id) return;
        RecordReader r(o, "notification", std::to_string(*id), problems);
        out.push_back({*id, r.Text("message")});
    });
    return out;
}

std::vector<System> ReadSystemTexts(const json& root, std::vector<ContentProblem>& problems) {
    std::vector<System> out;
    EachRecord(root, "system", problems, [&](const json& o, const std::string& pos) {
        auto id = StringId(o, "system", pos, problems);
        if (!id) return;
        RecordReader r(o, "system", *id, problems);
        out.push_back({*id, r.Text("message")});
    });
    return out;
}

std::vector<Scenario> ReadScenarios(const json& root, std::vector<ContentProblem>& problems) {
    std::vector<Scenario> out;
    EachRecord(root, "scenario_data", problems, [&](const json& o, const std::string& pos) {
        auto id = StringId(o, "scenario_data", pos, problems);
        if (!id) return;
        RecordReader r(o, "scenario_data", *id, problems);
        out.push_back({*id, r.Int("bgm_id")});
    });
    return out;
}

}  // namespace

// Enters each language even when its text is empty, so a lookup in the map finds an entry for any
// language in kAllLanguages. An empty text here may be a real one or one already reported as
// missing.
Entity::TextMap ToTextMap(const TextGroup& group) {
    Entity::TextMap map;
    for (Language l : Entity::kAllLanguages) map.emplace(l, group[static_cast<size_t>(l)]);
    return map;
}

// Gives at least one piece: an empty text yields one empty string, not an empty vector. Only '\n'
// is removed, so a '\r' before it stays in the piece.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            // After a final line feed start equals text.size(); substr accepts that and gives the
            // empty last piece.
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, end - start));
        // Steps over the line feed. With "a\n\nb" the pieces begin at 0, 2 and 3, giving "a", ""
        // and "b".
        start = end + 1;
    }
}

// Copies by member name, since several names differ between the two types, such as ng_chara_ids
// and ng_character_ids. A field added to the record must be added here too, or it is lost on
// conversion.
Character::operator Entity::Character() const {
    Entity::Character c;
    c.id = id;
    c.names = ToTextMap(name);
    c.profiles = ToTextMap(profile);
    c.appear_texts = ToTextMap(appear_text);
    c.check_texts = ToTextMap(check_text);
    c.advise_texts = ToTextMap(advise_text);
    c.advise_oyaji_texts = ToTextMap(advise_oyaji_text);
    c.favorite_food_ids = favorite_food_ids;
    c.ng_character_ids = ng_chara_ids;
    c.ending_flag_character_id = ending_flag_character_id;
    c.list_order_no = list_order_no;
    c.ending_id = ending_id;
    c.advise_revisit_flag = advise_revisit_flag;
    // image_default and image_bg may hold several names, one per line; image_icon and image_cell
    // are copied whole.
    c.image_default = SplitLines(image_default);
    c.image_bg = SplitLines(image_bg);
    c.image_icon = image_icon;
    c.image_cell = image_cell;
    return c;
}

// Filled by position, so the order must match the members of Entity::Ending. The cast takes the
// file's number as the enumerator's value, so renumbering EndingBGM would change what existing
// files mean.
Ending::operator Entity::Ending() const {
    return {id, ToTextMap(text_1), ToTextMap(text_2), main_end,
            static_cast<Entity::EndingBGM>(bgm_id)};
}

// The last member has no key in the file and starts at 0.
Food::operator Entity::Food() const {
    return {id, ToTextMap(name), ToTextMap(detail), cost_price, sell_price, release_conditions, 0};
}

Guchi::operator Entity::Guchi() const {
    Entity::Guchi g;
    g.id = id;
    g.balloon_texts = ToTextMap(balloon_text);
    g.guchi_titles = ToTextMap(guchi_title);
    // Both kinds are plain casts, so the numbers in the file must equal the enumerator values.
    g.balloon_type = static_cast<Entity::BalloonType>(balloon_type);
    g.guchi_type = static_cast<Entity::GuchiType>(guchi_type);
    g.diary_flag = diary_flag;
    g.guchi_details = ToTextMap(guchi_detail);
    g.diary_comments = ToTextMap(diary_comment);
    // Gathers the four separate flags into a map with an entry for each level, so a level that is
    // off is present with false rather than absent.
    g.pop_flag = {{Entity::PopLevel::LV1, pop_lv1_flag},
                  {Entity::PopLevel::LV2, pop_lv2_flag},
                  {Entity::PopLevel::LV3, pop_lv3_flag},
                  {Entity::PopLevel::LV4, pop_lv4_flag}};
    g.need_guchi_id = need_guchi_id;
    g.pop_character_id = pop_character_id;
    return g;
}

// The first member is set to 0, not to the line number. BuildTables takes its key from the id of
// the source record, so finding a line by number does not depend on that member.
ExitEvent::operator Entity::ExitEvent() const {
    return {0, feel_lv, ToTextMap(talk), static_cast<Entity::TalkType>(talk_type)};
}

Id::operator Entity::Id() const { return {id, ToTextMap(value)}; }
Notification::operator Entity::Notification() const { return {id, ToTextMap(message)}; }
System::operator Entity::System() const { return {id, ToTextMap(message)}; }
Scenario::operator Entity::Scenario() const { return {id, bgm_id}; }

std::optional<Struct> ParseStruct(std::string_view text, std::vector<ContentProblem>& problems) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        // Kept inside: a bad file is an ordinary outcome, reported like any other fault.
        problems.push_back({"", "", "", "", std::string("not valid JSON: ") + e.what()});
        return std::nullopt;
    }
    // Valid JSON such as [] stops here with one clear problem; going on would report each of the
    // nine arrays as missing.
    if (!root.is_object()) {
        problems.push_back(
            {"", "", "", "", std::string("expected one JSON object, found ") + KindOf(root)});
        return std::nullopt;
    }

    // Table by table in one fixed order, so every file lists its problems the same way.
    Struct s;
    // Each call stands alone: a missing array leaves its vector empty and adds a problem, and the
    // remaining tables are still read.
    s.character = ReadCharacters(root, problems);
    s.ending = ReadEndings(root, problems);
    s.food = ReadFoods(root, problems);
    s.guchi = ReadGuchies(root, problems);
    s.exit_event = ReadExitEvents(root, problems);
    s.id = ReadIds(root, problems);
    s.notification = ReadNotifications(root, problems);
    s.system = ReadSystemTexts(root, problems);
    s.scenario_data = ReadScenarios(root, problems);
    return s;
}

}  // namespace Yorrel::Json
