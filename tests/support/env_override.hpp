#pragma once
// Sets an environment variable for one scope (unset with nullopt) and puts it back after.
#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {

class EnvOverride {
public:
    EnvOverride(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* old = getenv(name)) _old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvOverride() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

}  // namespace testsupport
