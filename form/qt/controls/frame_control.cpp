// The frame drawn by hand: the caption breaks the top border line, whatever the style.
#include "form/qt/controls/frame_control.h"

#include <QPainter>

namespace form_qt {
namespace {

constexpr int captionIndent = 8;  // px from the frame's left edge to the caption's gap
constexpr int captionPadding = 2; // px of gap either side of the caption

} // namespace

FrameControl::FrameControl(const QString& caption, int borderTop, QWidget* parent)
    : QGroupBox(caption, parent), m_borderTop(borderTop)
{
    setFocusPolicy(Qt::NoFocus);
}

void FrameControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Where the plan puts it: a frame with no caption opens no font at all.
    const QRect border = rect().adjusted(0, m_borderTop, -1, -1);
    // An etched border: a dark line with a light one just inside it.
    for (const auto& [colour, offset] :
         {std::pair{palette().color(QPalette::Mid), 0}, std::pair{palette().color(QPalette::Light), 1}}) {
        painter.setPen(colour);
        painter.drawRect(border.adjusted(offset, offset, offset - 1, offset - 1));
    }
    if (title().isEmpty())
        return;
    const QFontMetrics metrics(font());
    const int captionWidth = metrics.horizontalAdvance(title());
    const QRect gap(captionIndent - captionPadding, 0, captionWidth + 2 * captionPadding, metrics.height());
    painter.fillRect(gap, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(captionIndent, 0, captionWidth, metrics.height()), Qt::AlignLeft | Qt::AlignTop, title());
}

} // namespace form_qt
