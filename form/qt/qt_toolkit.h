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

class QApplication;

namespace form_qt {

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

    // Starts Qt for the program `programName` (the command line is not read), unless an
    // application object exists already (one the caller made is taken as it is); gives it the game's names and
    // the settings the game relies on: ending is the game's own decision, and held keys send
    // only their last release.
    QtToolkit(const char* programName, const form::ApplicationIdentity& identity, Parts parts);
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
    std::unique_ptr<QApplication> m_application; // null where the application was there before
    Pictures m_pictures;
    std::function<void(std::string_view)> m_reportError;
    Fonts m_fonts;
    AutoRepeatMark m_autoRepeatMark = AutoRepeatMark::Trusted;
    KeyboardLayouts m_keyboardLayouts;
};

} // namespace form_qt
