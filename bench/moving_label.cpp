// A label moved by key releases, the plain Qt way.
#include "moving_label.h"

#include <QKeyEvent>

namespace bench {
namespace {

constexpr int step = 3; // pixels; the game's step is 50 twips, 3.33 pixels at 96 dpi

} // namespace

MovingLabel::MovingLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
}

void MovingLabel::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_A && event->key() != Qt::Key_K) {
        QLabel::keyReleaseEvent(event);
        return;
    }
    const int left = x() + step;
    move(left < parentWidget()->width() ? left : 0, y());
}

} // namespace bench
