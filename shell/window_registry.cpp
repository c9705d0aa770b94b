// The window registry.
#include "shell/window_registry.h"

#include "race/race_window.h"
#include "rules/rules_window.h"

#include <cassert>

namespace shell {
namespace {

WindowRegistry* currentRegistry = nullptr;

} // namespace

WindowRegistry::WindowRegistry()
{
    assert(!currentRegistry && "one window registry at a time");
    currentRegistry = this;
}

WindowRegistry::~WindowRegistry()
{
    currentRegistry = nullptr;
}

WindowRegistry& WindowRegistry::current()
{
    assert(currentRegistry);
    return *currentRegistry;
}

form::FormWindow& WindowRegistry::Form1()
{
    // A window that cannot be built throws before its slot is filled: the slot never
    // holds a half-built window.
    if (!m_form1)
        m_form1 = std::make_unique<form::FormWindow>(race::raceWindowLayout());
    return *m_form1;
}

form::FormWindow& WindowRegistry::Form2()
{
    if (!m_form2)
        m_form2 = std::make_unique<form::FormWindow>(rules::rulesWindowLayout());
    return *m_form2;
}

} // namespace shell
