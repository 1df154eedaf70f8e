/*
 * Checks a content file's tables for data the game could not use and gathers a list of problems
 * instead of stopping at the first. CheckContent parses the text, builds the tables and lets a
 * Checker go through them; parsing and building add to the same list, and the file name is put on
 * the entries at the end. CheckTables does the middle step alone for tables already built.
 * ContentWarnings is a separate pass over the same text that looks only for placeholder links.
 */
#include "data/content_checker.hpp"

#include <optional>
#include <set>
#include <string>

#include "data/json_struct.hpp"
#include "data/links.hpp"
#include "data/master_data_keys.hpp"
#include "data/master_tables.hpp"

namespace Yorrel::Json {
namespace {

using Entity::Language;
using Entity::PopLevel;

class Checker {
public:
    Checker(const MasterTables& t, int scenarioId, std::vector<ContentProblem>& out)
        : _t(t), _scenarioId(scenarioId), _out(out) {}

    // The checks only read the tables and append to the list, so their order decides nothing but
    // the order of the report. They do divide the work: several skip a case because another check
    // reports it, so removing one can leave a gap.
    void Run() {
        CheckCharacters();
        CheckEndings();
        CheckFoods();
        CheckGuchies();
        CheckReachable();
        CheckExitEvents();
        CheckIds();
        CheckNotifications();
        CheckSystem();
        CheckScenario();
    }

private:
    // The first member, the file name, stays empty here, because the Checker does not know it;
    // CheckContent fills it in.
    void Add(std::string table, std::string id, std::string field, std::string message) {
        _out.push_back({"", std::move(table), std::move(id), std::move(field), std::move(message)});
    }

    enum class TextRule { Required, AllOrNothing };

    // A text must be non-empty in every language; with AllOrNothing it may instead be empty
    // in every language (the game then skips what the text is for).
    void Text(const std::string& table, const std::string& id, const std::string& base,
              const Entity::TextMap& texts, TextRule rule = TextRule::Required) {
        // Finds out first whether any language has a text. With AllOrNothing, a text in English
        // alone passes this point and gives four problems, one for each empty language.
        bool any = false;
        for (Language l : Entity::kAllLanguages) any |= !Entity::TextIn(texts, l).empty();
        if (rule == TextRule::AllOrNothing && !any) return;
        // One problem per empty language, with the language's suffix on the field name, so the
        // report points at the very column to fill.
        for (Language l : Entity::kAllLanguages)
            if (Entity::TextIn(texts, l).empty())
                Add(table, id, base + std::string(Entity::LanguageSuffix(l)),
                    rule == TextRule::Required
                        ? "empty text"
                        : "empty text while other languages have one (empty in all "
                          "five means none)");
    }

    // An empty text is passed over here, because CheckSystem also runs Text on the record and
    // reports it there; otherwise one gap would show up as two problems.
    void MustContain(const std::string& table, const std::string& id, const std::string& base,
                     const Entity::TextMap& texts, const std::string& needle) {
        for (Language l : Entity::kAllLanguages) {
            const std::string& s = Entity::TextIn(texts, l);
            if (!s.empty() && s.find(needle) == std::string::npos)
                Add(table, id, base + std::string(Entity::LanguageSuffix(l)),
                    "must contain \"" + needle + "\" (the game fills a value in there)");
        }
    }

    // The level minus one is used as an index into these lists, so a missing or empty piece would
    // shift or blank a level's picture. Three names and a trailing line feed split into 4 pieces
    // with one empty still fail.
    void Pictures(const std::string& id, const char* field, const std::vector<std::string>& names) {
        size_t empty = 0;
        for (const std::string& n : names) empty += n.empty() ? 1 : 0;
        if (names.size() != 4 || empty != 0)
            Add("character", id, field,
                "needs exactly 4 picture names (one per level) separated by line feeds; found " +
                    std::to_string(names.size()) + " pieces, " + std::to_string(empty) +
                    " of them empty");
    }

    // Both ends belong to the range: with low 1 and high 4, the values 1 and 4 pass while 0 and 5
    // are reported.
    void InRange(const std::string& table, const std::string& id, const std::string& field,
                 int value, int low, int high) {
        if (value < low || value > high)
            Add(table, id, field,
                std::to_string(value) + " is outside " + std::to_string(low) + " to " +
                    std::to_string(high) + ", the range the game can compute with");
    }

    // Shared by endings and scenarios, whose field has the same name in both tables; index 0 is a
    // valid piece of music.
    void MusicIndex(const std::string& table, const std::string& id, int bgm) {
        if (bgm < 0 || bgm > kMaxMusicIndex)
            Add(table, id, "bgm_id",
                "music index " + std::to_string(bgm) + " does not exist (0 to " +
                    std::to_string(kMaxMusicIndex) + ")");
    }

    // Checks a character's own fields and that the ids it refers to exist. Each bad id in a list
    // gives its own problem, so they can be mended in one go.
    void CheckCharacters() {
        for (const auto& [cid, c] : _t.Characters) {
            const std::string id = std::to_string(cid);
            InRange("character", id, "id", cid, 1, kMaxCharacterId);
            Text("character", id, "name", c.names);
            Text("character", id, "profile", c.profiles);
            Text("character", id, "appear_text", c.appear_texts);
            Text("character", id, "check_text", c.check_texts);
            // The two advice texts may be missing altogether, unlike the four texts above, but not
            // in some languages only.
            Text("character", id, "advise_text", c.advise_texts, TextRule::AllOrNothing);
            Text("character", id, "advise_oyaji_text", c.advise_oyaji_texts,
                 TextRule::AllOrNothing);
            for (int f : c.favorite_food_ids)
                if (!_t.Foods.contains(f))
                    Add("character", id, "favorite_food_ids",
                        "food " + std::to_string(f) + " does not exist");
            for (int o : c.ng_character_ids)
                if (!_t.Characters.contains(o))
                    Add("character", id, "ng_chara_ids",
                        "character " + std::to_string(o) + " does not exist");
            for (int o : c.ending_flag_character_id)
                if (!_t.Characters.contains(o))
                    Add("character", id, "ending_flag_character_id",
                        "character " + std::to_string(o) + " does not exist");
            // back() is the last record of the table, which is kept for the scenario itself. With
            // endings 1, 2 and 3 in that order, a character with ending_id 3 is reported, and one
            // with ending_id 4 gets the "does not exist" message instead.
            if (!_t.Endings.contains(c.ending_id))
                Add("character", id, "ending_id",
                    "ending " + std::to_string(c.ending_id) + " does not exist");
            else if (!_t.Endings.empty() && _t.Endings.back().first == c.ending_id)
                Add("character", id, "ending_id",
                    "ending " + std::to_string(c.ending_id) +
                        " is the last ending, which is the scenario's own; a character's ending "
                        "would play twice");
            Pictures(id, "image_default", c.image_default);
            Pictures(id, "image_bg", c.image_bg);
            if (c.image_icon.empty()) Add("character", id, "image_icon", "empty picture name");
            if (c.image_cell.empty()) Add("character", id, "image_cell", "empty picture name");
            // Covers characters without a complaint table; CheckGuchies covers the other
            // direction, tables whose character does not exist.
            if (!_t.Guchies.contains(cid))
                Add("guchi", id, "", "character " + id + " has no complaints");
        }
    }

    void CheckEndings() {
        // The problem is filed without an id since it concerns the table as a whole. Characters
        // are still reported one by one for the endings they cannot find.
        if (_t.Endings.empty()) {
            Add("ending", "", "", "no endings: the last record is the scenario's last ending");
            return;
        }
        for (const auto& [eid, e] : _t.Endings) {
            const std::string id = std::to_string(eid);
            Text("ending", id, "text_1", e.text_1s);
            Text("ending", id, "text_2", e.text_2s);
            MusicIndex("ending", id, static_cast<int>(e.bgm_id));
            // main_end 0 needs no diary title. The problem is filed under the system table, where
            // the missing record has to be added, and the message names the ending that asks for
            // it.
            if (e.main_end != 0 && !_t.System.contains(EndingDiaryTextKey(e.main_end)))
                Add("system", EndingDiaryTextKey(e.main_end), "",
                    "missing: ending " + id + " has main_end " + std::to_string(e.main_end) +
                        " and needs this diary title");
        }
    }

    void CheckFoods() {
        for (const auto& [fid, f] : _t.Foods) {
            const std::string id = std::to_string(fid);
            // Ids start at 1, while the prices and the release condition may be 0.
            InRange("food", id, "id", fid, 1, kMaxFoodId);
            InRange("food", id, "cost_price", f.cost_price, 0, kMaxCostPrice);
            InRange("food", id, "sell_price", f.sell_price, 0, kMaxSellPrice);
            InRange("food", id, "release_conditions", f.release_conditions, 0,
                    kMaxReleaseConditions);
            Text("food", id, "name", f.names);
            Text("food", id, "detail", f.details);
        }
    }

    // Checks each complaint by itself, and then whether the character's complaints together leave
    // something to choose at each mood level.
    void CheckGuchies() {
        for (const auto& [cid, table] : _t.Guchies) {
            const std::string head = std::to_string(cid);
            if (!_t.Characters.contains(cid))
                Add("guchi", head, "id", "character " + head + " does not exist");
            // Indexed by the level itself, so levels 1 to 4 use slots 1 to 4 and slot 0 is not
            // looked at below. A level above 4 would write past the end, so a new PopLevel needs a
            // larger array.
            bool levelOpen[5] = {};
            for (const auto& [gid, g] : table) {
                const std::string id = head + "/" + std::to_string(gid);
                InRange("guchi", id, "id", gid, 1, kMaxGuchiId);
                Text("guchi", id, "balloon_text", g.balloon_texts);
                Text("guchi", id, "guchi_title", g.guchi_titles);
                Text("guchi", id, "guchi_detail", g.guchi_details);
                // Only the diary shows the comment, so a complaint kept out of it may have none.
                Text("guchi", id, "diary_comment", g.diary_comments,
                     g.diary_flag ? TextRule::Required : TextRule::AllOrNothing);
                // The number comes from the data and need not be one of the enum's named values,
                // so it is compared as a plain int.
                const int balloon = static_cast<int>(g.balloon_type);
                if (balloon < 0 || balloon > 6)
                    Add("guchi", id, "balloon_type",
                        "balloon type " + std::to_string(balloon) +
                            " has no balloon picture (0 to 6)");
                const int weight = static_cast<int>(g.guchi_type);
                if (weight < 0 || weight > 2)
                    Add("guchi", id, "guchi_type",
                        "complaint type " + std::to_string(weight) + " does not exist (0 to 2)");
                if (!g.GetMinPopLevel())
                    Add("guchi", id, "pop_lv1_flag",
                        "no pop flag set: the complaint could never come");
                CheckPrerequisite(cid, id, g);
                // Only complaints without a prerequisite count, as the others may still be locked.
                // If the only complaint for level 3 needs complaint 2 first, level 3 stays closed
                // and is reported below.
                if (g.need_guchi_id <= 0)
                    for (const auto& [level, on] : g.pop_flag)
                        if (on) levelOpen[static_cast<int>(level)] = true;
            }
            // Reported once per closed level and filed under the character, since no single
            // complaint is at fault.
            for (int level = 1; level <= 4; ++level)
                if (!levelOpen[level])
                    Add("guchi", head, "pop_lv" + std::to_string(level) + "_flag",
                        "no complaint without prerequisite (need_guchi_id <= 0) can come at mood "
                        "level " +
                            std::to_string(level) + ": the choice of a complaint could run dry");
        }
    }

    // Makes sure that the complaint which must come first exists. need_guchi_id counts within the
    // complaints of pop_character_id, or of the complaint's own character when that is -1: for
    // character 3 with pop_character_id 5 and need_guchi_id 2, complaint 2 of character 5 is
    // looked up.
    void CheckPrerequisite(int cid, const std::string& id, const Entity::Guchi& g) {
        // Checked even when no prerequisite is set, because the field must name a real character
        // either way.
        if (g.pop_character_id != -1 && !_t.Characters.contains(g.pop_character_id)) {
            Add("guchi", id, "pop_character_id",
                "character " + std::to_string(g.pop_character_id) + " does not exist");
            // The prerequisite of an unknown character cannot exist either, so going on would
            // report the same mistake twice.
            return;
        }
        if (g.need_guchi_id <= 0) return;
        const int owner = g.pop_character_id == -1 ? cid : g.pop_character_id;
        const auto* ownerTable = _t.Guchies.get(owner);
        if (!ownerTable || !ownerTable->contains(g.need_guchi_id))
            Add("guchi", id, "need_guchi_id",
                "complaint " + std::to_string(g.need_guchi_id) + " of character " +
                    std::to_string(owner) + " does not exist");
    }

    // A complaint whose chain of prerequisites never reaches one without prerequisite can
    // never come, and its character's story can then never be completed.
    void CheckReachable() {
        // Pairs of character id and complaint id, since complaint ids repeat between characters
        // and a chain may cross from one to another.
        std::set<std::pair<int, int>> reachable;
        bool grew = true;
        // Repeats until a pass adds nothing, because a prerequisite may be visited after the
        // complaint that needs it. If 1/3 needs 1/2 and 1/2 needs 1/1, which is free, all three
        // get in, whatever the order. If 1/4 and 1/5 need each other, neither does. It ends
        // because each further pass requires a new pair, and the number of complaints is finite.
        while (grew) {
            grew = false;
            for (const auto& [cid, table] : _t.Guchies)
                for (const auto& [gid, g] : table) {
                    // A complaint without a pop flag can never come, so it is kept out of the set,
                    // and whatever depends on it stays out too.
                    if (reachable.count({cid, gid}) || !g.GetMinPopLevel()) continue;
                    const int owner = g.pop_character_id == -1 ? cid : g.pop_character_id;
                    if (g.need_guchi_id <= 0 || reachable.count({owner, g.need_guchi_id})) {
                        reachable.insert({cid, gid});
                        grew = true;
                    }
                }
        }
        for (const auto& [cid, table] : _t.Guchies)
            for (const auto& [gid, g] : table) {
                // What remains has a prerequisite and a pop flag and still was not reached. A
                // complaint without a pop flag is left out because CheckGuchies has reported it.
                if (reachable.count({cid, gid}) || g.need_guchi_id <= 0 || !g.GetMinPopLevel())
                    continue;
                const int owner = g.pop_character_id == -1 ? cid : g.pop_character_id;
                const auto* ownerTable = _t.Guchies.get(owner);
                if (!ownerTable || !ownerTable->contains(g.need_guchi_id))
                    continue;  // reported already
                Add("guchi", std::to_string(cid) + "/" + std::to_string(gid), "need_guchi_id",
                    "can never come: its chain of prerequisites never reaches a complaint without "
                    "one");
            }
    }

    // Checks that a farewell conversation's key leads to an existing complaint and that its lines
    // are complete and numbered without gaps.
    void CheckExitEvents() {
        for (const auto& [key, lines] : _t.ExitConversationEvents) {
            const std::string head = std::to_string(key);
            // The key is character × 100 + complaint, the same sum the game forms to find it.
            const int cid = key / 100, gid = key % 100;
            // Key 305 splits into character 3 and complaint 5. The complaint part has two digits,
            // so it can only be 0 to 99: key 1200 means complaint 0 of character 12, not complaint
            // 200 of character 10.
            const auto* complaints = _t.Guchies.get(cid);
            // A key of 0 or below is refused first. The complaint is only looked at when the
            // character exists, so a wrong key gives one problem and not two.
            if (key <= 0 || !_t.Characters.contains(cid))
                Add("exit_event", head, "id",
                    "key must be character id × 100 + complaint id; character " +
                        std::to_string(cid) + " does not exist");
            else if (!complaints || !complaints->contains(gid))
                Add("exit_event", head, "id",
                    "key must be character id × 100 + complaint id; character " +
                        std::to_string(cid) + " has no complaint " + std::to_string(gid));
            if (lines.empty())
                Add("exit_event", head, "exit_event",
                    "a farewell conversation needs at least one line");
            // Counts the lines seen, not the numbers found, so one gap marks the lines after it as
            // well: numbers 0, 2, 3 give a problem for 2, where 1 was expected, and for 3, where 2
            // was expected.
            int expected = 0;
            for (const auto& [lineNo, line] : lines) {
                const std::string id = head + "/" + std::to_string(lineNo);
                if (lineNo != expected)
                    Add("exit_event", id, "id",
                        "lines must be numbered 0, 1, 2 … in order; expected " +
                            std::to_string(expected));
                ++expected;
                const int talk = static_cast<int>(line.talk_type);
                if (talk != 0 && talk != 1)
                    Add("exit_event", id, "talk_type",
                        "talk type " + std::to_string(talk) +
                            " does not exist (0 guest, 1 keeper)");
                if (lineNo == 0 && (line.feel_lv < 1 || line.feel_lv > 4))
                    Add("exit_event", id, "feel_lv",
                        "the first line's mood level picks the guest's picture; must be 1 to 4");
                Text("exit_event", id, "talk", line.talks);
            }
        }
    }

    void CheckIds() {
        // Two passes with different aims: this one finds required keys that are absent, and the
        // next checks the texts of the keys that are there, required or not.
        for (const std::string& key : RequiredIdKeys())
            if (!_t.Ids.contains(key)) Add("id", key, "", "missing: the game reads this key");
        for (const auto& [key, rec] : _t.Ids) Text("id", key, "value", rec.values);
    }

    void CheckNotifications() {
        for (const auto& [nid, n] : _t.Notifications)
            Text("notification", std::to_string(nid), "message", n.messages);
    }

    void CheckSystem() {
        // A key with an empty mustContain only has to exist. The others must also hold the piece
        // of text that the game replaces with a value.
        for (const RequiredSystemKey& req : RequiredSystemKeys()) {
            const Entity::System* rec = _t.System.get(req.key);
            if (!rec)
                Add("system", req.key, "", "missing: the game reads this key");
            else if (!req.mustContain.empty())
                MustContain("system", req.key, "message", rec->messages, req.mustContain);
        }
        // Goes over all records, not only the required ones, and so reports the empty texts that
        // MustContain passed over.
        for (const auto& [key, rec] : _t.System) Text("system", key, "message", rec.messages);
    }

    // Only the scenario being checked must have a record, and its key is the number as text:
    // scenario 1 needs "1". The music index is checked for the other records in the table as well.
    void CheckScenario() {
        const std::string key = std::to_string(_scenarioId);
        if (!_t.Scenarios.contains(key))
            Add("scenario_data", key, "id",
                "missing: scenario " + key + " looks up its music under \"" + key + "\"");
        for (const auto& [sid, s] : _t.Scenarios) MusicIndex("scenario_data", sid, s.bgm_id);
    }

    // Both references are borrowed, so the tables and the problem list must outlive the Checker.
    // CheckTables uses it as a temporary within one statement.
    const MasterTables& _t;
    int _scenarioId;
    std::vector<ContentProblem>& _out;
};

}  // namespace

// Looks at the name after the last slash and wants an exact match: "data/additionalData_1.json"
// gives 1, and other names, "additionalData_10.json" among them, give 0.
int ScenarioIdForFile(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return name == "additionalData_1.json" ? 1 : 0;
}

// Appends to problems without clearing it and leaves the file name of the new entries empty.
void CheckTables(const MasterTables& tables, int scenarioId,
                 std::vector<ContentProblem>& problems) {
    Checker(tables, scenarioId, problems).Run();
}

// Text that cannot be parsed gives only the parser's problems, as there are no tables to check. An
// empty result means that neither the parsing, the building of the tables nor the checks found
// anything.
std::vector<ContentProblem> CheckContent(std::string_view text, int scenarioId,
                                         std::string_view fileName) {
    std::vector<ContentProblem> problems;
    std::optional<Struct> data = ParseStruct(text, problems);
    if (data) {
        // Building may add problems of its own, and the checks still run on the tables that come
        // out, so one call reports both kinds.
        const MasterTables tables = BuildTables(*data, problems);
        CheckTables(tables, scenarioId, problems);
    }
    // Done once at the end, so that it also reaches the problems added by the parser and by
    // BuildTables.
    for (ContentProblem& p : problems) p.file = std::string(fileName);
    return problems;
}

// Problems met on the way are dropped here because CheckContent reports them for the same text.
// Unreadable text therefore gives no warnings, which does not mean that the file is in order.
std::vector<ContentProblem> ContentWarnings(std::string_view text, std::string_view fileName) {
    std::vector<ContentProblem> ignored, warnings;
    std::optional<Struct> data = ParseStruct(text, ignored);
    if (!data) return warnings;
    const MasterTables tables = BuildTables(*data, ignored);
    for (const auto& [key, rec] : tables.Ids) {
        // Links are recognised by their key alone, which must contain "URL" in capitals; a link
        // under another key is not looked at.
        if (key.find("URL") == std::string::npos) continue;
        std::string placeholder;
        // However many languages hold a placeholder, the key gives at most one warning, which
        // quotes one of them.
        for (const auto& [language, value] : rec.values)
            if (!IsConfiguredLink(value)) placeholder = value;
        if (!placeholder.empty())
            warnings.push_back({std::string(fileName), "id", key, "value",
                                "\"" + placeholder +
                                    "\" is a placeholder, not a real link: the game hides the "
                                    "button that would open it"});
    }
    return warnings;
}

}  // namespace Yorrel::Json
