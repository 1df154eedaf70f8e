#pragma once
// Resource paths of a character's pictures by id and level.
#include <string>

namespace Yorrel::Json {

class JsonManager;

class CharacterTextureProvider {
public:
    static constexpr const char* CHARA_TEXTURE_DIR_PATH = "Common/Textures/chara/";
    static constexpr const char* CHARA_CELL_SILHOUETTE = "ch5_00";

    // Each reads JsonManager::Instance()'s Characters, or the given manager's. A character
    // or level the data does not have gives "" and an error line instead of a crash.

    /// Standing picture of level (1 to 4): the level's entry of image_default.
    static std::string GetCharacterDefault(int characterId, int level);
    static std::string GetCharacterDefault(const JsonManager& json, int characterId, int level);
    /// Background picture of level (1 to 4): the level's entry of image_bg.
    static std::string GetCharacterBg(int characterId, int level);
    static std::string GetCharacterBg(const JsonManager& json, int characterId, int level);
    static std::string GetCharacterIcon(int characterId);
    static std::string GetCharacterIcon(const JsonManager& json, int characterId);
    /// Guest-book cell; a negative id (a guest not yet met) gives the silhouette without
    /// looking at the data.
    static std::string GetCharacterCell(int characterId);
    static std::string GetCharacterCell(const JsonManager& json, int characterId);
};

}  // namespace Yorrel::Json
