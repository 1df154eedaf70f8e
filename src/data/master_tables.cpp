/*
 * Turns the parsed record lists into keyed tables. BuildTables sends each list through Table,
 * which converts records and keys them by id; the two nested kinds get an inner table per header
 * first. Repeated ids are added to problems and do not stop the build.
 */
#include "data/master_tables.hpp"

namespace Yorrel::Json {
namespace {

std::string KeyText(int key) { return std::to_string(key); }
const std::string& KeyText(const std::string& key) { return key; }

template <class K, class V, class Record, class KeyOf>
OrderedMap<K, V> Table(const std::vector<Record>& records, const std::string& table,
                       const std::string& prefix, std::vector<ContentProblem>& problems,
                       KeyOf keyOf) {
    OrderedMap<K, V> out;
    for (const Record& r : records) {
        // Insert gets a copy, so key can still be named in the problem.
        K key = keyOf(r);
        // The static_cast runs the record's conversion operator.
        if (!out.Insert(key, static_cast<V>(r)))
            problems.push_back(
                {"", table, prefix + KeyText(key), "id", "duplicate id in this table"});
    }
    return out;
}

template <class K, class V, class Record>
OrderedMap<K, V> Table(const std::vector<Record>& records, const std::string& table,
                       std::vector<ContentProblem>& problems, const std::string& prefix = "") {
    // Shared shortcut for records keyed by their own id.
    return Table<K, V>(records, table, prefix, problems, [](const Record& r) { return r.id; });
}

}  // namespace

MasterTables BuildTables(const Struct& data, std::vector<ContentProblem>& problems) {
    MasterTables t;
    t.Characters = Table<int, Entity::Character>(data.character, "character", problems);
    t.Endings = Table<int, Entity::Ending>(data.ending, "ending", problems);
    t.Foods = Table<int, Entity::Food>(data.food, "food", problems);
    for (const GuchiHeader& h : data.guchi) {
        // The prefix names the header, so a repeated id 7 under header 3 is reported as "3/7".
        auto inner = Table<int, Entity::Guchi>(h.guchi, "guchi", problems, KeyText(h.id) + "/");
        // A second header with the same id is dropped with its whole inner table; the two are not
        // merged.
        if (!t.Guchies.Insert(h.id, std::move(inner)))
            problems.push_back({"", "guchi", KeyText(h.id), "id", "duplicate id in this table"});
    }
    for (const ExitEventHeader& h : data.exit_event) {
        auto inner = Table<int, Entity::ExitEvent>(h.exit_event, "exit_event", problems,
                                                   KeyText(h.id) + "/");
        if (!t.ExitConversationEvents.Insert(h.id, std::move(inner)))
            problems.push_back(
                {"", "exit_event", KeyText(h.id), "id", "duplicate id in this table"});
    }
    t.Ids = Table<std::string, Entity::Id>(data.id, "id", problems);
    t.Notifications = Table<int, Entity::Notification>(data.notification, "notification", problems);
    t.System = Table<std::string, Entity::System>(data.system, "system", problems);
    t.Scenarios =
        Table<std::string, Entity::Scenario>(data.scenario_data, "scenario_data", problems);
    return t;
}

}  // namespace Yorrel::Json
