// speech-dispatcher and Orca for a test, and what Orca said read back from the file.
#include "screen_reader.h"

#include <filesystem>
#include <fstream>

namespace program_test {
namespace {

constexpr const char* speechDispatcher = "/usr/bin/speech-dispatcher";
constexpr const char* genericModule = "/usr/lib/speech-dispatcher-modules/sd_generic";
constexpr const char* orcaPackage = "/usr/lib/python3/dist-packages/orca/orca.py";
constexpr const char* python = "/usr/bin/python3"; // Debian's, which holds Orca and pyatspi
constexpr const char* russian = "ru_RU.UTF-8";

// The speech server's own settings: one output, for Russian, that appends each utterance to a
// file. Its Cyrillic survives the generic output only in a UTF-8 locale of its language.
constexpr const char* speechSettings = "AddModule \"said\" \"sd_generic\" \"said.conf\"\n"
                                       "DefaultModule said\n"
                                       "DefaultLanguage \"ru\"\n"
                                       "AudioOutputMethod \"libao\"\n";
constexpr const char* outputSettings = "GenericExecuteSynth \"printf '%s\\\\n' \\'$DATA\\' >> @SAID@\"\n"
                                       "GenericLanguage \"ru\" \"ru\" \"utf-8\"\n"
                                       "AddVoice \"ru\" \"male1\" \"ru\"\n";

// Orca as a player of a fast game sets it: no echo of the letters, the space bar and the
// other keys typed, which would say every tap. Function keys it still names, so that a test
// knows, by a key that Orca alone speaks, when Orca has caught up with every key before it.
// Everything else is Orca's own default.
constexpr const char* orcaSettings = R"({"general": {"enableKeyEcho": true, "enableAlphabeticKeys": false,
  "enableNumericKeys": false, "enablePunctuationKeys": false, "enableSpace": false, "enableModifierKeys": false,
  "enableNavigationKeys": false, "enableActionKeys": false, "enableDiacriticalKeys": false,
  "enableFunctionKeys": true},
 "profiles": {"default": {"profile": ["Default", "default"]}}, "pronunciations": {}, "keybindings": {}})";

// What Orca says first, once it runs, in Russian.
constexpr const char* orcaStarted = "Чтение с экрана включено";

const std::vector<std::string> foreignVariables{"AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY", "LANGUAGE", "LC_ALL",
                                                "SPEECHD_ADDRESS",    "XDG_RUNTIME_DIR"};

void writeFile(const std::string& path, std::string text, const std::string& said = {})
{
    if (const std::size_t at = text.find("@SAID@"); at != std::string::npos)
        text.replace(at, 6, said);
    std::ofstream(path) << text;
}

} // namespace

std::string transcript(const std::vector<std::string>& said)
{
    std::string text;
    for (const std::string& line : said)
        text += "  \"" + line + "\"\n";
    return text;
}

ScreenReader::ScreenReader(const AtSpiBus& bus, const std::string& display)
{
    for (const char* piece : {speechDispatcher, genericModule, orcaPackage, python})
        if (!std::filesystem::exists(piece))
            throw ScreenReaderUnavailable(std::string(piece) + " is not installed");
    const std::string locales = GRAVLAN_TEST_LOCALES;
    if (!std::filesystem::exists(locales + "/" + russian + "/LC_CTYPE"))
        throw ScreenReaderUnavailable("the build made no " + std::string(russian) + " locale in " + locales
                                      + " (localedef of Debian's locales)");

    const std::string& folder = m_folder.path();
    for (const char* sub : {"/speech", "/speech/modules", "/orca", "/logs", "/home"})
        std::filesystem::create_directory(folder + sub);
    const std::string saidFile = folder + "/said";
    writeFile(folder + "/speech/speechd.conf", speechSettings);
    writeFile(folder + "/speech/modules/said.conf", outputSettings, saidFile);
    writeFile(folder + "/orca/user-settings.conf", orcaSettings);
    std::ofstream{saidFile};

    const std::string socket = folder + "/speech.sock";
    const std::vector<std::string> language{"LOCPATH=" + locales,
                                            "LANG=" + std::string(russian),
                                            "LC_ALL=" + std::string(russian),
                                            "HOME=" + folder + "/home",
                                            "XDG_CONFIG_HOME=" + folder + "/home",
                                            "XDG_DATA_HOME=" + folder + "/home",
                                            "XDG_CACHE_HOME=" + folder + "/home"};
    std::vector<std::string> speechEnvironment = language;
    m_speech = std::make_unique<ChildProcess>(
        std::vector<std::string>{speechDispatcher, "--run-single", "--timeout", "0", "--config-dir", folder + "/speech",
                                 "--socket-path", socket, "--pid-file", folder + "/speech.pid", "--log-dir",
                                 folder + "/logs"},
        ChildProcess::Options{.environment = speechEnvironment, .unsetEnvironment = foreignVariables, .quiet = true});
    if (!waitUntil([&] { return std::filesystem::exists(socket); }))
        throw ScreenReaderUnavailable("speech-dispatcher never opened its socket");

    std::vector<std::string> orcaEnvironment = language;
    orcaEnvironment.insert(orcaEnvironment.end(),
                           {bus.sessionBusVariable(), "DISPLAY=" + display, "SPEECHD_ADDRESS=unix_socket:" + socket,
                            "XDG_RUNTIME_DIR=" + bus.folder(), "GSETTINGS_BACKEND=memory"});
    m_orca = std::make_unique<ChildProcess>(std::vector<std::string>{python, GRAVLAN_ORCA_LAUNCHER, folder + "/orca"},
                                            ChildProcess::Options{.environment = orcaEnvironment,
                                                                  .unsetEnvironment = foreignVariables,
                                                                  .outputFile = folder + "/logs/orca.out",
                                                                  .errorFile = folder + "/logs/orca.err"});
    if (!waitUntilSaid(orcaStarted))
        throw ScreenReaderUnavailable("Orca never said it runs; it said:\n" + transcript(said()));
}

ScreenReader::~ScreenReader()
{
    m_orca.reset();
    m_speech.reset();
}

std::vector<std::string> ScreenReader::said() const
{
    std::vector<std::string> lines = linesOf(m_folder.path() + "/said");
    for (std::string& line : lines) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '.'))
            line.pop_back();
    }
    return lines;
}

bool ScreenReader::waitUntilSaid(std::string_view text, std::size_t from) const
{
    return waitUntil([&] {
        const std::vector<std::string> lines = said();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i] == text)
                return true;
        return false;
    });
}

} // namespace program_test
