// A line control: a solid stroke between two points, drawn over what lies under it.
#pragma once

#include <QPoint>
#include <QWidget>

namespace form_qt {

class LineControl : public QWidget {
public:
    // Ends in pixels of the parent; `strokeWidth` in pixels, centred on the line.
    LineControl(QPoint first, QPoint second, int strokeWidth, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint m_first, m_second; // in the widget's own coordinates
    int m_strokeWidth;        // pixels
};

} // namespace form_qt
