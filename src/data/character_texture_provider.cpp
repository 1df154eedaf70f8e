/*
 * Turns a character id, and for some pictures a level, into a resource path by putting the texture
 * directory before a name from the master data. The public methods come in pairs, one using the
 * global JsonManager and one a given manager, and both lead to the same helper. The helpers find
 * the character through FindCharacter, which logs what is missing, and answer with an empty string
 * when there is no picture to name.
 */
#include "data/character_texture_provider.hpp"

#include <vector>

#include "data/json_manager.hpp"
#include "engine/log.hpp"

namespace Yorrel::Json {
namespace {

// Returns null after logging, so callers only have to pass the failure on. what is the public
// method's name, which shows in the log which request failed.
const Entity::Character* FindCharacter(const JsonManager* json, int characterId, const char* what) {
    if (!json) {
        engine::Log::Error(std::string("CharacterTextureProvider.") + what + ": no JsonManager");
        return nullptr;
    }
    const Entity::Character* c = json->Characters().get(characterId);
    if (!c)
        engine::Log::Error(std::string("CharacterTextureProvider.") + what + ": no character " +
                           std::to_string(characterId));
    return c;
}

// list is a pointer to a member and picks which of the character's picture lists is read, so
// standing and background pictures share the level check.
std::string LevelPicture(const JsonManager* json, int characterId, int level, const char* what,
                         std::vector<std::string> Entity::Character::*list) {
    const Entity::Character* c = FindCharacter(json, characterId, what);
    if (!c) return {};
    const std::vector<std::string>& pictures = c->*list;
    // The test for levels below 1 has to come first: it keeps a negative level from turning into a
    // huge size_t, and level 0 from giving index -1.
    if (level < 1 || static_cast<size_t>(level) > pictures.size()) {
        engine::Log::Error(std::string("CharacterTextureProvider.") + what + ": character " +
                           std::to_string(characterId) + " has no picture for level " +
                           std::to_string(level));
        return {};
    }
    // Levels count from 1 and the list from 0: level 1 takes pictures[0], and "ch1_01_04" there
    // gives "Common/Textures/chara/ch1_01_04".
    return CharacterTextureProvider::CHARA_TEXTURE_DIR_PATH +
           pictures[static_cast<size_t>(level - 1)];
}

std::string Icon(const JsonManager* json, int characterId) {
    const Entity::Character* c = FindCharacter(json, characterId, "GetCharacterIcon");
    return c ? CharacterTextureProvider::CHARA_TEXTURE_DIR_PATH + c->image_icon : std::string();
}

std::string Cell(const JsonManager* json, int characterId) {
    // Answered before the lookup, so a negative id needs no manager and logs no error. The
    // std::string around the first part is needed because two char pointers cannot be added.
    if (characterId < 0)
        return std::string(CharacterTextureProvider::CHARA_TEXTURE_DIR_PATH) +
               CharacterTextureProvider::CHARA_CELL_SILHOUETTE;
    const Entity::Character* c = FindCharacter(json, characterId, "GetCharacterCell");
    return c ? CharacterTextureProvider::CHARA_TEXTURE_DIR_PATH + c->image_cell : std::string();
}

}  // namespace

// Instance() may be null here, which FindCharacter logs; the overload with a reference always has
// a manager to pass.
std::string CharacterTextureProvider::GetCharacterDefault(int characterId, int level) {
    return LevelPicture(JsonManager::Instance(), characterId, level, "GetCharacterDefault",
                        &Entity::Character::image_default);
}
std::string CharacterTextureProvider::GetCharacterDefault(const JsonManager& json, int characterId,
                                                          int level) {
    return LevelPicture(&json, characterId, level, "GetCharacterDefault",
                        &Entity::Character::image_default);
}
std::string CharacterTextureProvider::GetCharacterBg(int characterId, int level) {
    return LevelPicture(JsonManager::Instance(), characterId, level, "GetCharacterBg",
                        &Entity::Character::image_bg);
}
std::string CharacterTextureProvider::GetCharacterBg(const JsonManager& json, int characterId,
                                                     int level) {
    return LevelPicture(&json, characterId, level, "GetCharacterBg", &Entity::Character::image_bg);
}
std::string CharacterTextureProvider::GetCharacterIcon(int characterId) {
    return Icon(JsonManager::Instance(), characterId);
}
std::string CharacterTextureProvider::GetCharacterIcon(const JsonManager& json, int characterId) {
    return Icon(&json, characterId);
}
std::string CharacterTextureProvider::GetCharacterCell(int characterId) {
    return Cell(JsonManager::Instance(), characterId);
}
std::string CharacterTextureProvider::GetCharacterCell(const JsonManager& json, int characterId) {
    return Cell(&json, characterId);
}

}  // namespace Yorrel::Json
