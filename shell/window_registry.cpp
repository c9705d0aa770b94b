// The registry's two slots, each filled by its builder on the first reference.
#include "shell/window_registry.h"

#include <utility>

namespace shell {

WindowRegistry::WindowRegistry(WindowBuilder buildRaceWindow, WindowBuilder buildRulesWindow)
    : m_buildRaceWindow(std::move(buildRaceWindow)), m_buildRulesWindow(std::move(buildRulesWindow))
{
}

form::Window& WindowRegistry::raceWindow()
{
    return windowIn(m_raceWindow, m_buildRaceWindow);
}

form::Window& WindowRegistry::rulesWindow()
{
    return windowIn(m_rulesWindow, m_buildRulesWindow);
}

form::Window& WindowRegistry::windowIn(std::unique_ptr<form::Window>& slot, const WindowBuilder& build)
{
    // A window that cannot be built throws before its slot is filled: the slot never
    // holds a half-built window.
    if (!slot)
        slot = build(*this);
    return *slot;
}

} // namespace shell
