#pragma once
// The nine lookup tables of one scenario's master data, each in file order.
#include <string>
#include <vector>

#include "data/content_problem.hpp"
#include "data/json_struct.hpp"
#include "data/ordered_map.hpp"

namespace Yorrel::Json {

struct MasterTables {
    OrderedMap<int, Entity::Character> Characters;
    OrderedMap<int, Entity::Ending> Endings;
    OrderedMap<int, Entity::Food> Foods;
    /// character id → complaint id → complaint
    OrderedMap<int, OrderedMap<int, Entity::Guchi>> Guchies;
    /// character id × 100 + complaint id → line number → line
    OrderedMap<int, OrderedMap<int, Entity::ExitEvent>> ExitConversationEvents;
    OrderedMap<std::string, Entity::Id> Ids;
    OrderedMap<int, Entity::Notification> Notifications;
    OrderedMap<std::string, Entity::System> System;
    OrderedMap<std::string, Entity::Scenario> Scenarios;
};

/// Converts every record and keys it. A key met twice in one table (or inner table) is
/// appended to problems; the first record with that key stays in the table.
MasterTables BuildTables(const Struct& data, std::vector<ContentProblem>& problems);

}  // namespace Yorrel::Json
