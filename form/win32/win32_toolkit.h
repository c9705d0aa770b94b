// The Win32 toolkit: the form interface over the system's own windows, owning what they share.
#pragma once

#include "form/toolkit.h"
#include "form/win32/accessibility_libraries.h"
#include "form/win32/common_controls.h"
#include "form/win32/picture_bitmaps.h"
#include "form/win32/win32_fonts.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace form_win32 {

class Win32Window;

class Win32Toolkit final : public form::Toolkit {
public:
    static constexpr const wchar_t* windowClass = L"GravlanZariWindow";

    struct Parts {
        form::PictureTable pictures;
        // Told a runtime error that no handler caught; empty: the debugger output, standard
        // error where there is one, and an error box.
        std::function<void(std::string_view message)> reportError = {};
    };

    // Makes the process aware of each monitor's DPI (the manifest says so too; a test program
    // has none). The game's window class is registered with the first window.
    Win32Toolkit(const form::ApplicationIdentity& identity, Parts parts);
    ~Win32Toolkit() override;
    Win32Toolkit(const Win32Toolkit&) = delete;
    Win32Toolkit& operator=(const Win32Toolkit&) = delete;

    std::unique_ptr<form::Window> makeWindow(const form::WindowLayout& layout,
                                             std::span<const form::MenuItemLayout> menu = {}) override;
    void useIconOf(form::Window& window) override;
    int runEventLoop() override;
    void endProgram() override;
    void reportError(std::string_view message) override;

    // Takes every message waiting and handles it as the event loop does, then returns: for
    // tests that play between their own steps.
    void processPendingMessages();

    form::PictureTable pictureTable() const { return m_pictureTable; }
    PictureBitmaps& pictures() { return m_pictures; }
    Win32Fonts& fonts() { return m_fonts; }
    CommonControls& commonControls() { return m_commonControls; }
    AccessibilityLibraries& accessibility() { return m_accessibility; }
    // The icon of windows whose layout names none: the picture id of the window useIconOf named.
    std::string_view applicationIcon() const { return m_applicationIcon; }
    // Registers the game's window class the first time; throws ToolkitError if it cannot.
    void registerWindowClass();

    // The Win32 window behind a window this toolkit made.
    static Win32Window& win32Window(form::Window& window);

    // Every window of the toolkit announces itself while it lives.
    void adopt(Win32Window& window) { m_windows.push_back(&window); }
    void release(Win32Window& window);

private:
    void dispatch(MSG& message);

    form::PictureTable m_pictureTable;
    PictureBitmaps m_pictures;
    Win32Fonts m_fonts;
    CommonControls m_commonControls;
    AccessibilityLibraries m_accessibility;
    std::function<void(std::string_view)> m_reportError;
    std::string_view m_applicationIcon;
    bool m_classRegistered = false;
    std::vector<Win32Window*> m_windows;
};

} // namespace form_win32
