// Line controls: the stroke's box, filled in the window's text colour.
#include "form/qt/controls/line_control.h"

#include "form/qt/controls/device_pixels.h"

#include <QPaintEvent>
#include <QPainter>

namespace form_qt {

LineControl::LineControl(const form::ControlPlan& planned, form::DeviceScale scale, QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    replan(planned, scale);
}

void LineControl::replan(const form::ControlPlan& planned, form::DeviceScale scale)
{
    m_plan = planned;
    setGeometry(coveringGeometry(planned.box, *parentWidget(), scale.factor));
    update();
}

void LineControl::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = paintInDevicePixels(painter, *this, event->rect()) & qtRect(m_plan.box);
    // Upright and level strokes fill their box exactly, with no antialiased edge.
    painter.fillRect(area, palette().color(QPalette::WindowText));
}

} // namespace form_qt
