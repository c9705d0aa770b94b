// The mapping between the client area's device pixels and a widget's logical ones.
#include "form/qt/controls/device_pixels.h"

#include <QPainter>
#include <QWidget>

#include <cmath>

namespace form_qt {
namespace {

// Logical pixels that are whole device pixels apart come out whole despite the division.
constexpr double slack = 1e-9;

// The client area: the ancestor that lies directly in the top-level window.
const QWidget& clientArea(const QWidget& widget)
{
    const QWidget* area = &widget;
    while (area->parentWidget() && !area->parentWidget()->isWindow())
        area = area->parentWidget();
    return *area;
}

QPoint originInClient(const QWidget& widget)
{
    const QWidget& client = clientArea(widget);
    return &widget == &client ? QPoint() : widget.mapTo(&client, QPoint());
}

} // namespace

QRect coveringGeometry(const form::Rect& deviceBox, const QWidget& parent, qreal scale)
{
    const int left = int(std::floor(deviceBox.x / scale + slack));
    const int top = int(std::floor(deviceBox.y / scale + slack));
    const int right = int(std::ceil((deviceBox.x + deviceBox.width) / scale - slack));
    const int bottom = int(std::ceil((deviceBox.y + deviceBox.height) / scale - slack));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).translated(-originInClient(parent));
}

bool coversWholeLogicalPixels(const form::Rect& deviceBox, qreal scale)
{
    const auto whole = [scale](int device) { return std::fabs(device / scale - std::round(device / scale)) < slack; };
    return whole(deviceBox.x) && whole(deviceBox.y) && whole(deviceBox.width) && whole(deviceBox.height);
}

QRect paintInDevicePixels(QPainter& painter, const QWidget& widget, const QRect& dirty)
{
    const qreal scale = widget.devicePixelRatioF();
    const QPoint origin = originInClient(widget);
    // A device pixel u of the client area lies at u / scale - origin in the widget's own units,
    // which Qt then scales back by the same ratio.
    painter.setWorldTransform(QTransform::fromScale(1 / scale, 1 / scale)
                              * QTransform::fromTranslate(-origin.x(), -origin.y()));
    const QRect logical = dirty.translated(origin);
    const int left = int(std::floor(logical.left() * scale + slack));
    const int top = int(std::floor(logical.top() * scale + slack));
    const int right = int(std::ceil((logical.right() + 1) * scale - slack));
    const int bottom = int(std::ceil((logical.bottom() + 1) * scale - slack));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace form_qt
