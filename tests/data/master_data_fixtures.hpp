#pragma once
// Reading the master-data fixtures of tests/data/fixtures.
#include <fstream>
#include <sstream>
#include <string>

namespace oden_test {

inline std::string FixturePath(const std::string& name) {
    return std::string(ODEN_SOURCE_DIR) + "/tests/data/fixtures/" + name;
}

inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(FixturePath(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace oden_test
