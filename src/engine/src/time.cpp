/*
 * Keeps the engine's frame times and the device clock, both held in the shared engine state. Each
 * BeginFrame counts as one frame: it limits the measured length and derives the values that the
 * getters report until the next call. DeviceClock gives local time in ticks from year 1, read from
 * the system or from a manual value that stands still until it is set or advanced.
 */
#include "engine/time.hpp"

#include <algorithm>
#include <ctime>
#include <string>

#include "engine/log.hpp"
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
// A negative scale becomes 0, so scaled time can stop but not run backwards.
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
    // The limit applies to unscaled time as well: with a maximum of 0.1 and a scale of 0.5, a 2 s
    // stall adds 0.1 to unscaledTime and 0.05 to time.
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
    // Seconds and nanoseconds apart: a count of nanoseconds in 64 bits only spans 1677 to 2262.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::time_t t = now.tv_sec;
    std::tm local{};
    // If the zone lookup fails the offset is 0, and the result is plain UTC.
    const int64_t offsetSeconds = localtime_r(&t, &local) ? int64_t(local.tm_gmtoff) : 0;
    return TicksFromUnixTime(int64_t(now.tv_sec), int64_t(now.tv_nsec), offsetSeconds);
}

int64_t DeviceClock::TicksFromUnixTime(int64_t seconds, int64_t nanoseconds,
                                       int64_t utcOffsetSeconds) {
    constexpr int64_t kFirstSecond = -62'135'596'800;  // 0001-01-01 00:00:00
    constexpr int64_t kLastSecond = 253'402'300'799;   // 9999-12-31 23:59:59
    int64_t localSeconds = 0;
    // The sum overflows only when both terms have the same sign, so the sign of `seconds` then
    // tells which end of the range was passed.
    const bool wrapped = __builtin_add_overflow(seconds, utcOffsetSeconds, &localSeconds);
    const bool early = wrapped ? seconds < 0 : localSeconds < kFirstSecond;
    const bool late = wrapped ? seconds >= 0 : localSeconds > kLastSecond;
    if (early || late) {
        Log::Error("clock: the device clock (" + std::to_string(seconds) +
                   " s from 1970, zone offset " + std::to_string(utcOffsetSeconds) +
                   " s) is outside years 1 to 9999; using " +
                   (early ? "0001-01-01 00:00" : "9999-12-31 23:59:59"));
        return early ? 0 : kMaxTicks;
    }
    // A tick is 100 ns: 250 ns gives 2 ticks, and the remainder is dropped.
    const int64_t sub = std::clamp<int64_t>(nanoseconds, 0, 999'999'999) / 100;
    return (localSeconds - kFirstSecond) * kTicksPerSecond + sub;
}

void DeviceClock::Set(int64_t ticks) {
    C().manual = true;
    C().manualTicks = ticks;
}

void DeviceClock::Advance(double seconds) {
    // The first Advance freezes the clock at its present reading, so manual time continues from
    // the real time instead of from an old manual value.
    if (!C().manual) Set(NowTicks());
    C().manualTicks += static_cast<int64_t>(seconds * kTicksPerSecond);
}

void DeviceClock::UseRealClock() { C().manual = false; }

}  // namespace engine
