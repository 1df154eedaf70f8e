// artgen: draws the game's pictures into an asset root, or an overview sheet of the
// pictures found under a root.
//
//   artgen --root DIR [--data DATA_DIR] [--cast CAST.json] [--only TEXT] [--jobs N]
//   artgen --list [--data DATA_DIR] [--cast CAST.json]
//   artgen --contact-sheet OUT.png --root DIR [--only TEXT]
//   artgen --icons DIR      (the desktop icon: DIR/hicolor/NxN/apps/oden.png)
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "catalog.hpp"
#include "contact_sheet.hpp"
#include "fonts.hpp"
#include "looks.hpp"
#include "master_data.hpp"
#include "ui_art.hpp"

namespace fs = std::filesystem;
using namespace artgen;

namespace {

// The result is the exit status: 2 for a wrong command line, as opposed to 1 for a run that
// failed.
int Usage() {
    std::fprintf(stderr,
                 "usage: artgen --root DIR [--data DATA_DIR] [--cast CAST.json] [--only TEXT] "
                 "[--jobs N]\n"
                 "       artgen --list [--data DATA_DIR] [--cast CAST.json]\n"
                 "       artgen --contact-sheet OUT.png --root DIR [--only TEXT]\n"
                 "       artgen --icons DIR\n");
    return 2;
}

// Draws the catalogue's pictures whose path contains `only`, or all of them when it is empty. The
// paths carry no ".png" yet, so a filter with the extension doesn't match through it.
int Generate(const fs::path& root, const fs::path& data, const std::string& only, int jobs) {
    std::vector<Picture> all = BuildCatalog(ReadMasterArt(data));
    std::vector<const Picture*> todo;
    for (const auto& p : all)
        if (only.empty() || p.path.find(only) != std::string::npos) todo.push_back(&p);
    // Folders first, from one thread.
    for (const auto* p : todo) {
        std::error_code ec;
        fs::create_directories((root / p->path).parent_path(), ec);
        if (ec) {
            std::fprintf(stderr, "artgen: cannot create folder for %s: %s\n", p->path.c_str(),
                         ec.message().c_str());
            return 1;
        }
    }
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    auto worker = [&] {
        // Each next++ hands out an index once, so no picture is drawn twice. With 3 pictures and 2
        // threads, 0, 1 and 2 are drawn, and the threads stop on getting 3 and 4.
        for (size_t i = next++; i < todo.size(); i = next++) {
            const Picture& p = *todo[i];
            Canvas canvas(p.width, p.height);
            p.draw(canvas);
            std::string file = (root / (p.path + ".png")).string();
            if (!canvas.WritePng(file)) {
                std::fprintf(stderr, "artgen: cannot write %s\n", file.c_str());
                // A failed write is only counted, so the remaining pictures are still drawn; the
                // count decides the exit status.
                ++failures;
            }
        }
    };
    // hardware_concurrency() may return 0, and atoi gives 0 for text that isn't a number.
    if (jobs < 1) jobs = 1;
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread works too: 4 jobs mean 3 extra threads.
    for (int t = 1; t < jobs; ++t) threads.emplace_back(worker);
    worker();
    // Must come before the count is read and before the locals captured by the worker go out of
    // scope.
    for (auto& t : threads) t.join();
    std::printf("artgen: %zu pictures drawn into %s\n", todo.size() - failures.load(),
                root.string().c_str());
    return failures == 0 ? 0 : 1;
}

// Drawn at each size rather than scaled, so the small ones stay crisp.
int WriteIcons(const fs::path& dir) {
    for (int size : {48, 64, 128, 256}) {
        const std::string n = std::to_string(size);
        const fs::path folder = dir / "hicolor" / (n + "x" + n) / "apps";
        std::error_code ec;
        fs::create_directories(folder, ec);
        Canvas canvas(size, size);
        DrawAppIcon(canvas);
        // Tests the folder error here as well, so both failures share one message.
        if (ec || !canvas.WritePng((folder / "oden.png").string())) {
            std::fprintf(stderr, "artgen: cannot write the %s px icon into %s\n", n.c_str(),
                         folder.string().c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path root, data = "assets/Resources/Common/Data", sheet, icons, cast;
    std::string only;
    bool list = false;
    int jobs = static_cast<int>(std::thread::hardware_concurrency());
    // Caps only the default; --jobs may ask for more.
    if (jobs > 8) jobs = 8;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps i onto the option's value. At the end of the line it gives null, the option's test
        // fails, and the chain runs on to Usage().
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--root" && (v = value()))
            root = v;
        else if (a == "--data" && (v = value()))
            data = v;
        else if (a == "--cast" && (v = value()))
            cast = v;
        else if (a == "--only" && (v = value()))
            only = v;
        else if (a == "--contact-sheet" && (v = value()))
            sheet = v;
        else if (a == "--jobs" && (v = value()))
            jobs = std::atoi(v);
        else if (a == "--icons" && (v = value()))
            icons = v;
        else if (a == "--list")
            list = true;
        else
            return Usage();
    }
    // Fonts and cast come before anything that builds or draws pictures, since LookFor reads the
    // cast without a lock.
    LoadFonts();
    if (!cast.empty()) {
        std::vector<std::string> problems = LoadCast(cast);
        for (const auto& p : problems) std::fprintf(stderr, "artgen: %s\n", p.c_str());
        if (!problems.empty()) return 1;
    }
    if (list) {
        for (const auto& p : BuildCatalog(ReadMasterArt(data)))
            std::printf("%s\t%d\t%d\t%s\n", p.path.c_str(), p.width, p.height, p.purpose.c_str());
        return 0;
    }
    // Icons need no root, so they are handled before the test for it; the contact sheet and normal
    // drawing both need one.
    if (!icons.empty()) return WriteIcons(icons);
    if (root.empty()) return Usage();
    if (!sheet.empty()) return WriteContactSheet(root, sheet, only) ? 0 : 1;
    return Generate(root, data, only, jobs);
}
