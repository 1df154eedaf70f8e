#include "engine/log.hpp"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool quiet = false;
    std::string lastError;
};
LogState& State() {
    static LogState s;
    return s;
}
void Write(const char* level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.quiet) std::fprintf(stderr, "[%s] %.*s\n", level, int(message.size()), message.data());
    if (s.file.is_open()) {
        s.file << '[' << level << "] " << message << '\n';
        s.file.flush();
    }
}
}  // namespace

void Log::Info(std::string_view message) { Write("info", message); }

void Log::Error(std::string_view message) {
    {
        std::lock_guard lock(State().mutex);
        State().lastError = std::string(message);
    }
    Write("error", message);
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard lock(State().mutex);
    State().quiet = quiet;
}

std::string Log::LastError() {
    std::lock_guard lock(State().mutex);
    return State().lastError;
}

}  // namespace engine
