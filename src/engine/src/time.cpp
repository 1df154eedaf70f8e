#include "engine/time.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace engine {

void Time::BeginFrame(float frameSeconds) {
    frameSeconds = std::clamp(frameSeconds, 0.0f, s.maximumDeltaTime);
    s.unscaledDeltaTime = frameSeconds;
    s.deltaTime = frameSeconds * s.timeScale;
    s.unscaledTime += frameSeconds;
    s.time += s.deltaTime;
    ++s.frameCount;
}

void Time::ResetForTests() { s = State{}; }

int64_t DeviceClock::NowTicks() {
    if (manual) return manualTicks;
    using namespace std::chrono;
    const auto now = system_clock::now();
    const int64_t unix100ns = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    // Local time: add the zone's offset at this instant.
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const int64_t offsetSeconds = local.tm_gmtoff;
    return kUnixEpochTicks + unix100ns + offsetSeconds * kTicksPerSecond;
}

void DeviceClock::Set(int64_t ticks) {
    manual = true;
    manualTicks = ticks;
}

void DeviceClock::Advance(double seconds) {
    if (!manual) Set(NowTicks());
    manualTicks += static_cast<int64_t>(seconds * kTicksPerSecond);
}

void DeviceClock::UseRealClock() { manual = false; }

}  // namespace engine
