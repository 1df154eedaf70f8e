/*
 * Holds the fixed lists of text and id keys and builds the one key that depends on a number.
 */
#include "data/master_data_keys.hpp"

namespace Yorrel::Json {

const std::vector<RequiredSystemKey>& RequiredSystemKeys() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<RequiredSystemKey> keys = {
        {"RETURN_TITLE_TEXT", ""}, {"EXIT_TITLE_TEXT", ""},      {"OPENING_TEXT", ""},
        {"CHECK_PRE_TEXT", "{0}"}, {"REWARD_MONEY_TEXT", "{0}"}, {"REVIEW_TEXT1", ""},
        {"REVIEW_TEXT2", ""},      {"OYAJI_TAB_OP_TEXT", ""},
    };
    return keys;
}

std::string EndingDiaryTextKey(int mainEnd) {
    // For mainEnd 3 this gives "OYAJI_TAB_ED3_TEXT".
    return "OYAJI_TAB_ED" + std::to_string(mainEnd) + "_TEXT";
}

const std::vector<std::string>& RequiredIdKeys() {
    static const std::vector<std::string> keys = {
        "AD_ADMAX_BANNER_ID_ANDROID", "AD_ADMAX_INTERSTITIAL_ID_ANDROID",
        "AD_ADMAX_VIDEO_ID_ANDROID",  "AD_ADMAX_BANNER_HOUSE_ID_ANDROID",
        "STORE_URL_ANDROID",          "HALVO_STORE_URL_ANDROID",
        "PRIVACY_POLICY_URL",
    };
    return keys;
}

}  // namespace Yorrel::Json
