/*
 * Lists the master-data files and derives their resource names. The main path and the additional
 * paths are joined in one order, and both the resource list and the scenario count come from that
 * joined list, so an index means the same scenario in each.
 */
#include "data/json_path.hpp"

namespace Yorrel::Json {

const std::vector<std::string>& JsonPath::ADDITIONAL_DATA_FILE_PATHS() {
    static const std::vector<std::string> paths = {
        "Assets/Resources/Common/Data/additionalData_1.json"};
    return paths;
}

std::string JsonPath::GetMasterDataFullPath() { return MASTER_DATA_FILE_PATH; }

std::string JsonPath::GetMasterDataResourcesPath() {
    return ConvertResourcesPath(GetMasterDataFullPath());
}

std::string JsonPath::ConvertResourcesPath(std::string_view fullPath) {
    constexpr std::string_view marker = "Resources/";
    const size_t at = fullPath.find(marker);
    std::string_view rest =
        at == std::string_view::npos ? fullPath : fullPath.substr(at + marker.size());
    // The first dot cuts even inside a folder name: "a.b/c.json" gives "a". Without a dot the
    // whole rest stays.
    return std::string(rest.substr(0, rest.find('.')));
}

std::vector<std::string> JsonPath::GetAdditionalDataFullPath() {
    return ADDITIONAL_DATA_FILE_PATHS();
}

std::vector<std::string> JsonPath::GetAdditionalDataResourcesPath() {
    std::vector<std::string> out;
    for (const std::string& p : ADDITIONAL_DATA_FILE_PATHS())
        out.push_back(ConvertResourcesPath(p));
    return out;
}

std::vector<std::string> JsonPath::GetAllDataFullPath() {
    // The main file must stay first, as its position makes it scenario 0.
    std::vector<std::string> out{GetMasterDataFullPath()};
    for (const std::string& p : GetAdditionalDataFullPath()) out.push_back(p);
    return out;
}

std::vector<std::string> JsonPath::GetAllDataResourcesPath() {
    std::vector<std::string> out;
    for (const std::string& p : GetAllDataFullPath()) out.push_back(ConvertResourcesPath(p));
    return out;
}

// One main file plus one additional file gives 2, so valid ids are 0 and 1.
int JsonPath::GetScenarioCount() { return static_cast<int>(GetAllDataFullPath().size()); }

}  // namespace Yorrel::Json
