// The one factory that turns a window layout into Qt widgets, and the window's event routing.
#include "form/form_window.h"

#include "form/fonts.h"
#include "form/frame_control.h"
#include "form/key_translation.h"
#include "form/line_control.h"
#include "form/runtime_error.h"
#include "form/window_manager.h"
#include "form/frame_position.h"
#include "form/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <map>

namespace form {
namespace {

QString qtText(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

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
        return new PictureControl(decodePicture(control.picture), float(control.left), control.top, parent);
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
        button->setGeometry(pixelGeometry(control));
        if (control.onClick)
            QObject::connect(button, &QPushButton::clicked, button, [handler = control.onClick] {
                runHandler(handler);
            });
        return button;
    }
    }
    return nullptr;
}

} // namespace

FormWindow::FormWindow(const WindowLayout& layout) : m_layout(layout)
{
    setObjectName(qtText(layout.name));
    setWindowTitle(qtText(layout.title));
    if (!layout.icon.empty())
        setWindowIcon(QIcon(QPixmap::fromImage(decodePicture(layout.icon))));
    setCentralWidget(new ClientArea({pixelsFromTwips(layout.clientWidth), pixelsFromTwips(layout.clientHeight)}, this));
    centralWidget()->setFont(defaultWindowFont()); // the controls' font; the menu bar keeps the desktop's
    buildControls();
    buildMenuBar();
    // The client area keeps its size under a menu bar of whatever height the style gives it.
    const QSize client = centralWidget()->sizeHint();
    resize(client.width(), client.height() + (menuWidget() ? menuWidget()->sizeHint().height() : 0));
    m_size = size();

    // Key releases are taken at the window, before any child: after a tap of Alt the menu
    // bar holds the focus, and a release must still reach the game.
    winId();
    windowHandle()->installEventFilter(this);
}

void FormWindow::buildControls()
{
    std::map<std::string_view, QWidget*> frames;
    for (const ControlLayout& entry : m_layout.controls) {
        QWidget* parent = entry.parent.empty() ? centralWidget() : frames.at(entry.parent);
        QWidget* widget = createControl(entry, parent);
        widget->setObjectName(qtText(entry.name));
        applyTextLook(widget, entry);
        if (entry.kind == ControlKind::Frame)
            frames[entry.name] = widget;
        widget->raise(); // created later lies over created earlier
    }
}

void FormWindow::buildMenuBar()
{
    if (m_layout.menu.empty())
        return;
    auto* bar = new QMenuBar(this);
    bar->setNativeMenuBar(false); // inside the window, above the client area, on every platform
    bar->setObjectName(QStringLiteral("menuBar"));
    std::map<std::string_view, QMenu*> dropDowns;
    auto hasItems = [this](std::string_view name) {
        for (const MenuItemLayout& item : m_layout.menu)
            if (item.parent == name)
                return true;
        return false;
    };
    for (const MenuItemLayout& item : m_layout.menu) {
        QAction* action = nullptr;
        if (item.parent.empty() && hasItems(item.name)) {
            QMenu* dropDown = bar->addMenu(qtText(item.caption));
            dropDown->setObjectName(qtText(item.name) + QStringLiteral("Menu"));
            dropDowns[item.name] = dropDown;
            action = dropDown->menuAction();
        } else if (item.parent.empty()) {
            action = bar->addAction(qtText(item.caption));
        } else {
            action = dropDowns.at(item.parent)->addAction(qtText(item.caption));
        }
        action->setObjectName(qtText(item.name));
        if (item.onClick)
            connect(action, &QAction::triggered, this, [handler = item.onClick] { runHandler(handler); });
    }
    setMenuBar(bar);
}

PictureControl& FormWindow::picture(std::string_view name)
{
    auto* picture = dynamic_cast<PictureControl*>(control(name));
    if (!picture)
        throw RuntimeError("нет картинки " + std::string(name) + " в окне " + std::string(m_layout.name));
    return *picture;
}

QWidget* FormWindow::control(std::string_view name) const
{
    return centralWidget()->findChild<QWidget*>(qtText(name));
}

QAction* FormWindow::menuItem(std::string_view name) const
{
    return menuWidget() ? menuWidget()->findChild<QAction*>(qtText(name)) : nullptr;
}

void FormWindow::showActive()
{
    show();
    raise();
    activateWindow();
}

void FormWindow::showEvent(QShowEvent* event)
{
    if (!m_placed) {
        m_placed = true;
        placeOnScreen();
        m_beingPlaced = windowManagerFramesLater();
    }
    QMainWindow::showEvent(event);
}

// Where the client area's top-left corner goes so that the frame around it is placed on
// the screen: centred where it fits. Positions are set for the client area itself: Qt's
// own idea of a new window's frame can lag behind what the window manager has just drawn.
QPoint FormWindow::placedClientPosition() const
{
    const QMargins frame = windowHandle()->frameMargins();
    const QPoint corner = framePosition(screen()->availableGeometry(), size().grownBy(frame));
    return corner + QPoint(frame.left(), frame.top());
}

void FormWindow::placeOnScreen()
{
    windowHandle()->setPosition(placedClientPosition());
}

void FormWindow::keepPlacedWhileBeingPlaced()
{
    // Judge only the window as built, inside a frame: before that the manager is still
    // at work. Qt may report a passing frame on the way; a later check corrects it.
    const QMargins frame = windowHandle()->frameMargins();
    const bool framed = !frame.isNull() && frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0
                        && frame.bottom() >= 0;
    if (size() != m_size || !framed)
        return;
    if (geometry().topLeft() == placedClientPosition()) {
        m_beingPlaced = false;
        return;
    }
    // A few corrections at most, so a manager that insists on a place of its own is not fought.
    constexpr int mostCorrections = 4;
    if (++m_placementCorrections > mostCorrections) {
        m_beingPlaced = false;
        return;
    }
    placeOnScreen();
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && m_beingPlaced
        && (event->type() == QEvent::Expose || event->type() == QEvent::Move || event->type() == QEvent::Resize))
        keepPlacedWhileBeingPlaced();
    if (watched == windowHandle() && event->type() == QEvent::KeyRelease && m_layout.onKeyUp && hearsKeys()) {
        if (auto key = translateKeyRelease(*static_cast<QKeyEvent*>(event)))
            runHandler([&] { m_layout.onKeyUp(key->keyCode, key->shift); });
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
    if (!m_layout.onClose) {
        QMainWindow::closeEvent(event);
        return;
    }
    // The window's own close handler decides what closing means; the instance stays.
    event->ignore();
    runHandler(m_layout.onClose);
}

} // namespace form
