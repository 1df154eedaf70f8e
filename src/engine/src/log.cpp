/*
 * Prints each message to stderr unless quiet and, once a path is set, appends it to a file that
 * rolls over when the next line would pass the size limit. One shared state holds the descriptor,
 * path and byte count behind one mutex. Write and SetFile take that lock; Rotate and OpenFile run
 * under it.
 */
#include "engine/log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    int fd = -1;
    std::string path;
    int64_t size = 0;
    bool quiet = false;
    std::string lastError;
};
LogState& State() {
    static LogState s;
    return s;
}

// With the state's mutex held.
void OpenFile(LogState& s) {
    s.fd = open(s.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    struct stat st {};
    // Appending continues an existing file, so counting starts from its present size.
    s.size = s.fd >= 0 && fstat(s.fd, &st) == 0 ? int64_t(st.st_size) : 0;
    if (s.fd < 0) std::fprintf(stderr, "[error] log: cannot open \"%s\"\n", s.path.c_str());
}

// The full file becomes PATH.1 (an older one goes) and a new one starts.
void Rotate(LogState& s) {
    if (s.fd >= 0) close(s.fd);
    std::rename(s.path.c_str(), (s.path + ".1").c_str());
    OpenFile(s);
}

void Write(const char* level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.quiet) std::fprintf(stderr, "[%s] %.*s\n", level, int(message.size()), message.data());
    if (s.fd < 0) return;
    std::string line = "[";
    line.append(level).append("] ").append(message) += '\n';
    // An empty file is not rotated, so a single line longer than the limit is written to it as is.
    if (s.size > 0 && s.size + int64_t(line.size()) > Log::kFileBytes) Rotate(s);
    if (s.fd < 0) return;
    const ssize_t written = write(s.fd, line.data(), line.size());
    if (written > 0) s.size += written;
}
}  // namespace

void Log::Info(std::string_view message) { Write("info", message); }

void Log::Error(std::string_view message) {
    {
        // The inner block releases the lock before Write takes the same mutex, which is not
        // recursive.
        std::lock_guard lock(State().mutex);
        State().lastError = std::string(message);
    }
    Write("error", message);
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.fd >= 0) close(s.fd);
    s.fd = -1;
    s.path = path;
    if (path.empty()) return;
    OpenFile(s);
    if (s.size >= kFileBytes) Rotate(s);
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
