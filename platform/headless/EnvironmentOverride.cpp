/*
 * Saves a variable's old value before overwriting it, so that the destructor can restore it.
 */
#include "platform/headless/EnvironmentOverride.h"

#include <stdlib.h>

namespace platform {

EnvironmentOverride::EnvironmentOverride(std::string name, const std::string& value) : name_(std::move(name))
{
    // Copied, since setenv may invalidate getenv's pointer; an unset variable leaves previous_
    // empty.
    if (const char* old = ::getenv(name_.c_str())) previous_ = old;
    ::setenv(name_.c_str(), value.c_str(), 1);
}

EnvironmentOverride::~EnvironmentOverride()
{
    if (previous_) {
        ::setenv(name_.c_str(), previous_->c_str(), 1);
    } else {
        ::unsetenv(name_.c_str());
    }
}

}  // namespace platform
