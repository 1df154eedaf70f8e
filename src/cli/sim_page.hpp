#pragma once
// The balance report: one HTML page with SVG plots of one or many runs (money over time,
// familiarity per character, arrivals and endings, the pot over the first day).
#include <string>
#include <vector>

namespace Yorrel::Cli {

struct SimOptions;
struct SimRecord;

/// Writes `dir`/index.html (the folder is made when missing); false with a reason.
bool WriteSimPage(const SimOptions& options, const std::vector<SimRecord>& runs,
                  const std::string& dir, std::string& why);

/// The page itself.
std::string SimPage(const SimOptions& options, const std::vector<SimRecord>& runs);

}  // namespace Yorrel::Cli
