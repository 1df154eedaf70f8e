/*
 * Splits the arguments into an optional scenario number and a list of paths, then runs the content
 * checker on each file in turn. All arguments are read before the first file is opened, so a bad
 * one stops the run with nothing checked. One flag gathers failures across the files and decides
 * between status 0 and 1.
 */
#include "cli/data_check_command.hpp"

#include <fstream>
#include <optional>
#include <sstream>

#include "data/content_checker.hpp"

namespace {

constexpr const char* kUsage = "usage: oden data check [--scenario N] FILE...";

std::optional<int> ParseScenario(const std::string& s) {
    // Three digits at most keep n within 999, so the sum below cannot overflow.
    if (s.empty() || s.size() > 3) return std::nullopt;
    int n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

int RunDataCheckCommand(const std::vector<std::string>& files, std::ostream& out,
                        std::ostream& err) {
    std::optional<int> scenario;
    std::vector<std::string> paths;
    for (size_t i = 0; i < files.size(); ++i) {
        if (files[i] == "--scenario") {
            std::optional<int> n =
                i + 1 < files.size() ? ParseScenario(files[i + 1]) : std::nullopt;
            if (!n) {
                err << "--scenario needs a scenario number\n" << kUsage << '\n';
                return 2;
            }
            scenario = n;
            ++i;
        } else {
            paths.push_back(files[i]);
        }
    }
    if (paths.empty()) {
        err << kUsage << '\n';
        return 2;
    }

    bool anyProblem = false;
    for (const std::string& path : paths) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            err << path << ": cannot be read\n";
            // An unreadable file counts as a failure, but the files after it are still checked.
            anyProblem = true;
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        // Tests whether a number was given, not its value, so --scenario 0 also overrides the file
        // name.
        const int id = scenario ? *scenario : Yorrel::Json::ScenarioIdForFile(path);
        const auto problems = Yorrel::Json::CheckContent(text.str(), id, path);
        for (const auto& p : problems) out << Yorrel::Json::Describe(p) << '\n';
        // Warnings leave the result alone: a file with warnings only is still reported as ok.
        for (const auto& w : Yorrel::Json::ContentWarnings(text.str(), path))
            out << "warning: " << Yorrel::Json::Describe(w) << '\n';
        if (problems.empty())
            out << path << ": ok (scenario " << id << ")\n";
        else
            out << path << ": " << problems.size() << " problem"
                << (problems.size() == 1 ? "" : "s") << '\n';
        anyProblem |= !problems.empty();
    }
    return anyProblem ? 1 : 0;
}
