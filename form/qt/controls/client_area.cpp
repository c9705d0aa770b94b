// A window's client area: controls at fixed places; a larger window shows background beyond them.
#include "form/qt/controls/client_area.h"

#include <QAccessible>
#include <QAccessibleValueChangeEvent>

namespace form_qt {

ClientArea::ClientArea(QSize size, form::Window& window, form::AccessibleSummaryOf summaryOf, QWidget* parent)
    : QWidget(parent), m_size(size), m_window(window), m_speech(summaryOf)
{
    // Tab focus only: a click takes nothing, and the area, alone in its chain, keeps it.
    setFocusPolicy(summaryOf ? Qt::TabFocus : Qt::NoFocus);
}

void ClientArea::announce(std::string_view text)
{
    if (!hasSummary() || !QAccessible::isActive())
        return;
    m_speech.announce(text);
    // Qt's bridge to AT-SPI sends a change of name or description without the new text, which
    // a screen reader then cannot say; a change of the focused object's value it reads whole.
    QAccessibleValueChangeEvent change(this, newsCount());
    QAccessible::updateAccessibility(&change);
}

void ClientArea::focusInEvent(QFocusEvent* event)
{
    m_speech.focusTaken();
    QWidget::focusInEvent(event);
}

} // namespace form_qt
