/*
 * Moves a whole store out as text and back in. On the way in, CheckCode decodes and tests the
 * text, RequestImport parks the resulting image in a static slot and asks for a quit, and
 * TakeRequestedImport empties that slot after the run.
 */
#include "app/save_transfer.hpp"

#include "app/app_version.hpp"
#include "engine/engine.hpp"
#include "engine/kv_store.hpp"
#include "engine/log.hpp"
#include "save/save_check.hpp"
#include "save/save_manager.hpp"

namespace Yorrel::SaveTransfer {
namespace {
std::optional<SaveData::StoreImage>& Requested() {
    static std::optional<SaveData::StoreImage> image;
    return image;
}
}  // namespace

std::string ExportCode() {
    // The code is made from the store, not from live objects, so without this save it would lack
    // the progress made since the last one.
    if (SaveManager* save = SaveManager::Instance()) save->Save(true);
    return SaveData::SaveCode::Encode(SaveData::StoreImage::Of(engine::KvStore::Shared()),
                                      AppVersion());
}

std::string CheckCode(std::string_view text, SaveData::StoreImage& image) {
    auto decoded = SaveData::SaveCode::Decode(text, AppVersion());
    if (!decoded) return decoded.error();
    // Loaded only after decoding succeeds, so malformed text is refused without reading the master
    // data.
    SaveData::BothScenarios masterData;
    std::string why;
    if (!masterData.Load(why)) return why;
    why = SaveData::CheckStoreImage(decoded.value(), masterData.Get());
    if (!why.empty()) return "the game cannot play from this save: " + why;
    // Assigned last, so the caller's image stays untouched on every failure.
    image = std::move(decoded).value();
    return {};
}

void RequestImport(SaveData::StoreImage image) {
    // A later request replaces one not yet taken.
    Requested() = std::move(image);
    engine::Log::Info("save code: accepted; the game restarts from it");
    if (engine::Engine::Exists()) engine::Engine::Get().Quit();
}

std::optional<SaveData::StoreImage> TakeRequestedImport() {
    std::optional<SaveData::StoreImage> image = std::move(Requested());
    // Moving from an optional leaves it engaged with a moved-from value; without the reset, the
    // next call would return that husk instead of nothing.
    Requested().reset();
    return image;
}

}  // namespace Yorrel::SaveTransfer
