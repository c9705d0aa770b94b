// The window registry: one slot per window, each instance made on first reference and
// kept until the program ends, so every handler reaches the same single window.
#pragma once

#include "form/form_window.h"
#include "rules/rules_window.h"

#include <functional>
#include <memory>

namespace shell {

class WindowRegistry final : public rules::GameWindows {
public:
    // Builds a window, not yet shown, with its handlers wired to this registry.
    using WindowBuilder = std::function<std::unique_ptr<form::FormWindow>(WindowRegistry& registry)>;

    WindowRegistry(WindowBuilder buildRaceWindow, WindowBuilder buildRulesWindow);
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    // The race window Form1 and the rules window Form2, created on first reference.
    form::FormWindow& raceWindow() override;
    form::FormWindow& rulesWindow() override;

    // Whether a window's instance has been created yet.
    bool hasRaceWindow() const { return m_raceWindow != nullptr; }
    bool hasRulesWindow() const { return m_rulesWindow != nullptr; }

private:
    form::FormWindow& windowIn(std::unique_ptr<form::FormWindow>& slot, const WindowBuilder& build);

    WindowBuilder m_buildRaceWindow;
    WindowBuilder m_buildRulesWindow;
    std::unique_ptr<form::FormWindow> m_raceWindow;
    std::unique_ptr<form::FormWindow> m_rulesWindow;
};

} // namespace shell
