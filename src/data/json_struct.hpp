#pragma once
// The master-data file as it is written: one JSON object of nine arrays. Each record kind
// converts to its in-memory record.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/content_problem.hpp"
#include "data/entity/character.hpp"
#include "data/entity/ending.hpp"
#include "data/entity/exit_event.hpp"
#include "data/entity/food.hpp"
#include "data/entity/guchi.hpp"
#include "data/entity/id.hpp"
#include "data/entity/notification.hpp"
#include "data/entity/scenario.hpp"
#include "data/entity/system.hpp"

namespace Yorrel::Json {

/// The five keys X_jp … X_en of a translated text, indexed by Language.
using TextGroup = std::array<std::string, Entity::kLanguageCount>;

/// Folds the five texts into a map holding every language.
Entity::TextMap ToTextMap(const TextGroup& group);

/// Cuts at every line feed, keeping empty pieces ("a\nb\n" -> "a", "b", "").
std::vector<std::string> SplitLines(std::string_view text);

struct Character {
    int id = 0;
    TextGroup name, profile, appear_text, check_text, advise_text, advise_oyaji_text;
    std::vector<int> favorite_food_ids;
    std::vector<int> ng_chara_ids;
    std::vector<int> ending_flag_character_id;
    int list_order_no = 0;
    int ending_id = 0;
    bool advise_revisit_flag = false;
    std::string image_default, image_bg, image_icon, image_cell;
    operator Entity::Character() const;
};

struct Ending {
    int id = 0;
    TextGroup text_1, text_2;
    int main_end = 0;
    int bgm_id = 0;
    operator Entity::Ending() const;
};

struct Food {
    int id = 0;
    TextGroup name, detail;
    int cost_price = 0;
    int sell_price = 0;
    int release_conditions = 0;
    operator Entity::Food() const;
};

struct Guchi {
    int id = 0;
    TextGroup balloon_text, guchi_title;
    int balloon_type = 0;
    int guchi_type = 0;
    bool diary_flag = false;
    TextGroup guchi_detail, diary_comment;
    bool pop_lv1_flag = false, pop_lv2_flag = false, pop_lv3_flag = false, pop_lv4_flag = false;
    int need_guchi_id = 0;
    int pop_character_id = -1;
    operator Entity::Guchi() const;
};

struct GuchiHeader {
    int id = 0;  ///< character id
    std::vector<Guchi> guchi;
};

struct ExitEvent {
    int id = 0;  ///< line number
    int feel_lv = 0;
    TextGroup talk;
    int talk_type = 0;
    operator Entity::ExitEvent() const;
};

struct ExitEventHeader {
    int id = 0;  ///< character id × 100 + complaint id
    std::vector<ExitEvent> exit_event;
};

struct Id {
    std::string id;
    TextGroup value;
    operator Entity::Id() const;
};

struct Notification {
    int id = 0;
    TextGroup message;
    operator Entity::Notification() const;
};

struct System {
    std::string id;
    TextGroup message;
    operator Entity::System() const;
};

struct Scenario {
    std::string id;
    int bgm_id = 0;
    operator Entity::Scenario() const;
};

struct Struct {
    std::vector<Character> character;
    std::vector<Ending> ending;
    std::vector<Food> food;
    std::vector<GuchiHeader> guchi;
    std::vector<ExitEventHeader> exit_event;
    std::vector<Id> id;
    std::vector<Notification> notification;
    std::vector<System> system;
    std::vector<Scenario> scenario_data;
};

/// Parses master-data text. Keys are matched by exact name and unknown keys ignored; every
/// key a record needs must be there with its JSON type (whole numbers in int range, true or
/// false, strings, arrays of whole numbers, arrays of objects). Every fault is appended to
/// problems, not just the first; a record whose id cannot be read is left out, other
/// faulty records are kept with defaults in the bad fields so that later checks can still
/// look at them. Empty only when the text is not JSON or not an object.
std::optional<Struct> ParseStruct(std::string_view text, std::vector<ContentProblem>& problems);

}  // namespace Yorrel::Json
