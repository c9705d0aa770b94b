// A picture control: a picture at its natural size whose left coordinate is a float of twips,
// drawn from its double-resolution twin on screens of device pixel ratio 2.
#pragma once

#include "form/accessible_value.h"
#include "form/window.h"

#include <QImage>
#include <QWidget>

#include <array>

namespace form_qt {

class PictureControl final : public QWidget, public form::PictureControl {
public:
    // `leftTwips` and `topTwips` place the picture's top-left pixel in its parent. The control
    // takes the size of `picture`; `doublePicture`, twice as large each way or null, is drawn
    // over the same logical pixels where the screen has the pixels for it. `valueOf`
    // tells assistive technology what the picture's place stands for; nullptr if nothing.
    PictureControl(const QImage& picture, const QImage& doublePicture, float leftTwips, int topTwips,
                   form::AccessibleValueOf valueOf, QWidget* parent);

    float left() const override { return m_left; }
    void setLeft(float twips) override;
    form::AccessibleValueOf accessibleValue() const { return m_accessibleValue; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;       // as paintedImage gives it
    QImage m_doublePicture; // null if there is none
    // An indexed picture's colours, premultiplied once for the widening of its bytes as it is
    // drawn; unused for a 32-bit picture.
    std::array<QRgb, 256> m_colours{};
    std::array<QRgb, 256> m_doubleColours{};
    float m_left;            // twips
    form::AccessibleValueOf m_accessibleValue;
};

} // namespace form_qt
