// Showing the canvas on a window with software drawing: the whole letterboxed picture, and
// the part a balloon's move changes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "sdl/canvas_scaler.hpp"

namespace {

constexpr int kW = 720, kH = 1280;

void ScaleInto(benchmark::State& state, bool whole) {
    const int windowHeight = static_cast<int>(state.range(0));
    const int windowWidth = windowHeight * 9 / 16;
    std::vector<uint32_t> canvas(static_cast<size_t>(kW) * kH, 0xff806040u);
    std::vector<uint32_t> window(static_cast<size_t>(windowWidth) * windowHeight);
    engine::CanvasScaler scaler;
    const engine::PixelRect box =
        engine::CanvasScaler::Letterbox(windowWidth, windowHeight, kW, kH);
    scaler.Resize(kW, kH, box);
    const engine::PixelRect part = whole ? box : scaler.WindowPart({200, 300, 260, 190});
    for (auto _ : state) {
        scaler.Scale(canvas.data(), kW * 4, window.data(), windowWidth * 4, part);
        benchmark::DoNotOptimize(window.data());
    }
    state.counters["window_pixels"] = double(part.Area());
}

void BM_PresentWholeWindow(benchmark::State& state) { ScaleInto(state, true); }
void BM_PresentBalloonsMove(benchmark::State& state) { ScaleInto(state, false); }
// A window on a 1280-high screen, one on a 1080p screen, one in full screen there.
BENCHMARK(BM_PresentWholeWindow)->Arg(1152)->Arg(972)->Arg(1080)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentBalloonsMove)->Arg(1152)->Arg(972)->Unit(benchmark::kMicrosecond);

}  // namespace
