#pragma once
// Frame time, as the loop hands it out. Only the backend reads a real clock; everything
// else gets the frame's times from here, so tests pass literal values.
#include <cstdint>

namespace engine {

/// The run's frame clock; set by the loop at the start of each frame, read by everyone.
class Time {
public:
    /// Scaled frame time in seconds (frame time × time scale; 0 while the scale is 0).
    static float DeltaTime();
    /// Frame time in seconds regardless of the time scale.
    static float UnscaledDeltaTime();
    /// Sum of scaled / unscaled frame times since start.
    static double TimeSinceStart();
    /// Sum of the unscaled frame times since the run started.
    static double UnscaledTime();
    /// Factor from frame time to scaled time (1 unless set).
    static float TimeScale();
    /// From the next frame on; negative values count as 0.
    static void SetTimeScale(float scale);
    /// Number of the frame being run (starts at 1 with the first frame).
    static int64_t FrameCount();
    /// Longest frame time handed out; longer frames are cut (a hitch never jumps the game).
    static float MaximumDeltaTime();
    /// Cap for the following frames (the headless game raises it for long steps).
    static void SetMaximumDeltaTime(float seconds);

    /// Frames per second the loop aims for (≤ 0: as fast as vsync or the machine allows).
    static int TargetFrameRate();
    /// Pacing of Engine::Iterate; Step ignores it.
    static void SetTargetFrameRate(int fps);
    /// True when the desktop waits for the display's refresh.
    static bool VSync();
    /// Switch read by the desktop loop.
    static void SetVSync(bool on);

private:
    friend class Engine;
    /// Run by the loop at the start of each frame.
    static void BeginFrame(float frameSeconds);
};

/// The device's local date and time in 100-ns ticks since 0001-01-01 00:00 (local clock).
/// Tests and the simulator set it and move it.
class DeviceClock {
public:
    /// 100-ns ticks in a second.
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    /// Ticks of 1970-01-01 00:00.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    /// Ticks of 9999-12-31 23:59:59.9999999, the last instant the stored format holds.
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    /// Local date and time now, in 100-ns ticks since 0001-01-01 00:00 (the frozen value
    /// while Set is in force). Any thread; the game reads it through its own clock helpers.
    static int64_t NowTicks();
    /// Local ticks of a real-clock reading: seconds since 1970-01-01 00:00 UTC, the
    /// nanoseconds within that second (0 to 999 999 999) and the zone's offset from UTC in
    /// seconds. Exact for every instant of years 1 to 9999; one outside is clamped to 0 or
    /// kMaxTicks, with a log line.
    static int64_t TicksFromUnixTime(int64_t seconds, int64_t nanoseconds,
                                     int64_t utcOffsetSeconds);
    /// Freezes the clock at this value (it moves only by Set/Advance from then on).
    static void Set(int64_t ticks);
    /// Moves the clock on by this many seconds (freezing the real clock first if needed).
    static void Advance(double seconds);
    /// Back to the real local clock.
    static void UseRealClock();
    /// True while the clock is frozen by Set.
    static bool IsManual();
};

}  // namespace engine
