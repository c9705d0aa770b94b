// Line controls: a stroke of odd width is centred on its line (3 px at x covers x-1 to x+1).
#include "form/qt/controls/line_control.h"

#include <QPainter>

#include <cstdlib>

namespace form_qt {
namespace {

bool isUpright(QPoint first, QPoint second)
{
    return first.x() == second.x();
}
bool isLevel(QPoint first, QPoint second)
{
    return first.y() == second.y();
}

// The pixels the stroke covers. The far end of a line is not drawn, as in any raster line.
QRect strokeBox(QPoint first, QPoint second, int strokeWidth)
{
    const int before = strokeWidth / 2; // part of the stroke left of, or above, the line
    if (isUpright(first, second))
        return {first.x() - before, std::min(first.y(), second.y()), strokeWidth, std::abs(second.y() - first.y())};
    if (isLevel(first, second))
        return {std::min(first.x(), second.x()), first.y() - before, std::abs(second.x() - first.x()), strokeWidth};
    return QRect(first, second).normalized().adjusted(-strokeWidth, -strokeWidth, strokeWidth, strokeWidth);
}

} // namespace

LineControl::LineControl(QPoint first, QPoint second, int strokeWidth, QWidget* parent)
    : QWidget(parent), m_strokeWidth(strokeWidth)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    const QRect box = strokeBox(first, second, strokeWidth);
    setGeometry(box);
    m_first = first - box.topLeft();
    m_second = second - box.topLeft();
}

void LineControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor colour = palette().color(QPalette::WindowText);
    if (isUpright(m_first, m_second) || isLevel(m_first, m_second)) {
        // Upright and level strokes fill their box exactly, with no antialiased edge.
        painter.fillRect(rect(), colour);
        return;
    }
    painter.setPen(QPen(colour, m_strokeWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(m_first, m_second);
}

} // namespace form_qt
