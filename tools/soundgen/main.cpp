// soundgen: writes the game's music and sound effects as WAV files under an asset
// root, or prints level statistics of existing files.
//
//   soundgen ROOT [--jobs N]   -> ROOT/Common/Sounds/BGM/bgm_00.wav .. bgm_05.wav
//                                 ROOT/Common/Sounds/SE/se_00.wav .. se_15.wav
//   soundgen --stats DIR       -> one line per .wav under DIR
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "effects.hpp"
#include "music.hpp"
#include "stats.hpp"
#include "wav_file.hpp"

namespace {

// `music` decides whether `index` selects a music piece or an effect.
struct Job {
    std::string path;
    bool music;
    int index;
};

std::string TwoDigits(int i) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", i);
    return buf;
}

std::vector<Job> Jobs(const std::string& root) {
    std::vector<Job> jobs;
    // Music first: the long jobs start early, the short effects fill in around them.
    for (int i = 0; i < soundgen::kMusicCount; ++i)
        jobs.push_back({root + "/Common/Sounds/BGM/bgm_" + TwoDigits(i) + ".wav", true, i});
    for (int i = 0; i < soundgen::kEffectCount; ++i)
        jobs.push_back({root + "/Common/Sounds/SE/se_" + TwoDigits(i) + ".wav", false, i});
    return jobs;
}

// Returns an empty string on success, otherwise the message to print. Standard exceptions are
// caught here because one escaping a worker thread would end the whole program.
std::string Run(const Job& job) {
    try {
        soundgen::Audio audio = job.music ? soundgen::RenderPiece(soundgen::MusicPiece(job.index))
                                          : soundgen::RenderEffect(job.index);
        std::string error;
        if (!soundgen::WriteWav(job.path, audio, error)) return error;
        return {};
    } catch (const std::exception& e) {
        return job.path + ": " + e.what();
    }
}

// Worker threads take jobs from a shared counter. `errors` has its full size before any thread
// starts and is read after all have joined, so it needs no lock.
int Generate(const std::string& root, unsigned workers) {
    auto jobs = Jobs(root);
    std::vector<std::string> errors(jobs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // fetch_add gives each index to a single worker, so no two threads write the same slot. A
        // worker stops once its index passes the last job.
        for (size_t i; (i = next.fetch_add(1)) < jobs.size();) errors[i] = Run(jobs[i]);
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: four workers mean three extra threads, and
    // one means none.
    for (unsigned w = 1; w < workers; ++w) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    int failed = 0;
    for (const auto& e : errors)
        if (!e.empty()) {
            std::cerr << "soundgen: " << e << "\n";
            ++failed;
        }
    if (failed) return 1;
    std::cout << "soundgen: wrote " << jobs.size() << " files under " << root << "\n";
    return 0;
}

int Usage() {
    std::cerr
        << "usage: soundgen ROOT [--jobs N]   write music and effects under ROOT\n"
           "       soundgen --stats DIR       print length and levels of the WAV files under DIR\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--stats")
        return soundgen::PrintStats(args[1], std::cout, std::cerr) ? 0 : 1;
    // hardware_concurrency may return 0 when the count is unknown, so the default is held between
    // 1 and 4. --jobs can go above that.
    unsigned workers = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::string root;
    for (size_t i = 0; i < args.size(); ++i) {
        // A trailing --jobs without a value falls through to the unknown-option branch.
        if (args[i] == "--jobs" && i + 1 < args.size()) {
            // atoi returns 0 for text that is not a number, so the test below rejects that as well
            // as zero and negative counts.
            int n = std::atoi(args[++i].c_str());
            if (n < 1) {
                std::cerr << "soundgen: --jobs needs a positive number, got '" << args[i] << "'\n";
                return 2;
            }
            workers = static_cast<unsigned>(n);
        } else if (!args[i].empty() && args[i][0] == '-') {
            std::cerr << "soundgen: unknown option '" << args[i] << "'\n";
            return Usage();
        } else if (root.empty()) {
            root = args[i];
        } else {
            return Usage();
        }
    }
    if (root.empty()) return Usage();
    return Generate(root, workers);
}
