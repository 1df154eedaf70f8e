#pragma once
// Requests handed from one scene to the scene it loads, by target scene name.
#include <any>
#include <map>
#include <optional>
#include <string>

#include "data/singleton_service.hpp"

namespace Yorrel {

class IntentManager : public SingletonService<IntentManager> {
public:
    /// Stores the request for that scene, replacing any earlier one.
    void SetIntent(const std::string& targetScene, std::any intent);
    /// Takes the request stored for that scene (it is removed); empty when there is none.
    std::optional<std::any> GetIntent(const std::string& targetScene);

protected:
    void OnCreateService() override;

private:
    std::map<std::string, std::any> _intents;
};

}  // namespace Yorrel
