#include "engine/time.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine_state.hpp"

namespace engine {
namespace {
detail::TimeState& T() { return detail::State().time; }
detail::ClockState& C() { return detail::State().clock; }
}  // namespace

float Time::DeltaTime() { return T().deltaTime; }
float Time::UnscaledDeltaTime() { return T().unscaledDeltaTime; }
double Time::TimeSinceStart() { return T().time; }
double Time::UnscaledTime() { return T().unscaledTime; }
float Time::TimeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
int64_t Time::FrameCount() { return T().frameCount; }
float Time::MaximumDeltaTime() { return T().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { T().maximumDeltaTime = seconds; }
int Time::TargetFrameRate() { return T().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }
bool Time::VSync() { return T().vSync; }
void Time::SetVSync(bool on) { T().vSync = on; }

void Time::BeginFrame(float frameSeconds) {
    detail::TimeState& s = T();
    frameSeconds = std::clamp(frameSeconds, 0.0f, s.maximumDeltaTime);
    s.unscaledDeltaTime = frameSeconds;
    s.deltaTime = frameSeconds * s.timeScale;
    s.unscaledTime += frameSeconds;
    s.time += s.deltaTime;
    ++s.frameCount;
}

bool DeviceClock::IsManual() { return C().manual; }

int64_t DeviceClock::NowTicks() {
    if (C().manual) return C().manualTicks;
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
    C().manual = true;
    C().manualTicks = ticks;
}

void DeviceClock::Advance(double seconds) {
    if (!C().manual) Set(NowTicks());
    C().manualTicks += static_cast<int64_t>(seconds * kTicksPerSecond);
}

void DeviceClock::UseRealClock() { C().manual = false; }

}  // namespace engine
