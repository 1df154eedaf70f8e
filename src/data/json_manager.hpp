#pragma once
// The master data of the playing scenario, kept as nine lookup tables in file order.
#include <string>
#include <string_view>

#include "data/master_tables.hpp"
#include "data/singleton_service.hpp"

namespace Yorrel::Json {

class JsonManager : public SingletonService<JsonManager> {
public:
    JsonManager();
    ~JsonManager();
    JsonManager(const JsonManager&) = delete;
    JsonManager& operator=(const JsonManager&) = delete;

    /// Loads scenario scenarioIdx's file (JsonPath::GetAllDataResourcesPath) through
    /// engine::Resources::LoadText and replaces all nine tables together. On any fault (no
    /// such scenario, file missing, not JSON, a key missing or of the wrong type, an id twice
    /// in one table, anything else CheckTables finds) it changes nothing, logs an error naming
    /// file, table, id and key, and returns false: the tables always belong to one scenario.
    bool LoadJson(int scenarioIdx);

    /// The same from text already read; sourceName names it in messages.
    bool LoadFromText(int scenarioIdx, std::string_view text, std::string_view sourceName);

    /// Why the last load was refused (file, table, id, key and the fault, as logged); empty
    /// after a load that succeeded.
    const std::string& LoadError() const { return _loadError; }

    /// The scenario of the tables, -1 before the first successful load.
    int LoadedScenario() const { return _loadedScenario; }

    // The tables, read-only; empty until the first successful load.
    const OrderedMap<int, Entity::Character>& Characters() const { return _tables.Characters; }
    const OrderedMap<int, Entity::Ending>& Endings() const { return _tables.Endings; }
    const OrderedMap<int, Entity::Food>& Foods() const { return _tables.Foods; }
    const OrderedMap<int, OrderedMap<int, Entity::Guchi>>& Guchies() const {
        return _tables.Guchies;
    }
    const OrderedMap<int, OrderedMap<int, Entity::ExitEvent>>& ExitConversationEvents() const {
        return _tables.ExitConversationEvents;
    }
    const OrderedMap<std::string, Entity::Id>& Ids() const { return _tables.Ids; }
    const OrderedMap<int, Entity::Notification>& Notifications() const {
        return _tables.Notifications;
    }
    const OrderedMap<std::string, Entity::System>& System() const { return _tables.System; }
    const OrderedMap<std::string, Entity::Scenario>& Scenarios() const { return _tables.Scenarios; }

    /// The first JsonManager created and still alive (a service copy or a plain one in a
    /// tool or test), or null.
    static JsonManager* Instance();

private:
    bool Refuse(std::string why);

    MasterTables _tables;
    std::string _loadError;
    int _loadedScenario = -1;
};

}  // namespace Yorrel::Json
