// The Qt floor's moving content: a label that steps right on every release of A or K.
#pragma once

#include <QLabel>

namespace bench {

// Takes the keyboard focus and moves one step right on each release of the A or the K key,
// as the game's car does, back to the left edge once it has left its parent.
class MovingLabel : public QLabel {
public:
    MovingLabel(const QString& text, QWidget* parent);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
};

} // namespace bench
