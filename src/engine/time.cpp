/*
 * Keeps the frame times and supplies the calendar clock. BeginFrame advances all frame values from
 * one measured length, while DeviceClock gives local time in 100-nanosecond ticks from the start
 * of year 1, or a manual value from the first Set or Advance until UseRealClock.
 */
#include "engine/time.hpp"

#include <algorithm>
#include <ctime>
#include <string>

#include "engine/log.hpp"

namespace engine {

void Time::BeginFrame(float frameSeconds) {
    // A long stall is cut to maximumDeltaTime, for the unscaled times too. A 0.02 s frame at
    // timeScale 0.5 then adds 0.02 to unscaledTime and 0.01 to time.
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
    // Seconds and nanoseconds apart: a count of nanoseconds in 64 bits only spans 1677 to 2262.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::time_t t = now.tv_sec;
    std::tm local{};
    // If the zone cannot be worked out, the offset is 0 and the result is UTC.
    const int64_t offsetSeconds = localtime_r(&t, &local) ? int64_t(local.tm_gmtoff) : 0;
    return TicksFromUnixTime(int64_t(now.tv_sec), int64_t(now.tv_nsec), offsetSeconds);
}

int64_t DeviceClock::TicksFromUnixTime(int64_t seconds, int64_t nanoseconds, int64_t utcOffsetSeconds) {
    constexpr int64_t kFirstSecond = -62'135'596'800;  // 0001-01-01 00:00:00
    constexpr int64_t kLastSecond = 253'402'300'799;   // 9999-12-31 23:59:59
    int64_t localSeconds = 0;
    const bool wrapped = __builtin_add_overflow(seconds, utcOffsetSeconds, &localSeconds);
    // The sum can only overflow when both numbers have the same sign, so the sign of seconds tells
    // which end was passed.
    const bool early = wrapped ? seconds < 0 : localSeconds < kFirstSecond;
    const bool late = wrapped ? seconds >= 0 : localSeconds > kLastSecond;
    if (early || late) {
        Log::Error("clock: the device clock (" + std::to_string(seconds) + " s from 1970, zone offset " +
                   std::to_string(utcOffsetSeconds) + " s) is outside years 1 to 9999; using " +
                   (early ? "0001-01-01 00:00" : "9999-12-31 23:59:59"));
        return early ? 0 : kMaxTicks;
    }
    const int64_t sub = std::clamp<int64_t>(nanoseconds, 0, 999'999'999) / 100;
    return (localSeconds - kFirstSecond) * kTicksPerSecond + sub;
}

void DeviceClock::Set(int64_t ticks) {
    manual = true;
    manualTicks = ticks;
}

void DeviceClock::Advance(double seconds) {
    // Freezes the clock at the present moment first, so the step starts from real time.
    if (!manual) Set(NowTicks());
    manualTicks += static_cast<int64_t>(seconds * kTicksPerSecond);
}

void DeviceClock::UseRealClock() { manual = false; }

}  // namespace engine
