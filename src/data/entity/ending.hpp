#pragma once
#include <string>

#include "data/entity/ending_bgm.hpp"
#include "data/entity/text_map.hpp"

namespace Yorrel::Json::Entity {

struct Ending {
    int id = 0;
    TextMap text_1s;
    TextMap text_2s;
    /// Non-zero: one of the scenario's main endings, also naming its diary text.
    int main_end = 0;
    /// Used directly as a music index.
    EndingBGM bgm_id = EndingBGM::NORMAL;

    const std::string& text_1() const { return CurrentText(text_1s); }
    const std::string& text_2() const { return CurrentText(text_2s); }
};

}  // namespace Yorrel::Json::Entity
