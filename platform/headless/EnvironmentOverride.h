#pragma once
// Sets an environment variable while the object lives and puts its old value
// (or its absence) back afterwards.

#include <optional>
#include <string>

namespace platform {

class EnvironmentOverride {
public:
    EnvironmentOverride(std::string name, const std::string& value);
    ~EnvironmentOverride();
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace platform
