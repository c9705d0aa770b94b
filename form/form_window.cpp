// The one factory that turns a window layout into Qt widgets, and the window's event routing.
#include "form/form_window.h"

#include "form/enter_presses_button.h"
#include "form/fonts.h"
#include "form/frame_control.h"
#include "form/key_translation.h"
#include "form/line_control.h"
#include "form/menu_bar_keyboard.h"
#include "form/menu_bar_title_style.h"
#include "form/runtime_error.h"
#include "form/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QWindow>

#include <string>

namespace form {
namespace {

QString qtText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The client area: controls lie at fixed places; a larger window shows background beyond them.
class ClientArea : public QWidget {
public:
    ClientArea(QSize size, QWidget* parent) : QWidget(parent), m_size(size) {}
    QSize sizeHint() const override { return m_size; }

private:
    QSize m_size;
};

QRect pixelGeometry(const ControlLayout& control)
{
    return {pixelsFromTwips(control.left), pixelsFromTwips(control.top), pixelsFromTwips(control.width),
            pixelsFromTwips(control.height)};
}

void applyTextLook(QWidget* widget, const ControlLayout& control)
{
    if (control.font)
        widget->setFont(qtFont(*control.font));
    if (control.textColour) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText,
                         QColor(control.textColour->red(), control.textColour->green(), control.textColour->blue()));
        widget->setPalette(palette);
    }
}

QWidget* createControl(const ControlLayout& control, QWidget* parent)
{
    switch (control.kind) {
    case ControlKind::Picture:
        return new PictureControl(decodePicture(control.picture), decodeDoublePicture(control.picture, *parent),
                                  float(control.left), control.top, parent);
    case ControlKind::Line:
        return new LineControl({pixelsFromTwips(control.x1), pixelsFromTwips(control.y1)},
                               {pixelsFromTwips(control.x2), pixelsFromTwips(control.y2)}, control.lineWidth, parent);
    case ControlKind::Label: {
        auto* label = new QLabel(qtText(control.text), parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        label->setFocusPolicy(Qt::NoFocus);
        label->setGeometry(pixelGeometry(control));
        return label;
    }
    case ControlKind::Frame: {
        auto* frame = new FrameControl(qtText(control.text), parent);
        frame->setGeometry(pixelGeometry(control));
        return frame;
    }
    case ControlKind::PushButton: {
        auto* button = new QPushButton(qtText(control.text), parent);
        button->setAutoDefault(false);
        button->setDefault(false);
        EnterPressesButton::install(*button);
        button->setGeometry(pixelGeometry(control));
        return button;
    }
    }
    return nullptr;
}

} // namespace

FormWindow::FormWindow(const WindowLayout& layout, std::span<const MenuItemLayout> menu) : m_layout(layout)
{
    setObjectName(qtText(layout.name));
    setWindowTitle(qtText(layout.title));
    if (!layout.icon.empty()) {
        QIcon icon(QPixmap::fromImage(decodePicture(layout.icon)));
        // Only where the screen has the pixels for it: elsewhere the title bar keeps the one image.
        if (const QImage larger = decodeDoublePicture(layout.icon, *this); !larger.isNull()) {
            QPixmap pixmap = QPixmap::fromImage(larger);
            pixmap.setDevicePixelRatio(1); // a 96 px image of its own, not the 48 px one at ratio 2
            icon.addPixmap(pixmap);
        }
        setWindowIcon(icon);
    }
    setCentralWidget(new ClientArea({pixelsFromTwips(layout.clientWidth), pixelsFromTwips(layout.clientHeight)}, this));
    centralWidget()->setFont(defaultWindowFont()); // the controls' font; the menu bar keeps the desktop's
    buildControls();
    buildMenuBar(menu);
    // The client area keeps its size under a menu bar of whatever height the style gives it.
    const QSize client = centralWidget()->sizeHint();
    resize(client.width(), client.height() + (menuWidget() ? menuWidget()->sizeHint().height() : 0));

    // Key releases are taken at the window, before any child: after a tap of Alt the menu
    // bar holds the focus, and a release must still reach the game.
    winId();
    windowHandle()->installEventFilter(this);
    if (auto* bar = qobject_cast<QMenuBar*>(menuWidget()))
        MenuBarKeyboard::install(*bar);
}

void FormWindow::buildControls()
{
    int firstFocusIndex = 0;
    for (const ControlLayout& entry : m_layout.controls) {
        QWidget* parent = centralWidget();
        if (!entry.parent.empty()) {
            const NamedControl* frame = find(entry.parent);
            if (!frame || frame->kind != ControlKind::Frame)
                throw RuntimeError("элемент " + std::string(entry.name) + " окна " + std::string(m_layout.name)
                                   + " лежит в неизвестной рамке " + std::string(entry.parent));
            parent = frame->widget;
        }
        // Created later lies over created earlier, so the table's order is the stacking order.
        QWidget* widget = createControl(entry, parent);
        widget->setObjectName(qtText(entry.name));
        applyTextLook(widget, entry);
        m_controls.push_back({entry.name, entry.kind, widget});
        if (widget->focusPolicy() != Qt::NoFocus && (!m_firstFocus || entry.tabIndex < firstFocusIndex)) {
            m_firstFocus = widget;
            firstFocusIndex = entry.tabIndex;
        }
    }
}

void FormWindow::buildMenuBar(std::span<const MenuItemLayout> menu)
{
    if (menu.empty())
        return;
    MenuBarTitleStyle::install(); // before the bar builds its extension button
    auto* bar = new QMenuBar(this);
    bar->setNativeMenuBar(false); // inside the window, above the client area, on every platform
    bar->setObjectName(QStringLiteral("menuBar"));
    std::vector<std::pair<std::string_view, QMenu*>> dropDowns;
    auto hasItems = [menu](std::string_view name) {
        for (const MenuItemLayout& item : menu)
            if (item.parent == name)
                return true;
        return false;
    };
    auto dropDownOf = [&](const MenuItemLayout& item) {
        for (const auto& [name, dropDown] : dropDowns)
            if (name == item.parent)
                return dropDown;
        throw RuntimeError("пункт меню " + std::string(item.name) + " окна " + std::string(m_layout.name)
                           + " лежит в неизвестном меню " + std::string(item.parent));
    };
    for (const MenuItemLayout& item : menu) {
        QAction* action = nullptr;
        if (item.parent.empty() && hasItems(item.name)) {
            QMenu* dropDown = bar->addMenu(qtText(item.caption));
            dropDown->setObjectName(qtText(item.name) + QStringLiteral("Menu"));
            dropDowns.emplace_back(item.name, dropDown);
            action = dropDown->menuAction();
        } else if (item.parent.empty()) {
            action = bar->addAction(qtText(item.caption));
        } else {
            action = dropDownOf(item)->addAction(qtText(item.caption));
        }
        action->setObjectName(qtText(item.name));
        m_menuItems.emplace_back(item.name, action);
    }
    setMenuBar(bar);
}

void FormWindow::onClick(std::string_view control, Handler handler)
{
    const NamedControl* found = find(control);
    auto* button = found && found->kind == ControlKind::PushButton ? static_cast<QPushButton*>(found->widget) : nullptr;
    if (!button)
        throw RuntimeError("нет кнопки " + std::string(control) + " в окне " + std::string(m_layout.name));
    connect(button, &QPushButton::clicked, this,
            [this, handler = std::move(handler)] { runHandler([&] { handler(*this); }); });
}

void FormWindow::onMenuItem(std::string_view item, Handler handler)
{
    QAction* action = menuItem(item);
    if (!action)
        throw RuntimeError("нет пункта меню " + std::string(item) + " в окне " + std::string(m_layout.name));
    connect(action, &QAction::triggered, this,
            [this, handler = std::move(handler)] { runHandler([&] { handler(*this); }); });
}

const FormWindow::NamedControl* FormWindow::find(std::string_view name) const
{
    for (const NamedControl& control : m_controls)
        if (control.name == name)
            return &control;
    return nullptr;
}

PictureControl& FormWindow::picture(std::string_view name) const
{
    const NamedControl* found = find(name);
    if (!found || found->kind != ControlKind::Picture)
        throw RuntimeError("нет картинки " + std::string(name) + " в окне " + std::string(m_layout.name));
    return *static_cast<PictureControl*>(found->widget);
}

QWidget* FormWindow::control(std::string_view name) const
{
    const NamedControl* found = find(name);
    return found ? found->widget : nullptr;
}

QAction* FormWindow::menuItem(std::string_view name) const
{
    for (const auto& [itemName, action] : m_menuItems)
        if (itemName == name)
            return action;
    return nullptr;
}

void FormWindow::showActive()
{
    show();
    raise();
    activateWindow();
    if (m_firstFocus)
        m_firstFocus->setFocus(Qt::OtherFocusReason);
}

void FormWindow::showEvent(QShowEvent* event)
{
    m_placement.placeOnFirstShow();
    QMainWindow::showEvent(event);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle()) {
        m_placement.watch(*event);
        if (event->type() == QEvent::KeyRelease && m_keyUp && hearsKeys()) {
            if (auto key = translateKeyRelease(*static_cast<QKeyEvent*>(event)))
                runHandler([&] { m_keyUp(*this, *key); });
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// A key reaches this window only while it has the keyboard: the desktop sends keys to the
// window it has made active, so no other application's are seen. That is known the moment
// the key comes, whereas isActiveWindow() follows the desktop's activation only later (after
// a modal box, long enough to lose the next keys). What stays to rule out is what the
// toolkit itself routes elsewhere: a modal box in front, an open drop-down (on Wayland its
// keys come through the window under it), and a window hidden meanwhile.
bool FormWindow::hearsKeys() const
{
    const QWindow* modal = QGuiApplication::modalWindow();
    return isVisible() && (!modal || modal == windowHandle()) && !QApplication::activePopupWidget();
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    if (!m_close) {
        QMainWindow::closeEvent(event);
        return;
    }
    // The window's own close handler decides what closing means; the instance stays.
    event->ignore();
    runHandler([&] { m_close(*this); });
}

} // namespace form
