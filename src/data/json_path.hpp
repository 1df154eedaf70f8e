#pragma once
// Where each scenario's master data lives; the index in the lists is the scenario id.
#include <string>
#include <string_view>
#include <vector>

namespace Yorrel::Json {

class JsonPath {
public:
    static constexpr const char* MASTER_DATA_FILE_PATH =
        "Assets/Resources/Common/Data/masterData.json";
    static const std::vector<std::string>& ADDITIONAL_DATA_FILE_PATHS();

    static std::string GetMasterDataFullPath();
    static std::string GetMasterDataResourcesPath();
    /// The text after the first "Resources/", cut at its first ".";
    /// "Assets/Resources/Common/Data/masterData.json" -> "Common/Data/masterData".
    /// A path without "Resources/" is taken whole (then cut at its first ".").
    static std::string ConvertResourcesPath(std::string_view fullPath);
    static std::vector<std::string> GetAdditionalDataFullPath();
    static std::vector<std::string> GetAdditionalDataResourcesPath();
    /// Main file first, then the additional ones.
    static std::vector<std::string> GetAllDataFullPath();
    static std::vector<std::string> GetAllDataResourcesPath();
    static int GetScenarioCount();
};

}  // namespace Yorrel::Json
