#pragma once
// Plain text log lines at two levels, to standard error and optionally a file.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The process's log (not part of a run: it is written from any thread and before or after
/// an Engine).
class Log {
public:
    /// A line at information level.
    static void Info(std::string_view message);
    /// A line at error level; kept as LastError.
    static void Error(std::string_view message);

    /// Also append every line to this file (the player's log), created readable by the player
    /// only. Empty path turns it off. A file that would pass kFileBytes is renamed to PATH.1
    /// (replacing an older one) and a new one begun, so at most twice that is kept.
    static void SetFile(const std::string& path);
    static constexpr int64_t kFileBytes = 2 << 20;
    /// Silence standard error (tests that provoke errors on purpose). The file still gets lines.
    static void SetQuiet(bool quiet);
    /// Last error line, for tests that check a message was given.
    static std::string LastError();
};

}  // namespace engine
