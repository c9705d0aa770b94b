// The MSI installer under Wine, in a prefix of its own: a quiet install for the user alone, the
// installed game started on a private X server, a later version replacing this one, and an
// uninstall that leaves nothing of the game behind.
#include "game_texts.h"
#include "race_screen.h"
#include "wine_prefix.h"
#include "x_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace program_test {
namespace {

namespace fs = std::filesystem;

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        throw std::runtime_error(std::string(name) + " is not set: the Windows build's CTest sets it");
    return value;
}

std::string contents(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Text as a .lnk file holds its Unicode strings: UTF-16, little end first.
std::string utf16(const std::string& ascii)
{
    std::string wide;
    for (char c : ascii) {
        wide += c;
        wide += '\0';
    }
    return wide;
}

// The product's entry in "Apps & features". Wine keeps every product's entry under HKLM;
// Windows keeps a per-user install's under HKCU.
std::string uninstallKey(const std::string& productCode)
{
    return "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{" + productCode + "}";
}

class Installer : public ::testing::Test {
protected:
    // What the prefix holds under drive_c, as paths from it; links are not followed.
    std::set<std::string> filesOnDriveC() const
    {
        std::set<std::string> paths;
        const fs::path drive = fs::path(m_prefix.path()) / "drive_c";
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(drive))
            paths.insert(fs::relative(entry.path(), drive).string());
        return paths;
    }

    // The user's profile folder on the host: the one folder under C:\users that is not Public.
    fs::path profile() const
    {
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(m_prefix.path()) / "drive_c/users"))
            if (entry.is_directory() && !entry.is_symlink() && entry.path().filename() != "Public")
                return entry.path();
        throw std::runtime_error("the prefix has no user profile");
    }
    std::string windowsProfile() const { return "C:\\users\\" + profile().filename().string(); }
    fs::path installedGame() const { return profile() / "AppData/Local/Programs/Gravlan ZARI/gravlan-zari.exe"; }
    fs::path shortcut() const
    {
        return profile() / "AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Gravlan ZARI.lnk";
    }

    int msiexec(const std::string& action, const std::string& package)
    {
        return m_prefix.run({"wine", "msiexec", action, package, "/qn"}).status;
    }
    // A value of the product's "Apps & features" entry, or nothing if the entry is not there.
    std::optional<std::string> uninstallValue(const std::string& productCode, const std::string& name)
    {
        const WinePrefix::Result query = m_prefix.run({"wine", "reg", "query", uninstallKey(productCode), "/v", name});
        if (query.status != 0)
            return std::nullopt;
        // "    DisplayVersion    REG_SZ    1.00"
        const std::size_t type = query.output.find("REG_SZ");
        if (type == std::string::npos)
            return std::string();
        std::string value = query.output.substr(query.output.find_first_not_of(' ', type + 6));
        return value.substr(0, value.find_first_of("\r\n"));
    }

    WinePrefix m_prefix;
};

TEST_F(Installer, InstallsForTheUserStartsTheRaceAndUninstallsLeavingNothingOfTheGame)
{
    const std::string package = variable("GRAVLAN_WINDOWS_INSTALLER");
    const std::string productCode = variable("GRAVLAN_PRODUCT_CODE");
    const std::set<std::string> before = filesOnDriveC();

    ASSERT_EQ(msiexec("/i", package), 0) << "the quiet install failed";
    SCOPED_TRACE("installed");
    ASSERT_TRUE(fs::exists(installedGame())) << installedGame();
    EXPECT_EQ(contents(installedGame()), contents(variable("GRAVLAN_WINDOWS_GAME"))) << "not the built game";
    // The shortcut starts the installed game, in its folder, with the icon the package carries.
    ASSERT_TRUE(fs::exists(shortcut())) << shortcut();
    const std::string link = contents(shortcut());
    const std::string gameFolder = windowsProfile() + "\\AppData\\Local\\Programs\\Gravlan ZARI";
    EXPECT_NE(link.find(gameFolder + "\\gravlan-zari.exe"), std::string::npos) << "the shortcut's target";
    const std::string iconPath = "\\AppData\\Roaming\\Microsoft\\Installer\\{" + productCode + "}\\GravlanZari.ico";
    EXPECT_NE(link.find(utf16(windowsProfile() + iconPath)), std::string::npos) << "the shortcut's icon";
    EXPECT_TRUE(
        fs::exists(profile().string() + "/AppData/Roaming/Microsoft/Installer/{" + productCode + "}/GravlanZari.ico"));
    EXPECT_EQ(uninstallValue(productCode, "DisplayName"), "Gravlan ZARI");
    EXPECT_EQ(uninstallValue(productCode, "DisplayVersion"), GRAVLAN_VERSION);
    EXPECT_EQ(uninstallValue(productCode, "Publisher"), "Gravlan");

    {
        // The installed game, as the shortcut starts it, shows the race on the screen. The Wine
        // desktop the install started has no display: it ends first.
        ASSERT_EQ(m_prefix.run({"wineserver", "-w"}).status, 0);
        XSession session({.game = {"wine", installedGame().string()}, .gameEnvironment = m_prefix.environment()});
        EXPECT_TRUE(session.viewableWindowTitled(game_texts::raceWindowTitle)) << "no race window";
        EXPECT_TRUE(waitUntil([&] { return raceClientIn(session.grab(session.screen())).has_value(); }))
            << "the race window's client area is not on the screen";
    } // the game ends with its session, before the uninstall

    ASSERT_EQ(msiexec("/x", package), 0) << "the quiet uninstall failed";
    SCOPED_TRACE("uninstalled");
    EXPECT_FALSE(uninstallValue(productCode, "DisplayName")) << "the entry in \"Apps & features\" stays";
    EXPECT_NE(m_prefix.run({"wine", "reg", "query", "HKCU\\Software\\Gravlan"}).status, 0)
        << "the game's key paths stay in the user's registry";
    // Only Windows Installer's own cache folders may stay, empty.
    for (const std::string& path : filesOnDriveC()) {
        if (before.count(path))
            continue;
        const fs::path left = fs::path(m_prefix.path()) / "drive_c" / path;
        EXPECT_TRUE(left.filename() == "Installer" && fs::is_directory(left) && fs::is_empty(left))
            << "left behind: " << path;
        EXPECT_EQ(lowered(path).find("gravlan"), std::string::npos) << "left behind: " << path;
    }
}

TEST_F(Installer, ALaterVersionReplacesThisOneWhichThenRefusesToGoBackOverIt)
{
    const std::string package = variable("GRAVLAN_WINDOWS_INSTALLER");
    const std::string productCode = variable("GRAVLAN_PRODUCT_CODE");
    const std::string laterProductCode = variable("GRAVLAN_LATER_PRODUCT_CODE");
    ASSERT_EQ(msiexec("/i", package), 0);
    ASSERT_EQ(uninstallValue(productCode, "DisplayVersion"), GRAVLAN_VERSION);

    ASSERT_EQ(msiexec("/i", variable("GRAVLAN_LATER_INSTALLER")), 0) << "the later version did not install";
    EXPECT_FALSE(uninstallValue(productCode, "DisplayName")) << "this version stays beside the later one";
    EXPECT_EQ(uninstallValue(laterProductCode, "DisplayVersion"), std::string(GRAVLAN_VERSION) + ".1");
    EXPECT_TRUE(fs::exists(installedGame()));
    EXPECT_TRUE(fs::exists(shortcut()));

    // 1603, the install failed (here on its launch condition against a downgrade), reaches the
    // host as an exit status of 8 bits.
    EXPECT_EQ(msiexec("/i", package), 1603 % 256) << "this version installed over the later one";
    EXPECT_FALSE(uninstallValue(productCode, "DisplayName"));
    EXPECT_TRUE(uninstallValue(laterProductCode, "DisplayName"));
}

} // namespace
} // namespace program_test
