#pragma once
// One balloon: its data, its age in game time, spoiling, and its save record.
#include <optional>

#include "engine/component.hpp"
#include "engine/observable.hpp"
#include "engine/ref.hpp"
#include "main/balloon/balloon_data.hpp"
#include "save/snapshot_source.hpp"

namespace Yorrel::Scene::Main::Balloon {

class BalloonMover;
class BalloonTapController;
class BalloonInitializer;
class BalloonViewer;

class BalloonController : public engine::Component, public SaveData::BalloonSnapshotSource {
public:
    bool IsTapped = false;
    bool IsSpoiled = false;

    /// Fills the data and launches the balloon; restoreTime is its age (0 for a new one,
    /// above 0 for one brought back, which also drifts at once).
    void Initialize(int guestId, int guchiId, int potPrice, int price, float restoreTime);
    /// A touch: the complaint is heard (or the spoiled balloon collected) and it flies off.
    void OnTapBalloon();
    /// Spoils the balloon once it is twelve hours old (farewell lines never spoil).
    void CheckSpoil();
    bool IsExitEventGuchi() const { return _data && _data->IsExitEventGuchi; }
    bool IsGuchiSpoiled() const { return IsSpoiled; }
    int GetGuestiId() const { return _data ? _data->GuestId : -1; }
    const std::optional<BalloonData>& Data() const { return _data; }
    float TotalTime() const { return _totalTime; }
    /// The save record; none for a balloon without data.
    std::optional<SaveData::Entity::Balloon> GetSaveData() const;
    std::optional<SaveData::Entity::Balloon> SnapshotBalloon() const override {
        return GetSaveData();
    }

    BalloonMover* Mover() const;
    BalloonViewer* Viewer() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void Age(float dt);

    std::optional<BalloonData> _data;
    float _totalTime = 0.0f;
    engine::Ref<BalloonMover> _mover;
    engine::Ref<BalloonTapController> _tapController;
    engine::Ref<BalloonInitializer> _initializer;
    engine::Ref<BalloonViewer> _viewer;
};

}  // namespace Yorrel::Scene::Main::Balloon
