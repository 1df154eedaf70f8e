// A real process writes generations of a save and is killed with SIGKILL at varied moments,
// most of them inside a flush. After each kill the file must hold exactly one generation,
// whole, and never lose one whose flush had returned.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "engine/kv_store.hpp"
#include "engine/log.hpp"
#include "engine/scratch_dir.hpp"

namespace engine {
namespace {

constexpr int kKeys = 240;

std::string Text(int64_t gen, int i) {
    std::string s = "g" + std::to_string(gen) + "/" + std::to_string(i) + ":";
    s.resize(80 + size_t((i * 37 + gen * 11) % 400), char('a' + (gen + i) % 26));
    return s;
}

// Generation g: every key's value depends on g; "odd" exists only in odd generations.
void WriteGeneration(KvStore& s, int64_t g) {
    for (int i = 0; i < kKeys; ++i) {
        const std::string n = std::to_string(i);
        switch (i % 3) {
            case 0:
                s.SetInt("i" + n, int32_t(g * 1000 + i));
                break;
            case 1:
                s.SetFloat("f" + n, float(g) + float(i) * 0.25f);
                break;
            default:
                s.SetString("s" + n, Text(g, i));
                break;
        }
    }
    if (g % 2)
        s.SetInt("odd", int32_t(g));
    else
        s.DeleteKey("odd");
    s.SetInt("gen", int32_t(g));
}

// Empty when the store holds exactly generation g, else the first difference.
std::string Mismatch(const KvStore& s, int64_t g) {
    const size_t keys = kKeys + 1 + (g % 2 ? 1 : 0);
    if (s.Keys().size() != keys) return "has " + std::to_string(s.Keys().size()) + " keys";
    for (int i = 0; i < kKeys; ++i) {
        const std::string n = std::to_string(i);
        bool ok = true;
        switch (i % 3) {
            case 0:
                ok = s.GetInt("i" + n, -1) == int32_t(g * 1000 + i);
                break;
            case 1:
                ok = s.GetFloat("f" + n, -1) == float(g) + float(i) * 0.25f;
                break;
            default:
                ok = s.GetString("s" + n) == Text(g, i);
                break;
        }
        if (!ok) return "key " + std::to_string(i) + " is from another generation";
    }
    if (g % 2 && s.GetInt("odd", -1) != g) return "\"odd\" is wrong";
    return {};
}

// The child: flush generation after generation, reporting each finished flush on the pipe.
[[noreturn]] void RunWriter(const std::string& path, int ackFd) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a failed test
    Log::SetQuiet(true);
    KvStore s(path);
    if (s.Refused()) _exit(2);
    for (int64_t g = s.GetInt("gen") + 1;; ++g) {
        WriteGeneration(s, g);
        if (!s.Flush()) _exit(3);
        if (write(ackFd, &g, sizeof g) != sizeof g) _exit(4);
    }
}

struct QuietLog {
    QuietLog() { Log::SetQuiet(true); }
    ~QuietLog() { Log::SetQuiet(false); }
};

struct ChildGuard {
    pid_t pid = -1;
    ~ChildGuard() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

TEST(KvStoreCrash, KilledWriterLeavesOneWholeGeneration) {
    testing::ScratchDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    QuietLog quiet;
    {
        KvStore s(path);
        WriteGeneration(s, 0);
        ASSERT_TRUE(s.Flush());
    }
    std::mt19937 rng(20240601);
    int64_t durable = 0;  // newest generation whose Flush() returned true
    int landedAfterCommit = 0;
    const int rounds = 40;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        ChildGuard child;
        child.pid = fork();
        ASSERT_GE(child.pid, 0);
        if (child.pid == 0) {
            close(fds[0]);
            RunWriter(path, fds[1]);
        }
        close(fds[1]);

        // Let a few flushes finish, then strike somewhere in the next ones.
        const int acksBeforeKill = int(rng() % 4);
        const auto delay = useconds_t(rng() % 6000);
        int64_t acked = durable, g = 0;
        for (int a = 0; a < acksBeforeKill; ++a) {
            ASSERT_EQ(read(fds[0], &g, sizeof g), ssize_t(sizeof g)) << "writer died early";
            acked = g;
        }
        usleep(delay);
        kill(child.pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
        child.pid = -1;
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited by itself with " << WEXITSTATUS(status);
        while (read(fds[0], &g, sizeof g) == ssize_t(sizeof g)) acked = g;
        close(fds[0]);

        KvStore s(path);
        ASSERT_FALSE(s.Refused());
        const int64_t found = s.GetInt("gen", -1);
        // Every returned flush is kept; at most the one in flight may also have landed.
        ASSERT_GE(found, acked);
        ASSERT_LE(found, acked + 1);
        ASSERT_EQ(Mismatch(s, found), "") << "generation " << found;
        if (found == acked + 1) ++landedAfterCommit;
        durable = found;
    }
    // Not asserted (timing varies), but shows how the kills fell.
    std::printf("crash test: %d rounds, last generation %lld, %d kills between commit and return\n",
                rounds, static_cast<long long>(durable), landedAfterCommit);
}

}  // namespace
}  // namespace engine
