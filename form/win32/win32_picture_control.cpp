// Moving a picture: the area it leaves and the area it now covers are repainted, back to front.
#include "form/win32/win32_picture_control.h"

#include "form/toolkit_error.h"
#include "form/win32/dpi_scale.h"
#include "form/win32/win32_window.h"

#include <cmath>
#include <string>

namespace form_win32 {
namespace {

// Device pixels: GDI keeps coordinates in 32 bits, but its arithmetic inside a device context
// holds 27; stay well inside, as far as the Qt build does.
constexpr double largestPixelColumn = 16777215;

} // namespace

void Win32PictureControl::setLeft(float twips)
{
    const double column = devicePixelColumn(twips, m_window.dpi());
    const RECT before = m_window.pictureRect(*this);
    if (!std::isfinite(column) || std::fabs(column) + (before.right - before.left) > largestPixelColumn)
        throw form::ToolkitError("недопустимое положение картинки " + std::string(m_layout.name) + ": "
                                 + std::to_string(twips));
    m_window.invalidate(before);
    m_left = twips;
    m_window.invalidate(m_window.pictureRect(*this));
}

} // namespace form_win32
