// A variable of the environment set for as long as a test needs it, and
// put back as it was (or removed) afterwards, so that the next test of the
// process meets the environment the run started with.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

class CScopedEnv {
public:
    CScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* was = std::getenv(name))
            was_ = was;
        setenv(name, value, 1);
    }
    ~CScopedEnv() {
        if (was_)
            setenv(name_.c_str(), was_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    CScopedEnv(const CScopedEnv&) = delete;
    CScopedEnv& operator=(const CScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> was_;
};
