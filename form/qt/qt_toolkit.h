// The Qt toolkit: the form interface over Qt Widgets, owning everything Qt keeps for the run.
#pragma once

#include "form/qt/controls/fonts.h"
#include "form/qt/keys/key_translation.h"
#include "form/qt/keys/keyboard_layouts.h"
#include "form/qt/pictures/qt_pictures.h"
#include "form/toolkit.h"
#include "form/window_plan.h"

#include <QIcon>

#include <functional>
#include <memory>
#include <string_view>

namespace form_qt {

class DesktopStart;
class QtWindow;

class QtToolkit final : public form::Toolkit {
public:
    // What a toolkit is made of besides Qt itself: the pictures it shows, how it reads them,
    // and where it tells of an error.
    struct Parts {
        form::PictureTable pictures;
        PictureDecoder decoder = {}; // empty: the compiled pixels read in place
        // Told a runtime error that no handler caught; empty: one line on standard error and a
        // critical message box.
        std::function<void(std::string_view message)> reportError = {};
    };

    // Starts Qt on the desktop with the program's command line, whose Qt options Qt takes out
    // of `argc` and `argv` (both must outlive the toolkit; see DesktopStart), and gives it the
    // game's names and the settings the game relies on: ending is the game's own decision, and
    // held keys send only their last release.
    QtToolkit(int& argc, char** argv, const form::ApplicationIdentity& identity, Parts parts);
    // The same over an application object the caller made and keeps (the tests' own).
    QtToolkit(const form::ApplicationIdentity& identity, Parts parts);
    ~QtToolkit() override;
    QtToolkit(const QtToolkit&) = delete;
    QtToolkit& operator=(const QtToolkit&) = delete;

    std::unique_ptr<form::Window> makeWindow(const form::WindowLayout& layout,
                                             std::span<const form::MenuItemLayout> menu = {}) override;
    void useIconOf(form::Window& window) override;
    int runEventLoop() override;
    void endProgram() override;
    void reportError(std::string_view message) override;

    // What the toolkit's windows share.
    const Pictures& pictures() const { return m_pictures; }
    Fonts& fonts() { return m_fonts; }
    AutoRepeatMark autoRepeatMark() const { return m_autoRepeatMark; }
    KeyboardLayouts& keyboardLayouts() { return m_keyboardLayouts; }
    // The icon of that picture id, with its double-resolution twin where a screen of `scale`
    // shows one. Throws ToolkitError if it cannot be decoded.
    QIcon windowIcon(std::string_view picture, form::DeviceScale scale) const;

    // The Qt window behind a window this toolkit made.
    static QtWindow& qtWindow(form::Window& window);

private:
    void configure(const form::ApplicationIdentity& identity);

    std::unique_ptr<DesktopStart> m_start; // null where the caller made the application
    Pictures m_pictures;
    std::function<void(std::string_view)> m_reportError;
    Fonts m_fonts;
    AutoRepeatMark m_autoRepeatMark = AutoRepeatMark::Trusted;
    KeyboardLayouts m_keyboardLayouts;
};

} // namespace form_qt
