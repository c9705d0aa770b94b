// A frame control: an etched border with its caption set into the top edge, holding other controls.
#pragma once

#include <QGroupBox>

namespace form_qt {

// Qt's group box, drawn with its caption breaking the top border line at the left,
// whatever the style would do (some styles put the caption above the border).
class FrameControl : public QGroupBox {
public:
    // `borderTop` places the border line in logical pixels below the frame's top edge.
    FrameControl(const QString& caption, int borderTop, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_borderTop; // logical pixels
};

} // namespace form_qt
