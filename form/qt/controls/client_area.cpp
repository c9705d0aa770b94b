// A window's client area: controls at fixed places; a larger window shows background beyond them.
#include "form/qt/controls/client_area.h"

#include <QAccessible>
#include <QAccessibleValueChangeEvent>

namespace form_qt {

ClientArea::ClientArea(QSize size, form::Window& window, form::AccessibleSummaryOf summaryOf, QWidget* parent)
    : QWidget(parent), m_size(size), m_window(window), m_summary(summaryOf)
{
    // Tab focus only: a click takes nothing, and the area, alone in its chain, keeps it.
    setFocusPolicy(summaryOf ? Qt::TabFocus : Qt::NoFocus);
}

std::string ClientArea::spokenText() const
{
    if (!m_news.empty() || !m_summary)
        return m_news;
    return m_summary(m_window);
}

void ClientArea::announce(std::string_view text)
{
    if (!m_summary || !QAccessible::isActive())
        return;
    m_news = text;
    ++m_newsCount;
    // Qt's bridge to AT-SPI sends a change of name or description without the new text, which
    // a screen reader then cannot say; a change of the focused object's value it reads whole.
    QAccessibleValueChangeEvent change(this, m_newsCount);
    QAccessible::updateAccessibility(&change);
}

void ClientArea::focusInEvent(QFocusEvent* event)
{
    // Coming back to the window, the screen reader reads where the race stands, not old news.
    m_news.clear();
    QWidget::focusInEvent(event);
}

} // namespace form_qt
