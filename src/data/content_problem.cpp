/*
 * Joins a problem's place and message into one line, leaving out the place parts that are empty.
 */
#include "data/content_problem.hpp"

#include <sstream>

namespace Yorrel::Json {

std::string Describe(const ContentProblem& p) {
    std::ostringstream out;
    out << (p.file.empty() ? "(text)" : p.file) << ':';
    if (!p.table.empty()) out << " table \"" << p.table << "\",";
    if (!p.id.empty()) out << " id " << p.id << ',';
    if (!p.field.empty()) out << " key \"" << p.field << "\",";
    std::string head = out.str();
    // The last part written ends in ',' or ':'; either becomes the colon before the message.
    head.back() = ':';
    return head + ' ' + p.message;
}

}  // namespace Yorrel::Json
