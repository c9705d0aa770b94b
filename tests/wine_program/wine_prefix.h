// A Wine prefix of one test's own, copied from the tests' prefix, and its Wine ended with it.
#pragma once

#include <string>
#include <vector>

namespace program_test {

class WinePrefix {
public:
    // Copies the prefix named by GRAVLAN_WINE_PREFIX; hard links for all but the registry,
    // which Wine replaces whole when it saves it.
    WinePrefix();
    // Ends every Wine process of the prefix (wineserver -k) and removes it.
    ~WinePrefix();
    WinePrefix(const WinePrefix&) = delete;
    WinePrefix& operator=(const WinePrefix&) = delete;

    // The game's command and the environment Wine needs, for XSession::Options.
    static std::vector<std::string> gameCommand();
    std::vector<std::string> environment() const;
    // Sets a value in the prefix's registry before the game starts: `wine reg add`.
    void setRegistry(const std::string& key, const std::string& name, const std::string& type,
                     const std::string& value);

    // A Wine command run to its end in the prefix with no display: its exit status and what it
    // wrote to its standard output.
    struct Result {
        int status = -1;
        std::string output;
    };
    Result run(const std::vector<std::string>& command) const;
    // The prefix's folder on the host (its drive C: is drive_c in it).
    const std::string& path() const { return m_path; }

private:
    std::string m_folder;
    std::string m_path;
};

} // namespace program_test
