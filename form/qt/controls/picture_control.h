// A picture control: a picture at its natural size whose left coordinate is a float of twips,
// drawn pixel for pixel where its window's plan puts it on the screen.
#pragma once

#include "form/accessible_value.h"
#include "form/window.h"
#include "form/window_plan.h"

#include <QImage>
#include <QWidget>

#include <array>

namespace form_qt {

class PictureControl final : public QWidget, public form::PictureControl {
public:
    // `planned` is the control in its window's plan at `scale`, and `drawn` its picture as that
    // plan draws it (Pictures::drawn). `valueOf` tells assistive technology what the picture's
    // place stands for; nullptr if nothing.
    PictureControl(const form::ControlPlan& planned, const QImage& drawn, form::DeviceScale scale,
                   form::AccessibleValueOf valueOf, QWidget* parent);

    float left() const override { return m_left; }
    void setLeft(float twips) override;
    form::AccessibleValueOf accessibleValue() const { return m_accessibleValue; }

    // The same picture for a screen of another scale, where it now stands.
    void replan(const form::ControlPlan& planned, const QImage& drawn, form::DeviceScale scale);
    // Where the picture is drawn now, in device pixels of the client area.
    form::Rect deviceBox() const { return m_plan.pictureBox(m_left, m_scale); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    form::ControlPlan m_plan;
    form::DeviceScale m_scale;
    QImage m_drawn; // device pixels, as paintedImage gives it
    // An indexed picture's colours, premultiplied once for the widening of its bytes as it is
    // drawn; unused for a 32-bit picture.
    std::array<QRgb, 256> m_colours{};
    float m_left; // twips
    form::AccessibleValueOf m_accessibleValue;
};

} // namespace form_qt
