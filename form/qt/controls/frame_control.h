// A frame control: an etched border with its caption set into the top edge, holding other controls.
#pragma once

#include <QGroupBox>

namespace form_qt {

// Qt's group box, drawn with its caption breaking the top border line at the left,
// whatever the style would do (some styles put the caption above the border).
class FrameControl : public QGroupBox {
public:
    FrameControl(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace form_qt
