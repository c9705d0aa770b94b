// Enter and the keypad's Enter on a focused push button.
#include "form/qt/controls/enter_presses_button.h"

#include <QKeyEvent>
#include <QPushButton>

namespace form_qt {

void EnterPressesButton::install(QPushButton& button)
{
    new EnterPressesButton(button);
}

EnterPressesButton::EnterPressesButton(QPushButton& button) : QObject(&button), m_button(button)
{
    button.installEventFilter(this);
}

bool EnterPressesButton::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key->isAutoRepeat())
        return false;
    m_button.click();
    return true;
}

} // namespace form_qt
