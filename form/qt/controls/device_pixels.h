// Widgets that draw in the device pixels of their window's plan rather than in Qt's logical ones.
#pragma once

#include "form/geometry.h"

#include <QRect>

class QPainter;
class QWidget;

namespace form_qt {

// The logical rectangle, in the coordinates of `parent`, that a widget needs to cover a box of
// device pixels of the client area at `scale`: a picture at 1.25 may start a fifth of a logical
// pixel into one.
QRect coveringGeometry(const form::Rect& deviceBox, const QWidget& parent, qreal scale);

// Whether that box lies on whole logical pixels, so that a widget covering it covers no more.
bool coversWholeLogicalPixels(const form::Rect& deviceBox, qreal scale);

// Sets `painter`, open on `widget`, to draw in device pixels of the client area: one unit a
// device pixel, (0, 0) the client area's top-left corner. Returns the part of the client area,
// in device pixels, that the logical rectangle `dirty` of the widget covers.
QRect paintInDevicePixels(QPainter& painter, const QWidget& widget, const QRect& dirty);

// Where a plan's box lies, as a Qt rectangle.
inline QRect qtRect(const form::Rect& box)
{
    return {box.x, box.y, box.width, box.height};
}

} // namespace form_qt
