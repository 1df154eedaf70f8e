// One headless engine frame with 200 objects and 40 running tweens.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.hpp"
#include "engine/headless_backend.hpp"
#include "engine/object.hpp"
#include "engine/tween.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"

namespace {
class Spinner : public engine::Component {
public:
    float angle = 0;
    void Update() override { angle += 1.0f; }
};
}  // namespace

static void BM_HeadlessFrame200Objects40Tweens(benchmark::State& state) {
    using namespace engine;
    // The world is shared by the whole process and the library may call this function several
    // times, so objects left by an earlier call must go before new ones are made.
    World::Get().Reset();
    auto eng = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
    eng->Init({});
    Object& root = Object::Create("root");
    root.size = {720, 1280};
    std::vector<Object*> objects;
    for (int i = 0; i < 200; ++i) {
        Object& o = Object::Create("o" + std::to_string(i), &root);
        // Twenty objects to a row, ten rows: object 0 sits at (-300, -500), object 199 at (270,
        // 400). Columns are 30 apart and objects 40 wide, so neighbours overlap by 10.
        o.position = {static_cast<float>(i % 20) * 30 - 300,
                      static_cast<float>(i / 20) * 100 - 500};
        o.size = {40, 40};
        o.AddComponent<ColorRect>();
        if (i % 2 == 0) o.AddComponent<Spinner>();
        objects.push_back(&o);
    }
    // At steps of 1/45, a length of 1e6 lasts about 45 million frames, so the tweens keep running
    // while frames are measured.
    auto restartTweens = [&] {
        for (int i = 0; i < 40; ++i)
            if (Tweens::Kill(*objects[i], false, false) == 0 || true)
                Tweens::LocalMoveY(*objects[i], objects[i]->position.y + 10, 1e6f)
                    .SetEase(Ease::InOutSine);
    };
    restartTweens();
    for (auto _ : state) eng->Step(1.0f / 45.0f);
    state.counters["tweens"] = static_cast<double>(Tweens::ActiveCount());
    eng.reset();
}
BENCHMARK(BM_HeadlessFrame200Objects40Tweens);
