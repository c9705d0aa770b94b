// A picture control of a Win32 window: its left coordinate kept exactly as set, its place
// repainted by the window it lies in.
#pragma once

#include "form/layout.h"
#include "form/window.h"

#include <cstddef>

namespace form_win32 {

class Win32Window;

class Win32PictureControl final : public form::PictureControl {
public:
    // The picture of the window's layout and plan at `index`.
    Win32PictureControl(Win32Window& window, const form::ControlLayout& layout, std::size_t index)
        : m_window(window), m_layout(layout), m_index(index), m_left(float(layout.left))
    {
    }

    float left() const override { return m_left; }
    // Throws ToolkitError for a value that is not finite or whose column GDI cannot hold.
    // Only the area the picture leaves and the area it now covers are repainted.
    void setLeft(float twips) override;

    const form::ControlLayout& layout() const { return m_layout; }
    std::size_t index() const { return m_index; }

private:
    Win32Window& m_window;
    const form::ControlLayout& m_layout;
    std::size_t m_index;
    float m_left; // twips
};

} // namespace form_win32
