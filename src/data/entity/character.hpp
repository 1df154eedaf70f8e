#pragma once
#include <string>
#include <vector>

#include "data/entity/text_map.hpp"

namespace Yorrel::Json::Entity {

/// One guest character. Text accessors answer in the current language.
struct Character {
    int id = 0;
    TextMap names;
    TextMap profiles;
    TextMap appear_texts;
    TextMap check_texts;
    TextMap advise_texts;
    TextMap advise_oyaji_texts;
    std::vector<int> favorite_food_ids;
    std::vector<int> ng_character_ids;
    std::vector<int> ending_flag_character_id;
    int list_order_no = 0;
    int ending_id = 0;
    bool advise_revisit_flag = false;
    /// Standing pictures by level: entry i - 1 belongs to level i.
    std::vector<std::string> image_default;
    /// Background pictures by level, same numbering.
    std::vector<std::string> image_bg;
    std::string image_icon;
    std::string image_cell;

    const std::string& name() const { return CurrentText(names); }
    const std::string& profile() const { return CurrentText(profiles); }
    const std::string& appear_text() const { return CurrentText(appear_texts); }
    const std::string& check_text() const { return CurrentText(check_texts); }
    const std::string& advise_text() const { return CurrentText(advise_texts); }
    const std::string& advise_oyaji_text() const { return CurrentText(advise_oyaji_texts); }
};

}  // namespace Yorrel::Json::Entity
