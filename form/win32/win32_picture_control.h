// A picture control of a Win32 window: its left coordinate kept exactly as set, its place
// repainted by the window it lies in.
#pragma once

#include "form/layout.h"
#include "form/window.h"

namespace form_win32 {

class Win32Window;

class Win32PictureControl final : public form::PictureControl {
public:
    Win32PictureControl(Win32Window& window, const form::ControlLayout& layout)
        : m_window(window), m_layout(layout), m_left(float(layout.left))
    {
    }

    float left() const override { return m_left; }
    // Throws ToolkitError for a value that is not finite or whose column GDI cannot hold.
    void setLeft(float twips) override;

    const form::ControlLayout& layout() const { return m_layout; }

private:
    Win32Window& m_window;
    const form::ControlLayout& m_layout;
    float m_left; // twips
};

} // namespace form_win32
