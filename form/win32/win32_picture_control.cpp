// Moving a picture: the area it leaves and the area it now covers are repainted, back to front.
#include "form/win32/win32_picture_control.h"

#include "form/picture_place.h"
#include "form/win32/win32_window.h"

namespace form_win32 {

void Win32PictureControl::setLeft(float twips)
{
    const form::WindowPlan& plan = m_window.plan();
    const form::ControlPlan& planned = plan.controls[m_index];
    if (!form::picturePlaceFits(form::pictureColumn(twips, plan.scale), planned.box.width))
        form::refusePicturePlace(m_layout.name, twips);
    const form::Rect before = planned.pictureBox(m_left, plan.scale);
    m_left = twips;
    const form::Rect after = planned.pictureBox(m_left, plan.scale);
    m_window.accessible().valueChanged(m_layout); // its steps changed, if not its pixel column
    if (after == before)
        return;
    m_window.invalidate(before);
    m_window.invalidate(after);
}

} // namespace form_win32
