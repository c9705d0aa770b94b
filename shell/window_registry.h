// The window registry: one slot per window, each instance made on first reference and
// kept until the program ends, so every handler reaches the same single window.
#pragma once

#include "form/window.h"

#include <functional>
#include <memory>

namespace shell {

class WindowRegistry final {
public:
    // Builds a window, not yet shown, with its handlers wired to this registry.
    using WindowBuilder = std::function<std::unique_ptr<form::Window>(WindowRegistry& registry)>;

    WindowRegistry(WindowBuilder buildRaceWindow, WindowBuilder buildRulesWindow);
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    // The race window Form1 and the rules window Form2, created on first reference.
    form::Window& raceWindow();
    form::Window& rulesWindow();

    // Whether a window's instance has been created yet.
    bool hasRaceWindow() const { return m_raceWindow != nullptr; }
    bool hasRulesWindow() const { return m_rulesWindow != nullptr; }

private:
    form::Window& windowIn(std::unique_ptr<form::Window>& slot, const WindowBuilder& build);

    WindowBuilder m_buildRaceWindow;
    WindowBuilder m_buildRulesWindow;
    std::unique_ptr<form::Window> m_raceWindow;
    std::unique_ptr<form::Window> m_rulesWindow;
};

} // namespace shell
