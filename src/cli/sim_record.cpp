/*
 * Samples a running game and turns the collected run into JSON and back. Take adds one sample per
 * successful call and, beside the samples, keeps the first time each guest and ending was seen.
 * ToJson splits the samples into parallel columns, and FromJson joins them again by index, so a
 * position in one column belongs to the same sample as that position in the others. Guest ids are
 * integers in memory and decimal text as JSON keys.
 */
#include "cli/sim_record.hpp"

#include "cli/sim_report.hpp"
#include "data/json_manager.hpp"
#include "save/save_manager.hpp"

namespace Yorrel::Cli {

void SimRecord::Take(double now) {
    const SaveManager* save = SaveManager::Instance();
    if (!save) return;
    const SimSnapshot s = SimSnapshot::Take();
    Sample sample;
    sample.at = now;
    sample.money = s.money;
    sample.stock = save->ServedFoodsAvailableTime;
    for (const auto& [id, g] : s.guests) {
        sample.familiarity[id] = g.familiarity;
        // emplace leaves an existing entry alone, so the first time stands. It is the time of the
        // sample that first sees the guest: one who comes at 130 s, between samples at 120 and
        // 240, is noted at 240.
        arrivals.emplace(id, now);
        if (g.endingShown) endings.emplace(id, now);
        // A name that could not be found is tried again at the next sample.
        if (!names.count(id))
            if (const Json::JsonManager* master = Json::JsonManager::Instance())
                if (const auto* c = master->Characters().get(id))
                    names[id] = Json::Entity::TextIn(c->names, Json::Entity::Language::En);
    }
    // A negative clearedAt means not cleared yet, so later samples of a cleared game do not
    // overwrite the two figures.
    if (s.cleared && clearedAt < 0) {
        clearedAt = now;
        clearedPlayTime = save->PlayTimeSum;
    }
    samples.push_back(std::move(sample));
}

namespace {
nlohmann::ordered_json TimesToJson(const std::map<int, double>& times) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [id, t] : times) j[std::to_string(id)] = t;
    return j;
}

std::map<int, double> TimesFromJson(const nlohmann::json& j) {
    std::map<int, double> out;
    // stoi throws on a key that does not start with a number.
    for (const auto& [k, v] : j.items()) out[std::stoi(k)] = v.get<double>();
    return out;
}
}  // namespace

nlohmann::ordered_json SimRecord::ToJson() const {
    nlohmann::ordered_json j;
    j["scenario"] = scenario;
    j["seed"] = seed;
    nlohmann::ordered_json n = nlohmann::ordered_json::object();
    for (const auto& [id, name] : names) n[std::to_string(id)] = name;
    j["names"] = n;
    // Columns rather than objects: a 60-hour run has some two thousand samples.
    nlohmann::ordered_json at = nlohmann::ordered_json::array(),
                           money = nlohmann::ordered_json::array(),
                           stock = nlohmann::ordered_json::array(),
                           fam = nlohmann::ordered_json::object();
    for (size_t i = 0; i < samples.size(); ++i) {
        const Sample& s = samples[i];
        at.push_back(s.at);
        money.push_back(s.money);
        // Whole seconds are written: 12.7 becomes 12, and that is what FromJson reads back.
        stock.push_back(static_cast<int>(s.stock));
        for (const auto& [id, f] : s.familiarity) {
            // A new column starts as null with size 0, and push_back turns it into an array. A
            // guest first seen at index 3 gets three zeros and then the figure.
            auto& column = fam[std::to_string(id)];
            // A character met later has no familiarity before: zero.
            while (column.size() < i) column.push_back(0);
            column.push_back(f);
        }
    }
    j["at"] = at;
    j["money"] = money;
    j["stock"] = stock;
    j["familiarity"] = fam;
    j["arrivals"] = TimesToJson(arrivals);
    j["endings"] = TimesToJson(endings);
    j["cleared_at"] = clearedAt;
    j["cleared_play_time"] = clearedPlayTime;
    j["summary"] = summary;
    return j;
}

// The names, columns and time maps are required, and at() throws without them; the fields read
// with value() fall back to a default.
SimRecord SimRecord::FromJson(const nlohmann::json& j) {
    SimRecord r;
    r.scenario = j.value("scenario", 0);
    r.seed = j.value("seed", uint64_t{0});
    for (const auto& [k, v] : j.at("names").items()) r.names[std::stoi(k)] = v.get<std::string>();
    const auto& at = j.at("at");
    const auto& money = j.at("money");
    const auto& stock = j.at("stock");
    const auto& fam = j.at("familiarity");
    // The "at" column sets the number of samples. Shorter money and stock columns read as 0, while
    // a short familiarity column leaves the guest out of that sample.
    for (size_t i = 0; i < at.size(); ++i) {
        Sample s;
        s.at = at[i].get<double>();
        s.money = i < money.size() ? money[i].get<int>() : 0;
        s.stock = i < stock.size() ? stock[i].get<float>() : 0.0f;
        for (const auto& [k, column] : fam.items())
            if (i < column.size()) s.familiarity[std::stoi(k)] = column[i].get<int>();
        r.samples.push_back(std::move(s));
    }
    r.arrivals = TimesFromJson(j.at("arrivals"));
    r.endings = TimesFromJson(j.at("endings"));
    r.clearedAt = j.value("cleared_at", -1.0);
    r.clearedPlayTime = j.value("cleared_play_time", int64_t{-1});
    r.summary = j.value("summary", nlohmann::ordered_json());
    return r;
}

}  // namespace Yorrel::Cli
