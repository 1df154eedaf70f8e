#pragma once
// The review prompt: a guest (the keeper once the scenario is cleared) asks for a rating in
// the store; yes opens the store page, not now waits for the countdown, never stops asking.
// The back key answers "not now".
#include <memory>
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Image;
class Object;
class Text;
class Texture;
}  // namespace engine

namespace Yorrel::Scene::Review {

class UIController : public engine::Component {
public:
    static constexpr const char* YES_BUTTON = "ReviewYesButton";
    static constexpr const char* NO_BUTTON = "ReviewNoButton";
    static constexpr const char* NEVER_BUTTON = "ReviewNeverButton";
    /// Pictures under "Common/Textures/chara/": before and after the scenario is cleared.
    static constexpr const char* CHARA_NOT_CLEARED = "ch1_06_01";
    static constexpr const char* CHARA_CLEARED = "ch3_00";

    engine::Ref<engine::Image> _chara;
    engine::Ref<engine::Text> _message;

    void OnClickYes();
    void OnClickNo();
    void OnClickNever();
    static std::shared_ptr<engine::Texture> GetCharaTexture(const std::string& fileName);

    void Start() override;
    void Update() override;

    /// The prompt's template: a dimmed screen with the picture, the message and the answers.
    static engine::Object& Create(engine::Object* parent);

private:
    void Close();
    bool _answered = false;
};

}  // namespace Yorrel::Scene::Review
