#pragma once
#include <map>
#include <optional>
#include <string>

#include "data/entity/balloon_type.hpp"
#include "data/entity/guchi_type.hpp"
#include "data/entity/pop_level.hpp"
#include "data/entity/text_map.hpp"

namespace Yorrel::Json::Entity {

/// One complaint of a character.
struct Guchi {
    int id = 0;
    TextMap balloon_texts;
    TextMap guchi_titles;
    BalloonType balloon_type = BalloonType::LIGHT;
    GuchiType guchi_type = GuchiType::LIGHT;
    bool diary_flag = false;
    TextMap guchi_details;
    TextMap diary_comments;
    /// The mood levels at which the complaint can come, keys LV1 to LV4.
    std::map<PopLevel, bool> pop_flag;
    /// 0 or less: none; otherwise a complaint that must have been heard first.
    int need_guchi_id = 0;
    /// -1: need_guchi_id is this character's; otherwise the character it belongs to.
    int pop_character_id = -1;

    const std::string& balloon_text() const { return CurrentText(balloon_texts); }
    const std::string& guchi_title() const { return CurrentText(guchi_titles); }
    const std::string& guchi_detail() const { return CurrentText(guchi_details); }
    const std::string& diary_comment() const { return CurrentText(diary_comments); }

    /// The lowest level whose flag is set; empty when no flag is (bad data).
    std::optional<PopLevel> GetMinPopLevel() const;
};

}  // namespace Yorrel::Json::Entity
