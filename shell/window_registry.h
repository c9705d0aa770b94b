// The window registry: one slot per window, each instance made on first reference and
// kept until the program ends, so every handler reaches the same single window.
#pragma once

#include "form/form_window.h"

#include <memory>

namespace shell {

class WindowRegistry {
public:
    // The registry of the running program; there is one at a time.
    WindowRegistry();
    ~WindowRegistry();
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    static WindowRegistry& current();

    // The race window and the rules window, created, not yet shown, on first reference.
    form::FormWindow& Form1();
    form::FormWindow& Form2();

    // Whether a window's instance has been created yet.
    bool holdsForm1() const { return m_form1 != nullptr; }
    bool holdsForm2() const { return m_form2 != nullptr; }

private:
    std::unique_ptr<form::FormWindow> m_form1;
    std::unique_ptr<form::FormWindow> m_form2;
};

// Shorthands for the windows of the current registry.
inline form::FormWindow& Form1() { return WindowRegistry::current().Form1(); }
inline form::FormWindow& Form2() { return WindowRegistry::current().Form2(); }

} // namespace shell
