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

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QWindow>

namespace form_qt {

using form::ControlKind;

QtWindow::QtWindow(QtToolkit& toolkit, const form::WindowLayout& layout, std::span<const form::MenuItemLayout> menu)
    : m_toolkit(toolkit), m_layout(layout), m_menu(menu),
      m_logicalPlan((form::checkLayout(layout, menu), form::planWindow(layout, toolkit.pictures().table(), {}))),
      m_plan(form::planWindow(layout, toolkit.pictures().table(), {devicePixelRatioF()}))
{
    setObjectName(qtText(layout.name));
    setWindowTitle(qtText(layout.title));
    setAccessibleDescription(qtText(layout.accessibleDescription));
    if (!layout.icon.empty())
        setWindowIcon(toolkit.windowIcon(layout.icon, m_plan.scale));
    setCentralWidget(
        new ClientArea({m_logicalPlan.client.width, m_logicalPlan.client.height}, *this, layout.accessibleSummary, this));
    // The controls' font; the menu bar keeps the desktop's.
    centralWidget()->setFont(toolkit.fonts().defaultWindowFont(m_plan.windowFontPixels, m_plan.scale.factor));
    buildControls();
    m_menuBar = buildMenuBar(*this, menu);
    fitToClientArea();

    winId(); // the platform window, which the key gate and the placement watch
    new KeyGate(*this, toolkit.autoRepeatMark(), toolkit.keyboardLayouts(), [this](const form::VirtualKeyEvent& key) {
        if (m_keyUp)
            form::runHandler(m_toolkit, [&] { m_keyUp(*this, key); });
    });
    new WindowPlacement(*this);
    if (auto* bar = qobject_cast<QMenuBar*>(menuWidget()))
        MenuBarKeyboard::install(*bar);
    connect(windowHandle(), &QWindow::screenChanged, this, [this] { followScreenScale(); });
}

void QtWindow::buildControls()
{
    for (std::size_t index = 0; index < m_layout.controls.size(); ++index) {
        const form::ControlLayout& entry = m_layout.controls[index];
        QWidget* parent = centralWidget();
        if (!entry.parent.empty())
            parent = control(entry.parent); // checkLayout found the frame earlier in the table
        // Created later lies over created earlier, so the table's order is the stacking order.
        m_controls.push_back(
            {entry.name, createControl(m_logicalPlan.controls[index], m_plan.controls[index], m_plan.scale, parent,
                                       m_toolkit.pictures(), m_toolkit.fonts())});
    }
    if (const form::ControlLayout* first = form::firstFocus(m_layout))
        m_firstFocus = control(first->name);
}

void QtWindow::followScreenScale()
{
    const form::DeviceScale scale{devicePixelRatioF()};
    if (scale == m_plan.scale)
        return;
    form::runHandler(m_toolkit, [&] {
        m_plan = form::planWindow(m_layout, m_toolkit.pictures().table(), scale);
        if (!m_layout.icon.empty())
            setWindowIcon(m_toolkit.windowIcon(m_layout.icon, scale));
        centralWidget()->setFont(m_toolkit.fonts().defaultWindowFont(m_plan.windowFontPixels, scale.factor));
        for (std::size_t index = 0; index < m_controls.size(); ++index)
            replanControl(*m_controls[index].widget, m_plan.controls[index], scale, m_toolkit.pictures(),
                          m_toolkit.fonts());
        fitToClientArea();
    });
}

void QtWindow::fitToClientArea()
{
    // The client area keeps its size under a menu bar of whatever height the style gives it.
    const int bar = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    resize(m_logicalPlan.client.width, m_logicalPlan.client.height + bar);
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
