// A window's widgets built from its layout, and its events routed to the game's handlers.
#include "form/qt/qt_window.h"

#include "form/layout_queries.h"
#include "form/qt/controls/client_area.h"
#include "form/qt/controls/control_factory.h"
#include "form/qt/controls/menu_bar_keyboard.h"
#include "form/qt/controls/picture_control.h"
#include "form/qt/keys/key_gate.h"
#include "form/qt/messages/message_box.h"
#include "form/qt/placement/window_placement.h"
#include "form/qt/qt_text.h"
#include "form/qt/qt_toolkit.h"
#include "form/twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPushButton>

namespace form_qt {

using form::ControlKind;

QtWindow::QtWindow(QtToolkit& toolkit, const form::WindowLayout& layout, std::span<const form::MenuItemLayout> menu)
    : m_toolkit(toolkit), m_layout(layout), m_menu(menu)
{
    form::checkLayout(layout, menu);
    setObjectName(qtText(layout.name));
    setWindowTitle(qtText(layout.title));
    setAccessibleDescription(qtText(layout.accessibleDescription));
    if (!layout.icon.empty())
        setWindowIcon(toolkit.windowIcon(layout.icon, *this));
    setCentralWidget(
        new ClientArea({form::pixelsFromTwips(layout.clientWidth), form::pixelsFromTwips(layout.clientHeight)}, *this,
                       layout.accessibleSummary, this));
    centralWidget()->setFont(toolkit.fonts().defaultWindowFont()); // the controls'; the menu bar keeps the desktop's
    buildControls();
    m_menuBar = buildMenuBar(*this, menu);
    // The client area keeps its size under a menu bar of whatever height the style gives it.
    const QSize client = centralWidget()->sizeHint();
    resize(client.width(), client.height() + (menuWidget() ? menuWidget()->sizeHint().height() : 0));

    winId(); // the platform window, which the key gate and the placement watch
    new KeyGate(*this, toolkit.autoRepeatMark(), toolkit.keyboardLayouts(), [this](const form::VirtualKeyEvent& key) {
        if (m_keyUp)
            form::runHandler(m_toolkit, [&] { m_keyUp(*this, key); });
    });
    new WindowPlacement(*this);
    if (auto* bar = qobject_cast<QMenuBar*>(menuWidget()))
        MenuBarKeyboard::install(*bar);
}

void QtWindow::buildControls()
{
    for (const form::ControlLayout& entry : m_layout.controls) {
        QWidget* parent = centralWidget();
        if (!entry.parent.empty())
            parent = control(entry.parent); // checkLayout found the frame earlier in the table
        // Created later lies over created earlier, so the table's order is the stacking order.
        m_controls.push_back({entry.name, createControl(entry, parent, m_toolkit.pictures(), m_toolkit.fonts())});
    }
    if (const form::ControlLayout* first = form::firstFocus(m_layout))
        m_firstFocus = control(first->name);
}

void QtWindow::onClick(std::string_view pushButton, Handler handler)
{
    form::requireControl(m_layout, pushButton, ControlKind::PushButton);
    auto* button = static_cast<QPushButton*>(control(pushButton));
    connect(button, &QPushButton::clicked, this, [this, handler = std::move(handler)] { run(handler); });
}

void QtWindow::onMenuItem(std::string_view item, Handler handler)
{
    form::requireMenuItem(m_layout, m_menu, item);
    QAction* action = menuItem(item);
    connect(action, &QAction::triggered, this, [this, handler = std::move(handler)] { run(handler); });
}

void QtWindow::run(const Handler& handler)
{
    form::runHandler(m_toolkit, [&] { handler(*this); });
}

PictureControl& QtWindow::picture(std::string_view name)
{
    form::requireControl(m_layout, name, ControlKind::Picture);
    return *static_cast<PictureControl*>(control(name));
}

QWidget* QtWindow::control(std::string_view name) const
{
    for (const NamedControl& entry : m_controls)
        if (entry.name == name)
            return entry.widget;
    return nullptr;
}

void QtWindow::showActive()
{
    show();
    raise();
    activateWindow();
    if (m_firstFocus)
        m_firstFocus->setFocus(Qt::OtherFocusReason);
}

void QtWindow::showMessage(const form::MessageLayout& message)
{
    form_qt::showMessage(message, *this);
}

void QtWindow::announce(std::string_view text)
{
    static_cast<ClientArea*>(centralWidget())->announce(text);
}

void QtWindow::closeEvent(QCloseEvent* event)
{
    if (!m_close) {
        QMainWindow::closeEvent(event);
        return;
    }
    // The window's own close handler decides what closing means; the instance stays.
    event->ignore();
    run(m_close);
}

} // namespace form_qt
