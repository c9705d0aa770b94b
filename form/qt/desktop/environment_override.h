// A variable of the process's environment set for a while, then put back as it was.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace form_qt {

// Some libraries under Qt take a setting only from the environment, and read it once. Setting
// it for that moment and putting it back leaves nothing of the game's in the environment that a
// process started later would inherit. The environment is the process's own: nothing may read
// it on another thread while the variable is set or put back.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, const char* value) : m_name(name)
    {
        if (const char* before = std::getenv(name))
            m_before = before;
        setenv(name, value, 1);
    }
    ~EnvironmentOverride()
    {
        if (m_before)
            setenv(m_name, m_before->c_str(), 1);
        else
            unsetenv(m_name);
    }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_before;
};

} // namespace form_qt
