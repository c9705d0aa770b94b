// Moving a picture: the area it leaves and the area it now covers are repainted, back to front.
#include "form/win32/win32_picture_control.h"

#include "form/picture_place.h"
#include "form/win32/dpi_scale.h"
#include "form/win32/win32_window.h"

#include <cmath>
#include <string>

namespace form_win32 {
void Win32PictureControl::setLeft(float twips)
{
    const double column = devicePixelColumn(twips, m_window.dpi());
    const RECT before = m_window.pictureRect(*this);
    if (!form::picturePlaceFits(column, int(before.right - before.left)))
        form::refusePicturePlace(m_layout.name, twips);
    m_window.invalidate(before);
    m_left = twips;
    m_window.invalidate(m_window.pictureRect(*this));
    m_window.accessible().valueChanged(m_layout);
}

} // namespace form_win32
