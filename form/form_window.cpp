// The one factory that turns a window layout into Qt widgets, and the window's event routing.
#include "form/form_window.h"

#include "form/fonts.h"
#include "form/frame_control.h"
#include "form/key_translation.h"
#include "form/line_control.h"
#include "form/runtime_error.h"
#include "form/window_manager.h"
#include "form/twips.h"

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

QRect pixelGeometry(const ControlSpec& spec)
{
    return {pixelsFromTwips(spec.left), pixelsFromTwips(spec.top), pixelsFromTwips(spec.width),
            pixelsFromTwips(spec.height)};
}

void applyTextLook(QWidget* widget, const ControlSpec& spec)
{
    if (spec.font)
        widget->setFont(fontFromSpec(*spec.font));
    if (spec.textColour) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText,
                         QColor(spec.textColour->red(), spec.textColour->green(), spec.textColour->blue()));
        widget->setPalette(palette);
    }
}

QWidget* createControl(const ControlSpec& spec, QWidget* parent)
{
    switch (spec.kind) {
    case ControlKind::Picture:
        return new PictureControl(decodePicture(spec.picture), float(spec.left), spec.top, parent);
    case ControlKind::Line:
        return new LineControl({pixelsFromTwips(spec.x1), pixelsFromTwips(spec.y1)},
                               {pixelsFromTwips(spec.x2), pixelsFromTwips(spec.y2)}, spec.lineWidth, parent);
    case ControlKind::Label: {
        auto* label = new QLabel(qtText(spec.text), parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        label->setFocusPolicy(Qt::NoFocus);
        label->setGeometry(pixelGeometry(spec));
        return label;
    }
    case ControlKind::Frame: {
        auto* frame = new FrameControl(qtText(spec.text), parent);
        frame->setGeometry(pixelGeometry(spec));
        return frame;
    }
    case ControlKind::PushButton: {
        auto* button = new QPushButton(qtText(spec.text), parent);
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setGeometry(pixelGeometry(spec));
        if (spec.onClick)
            QObject::connect(button, &QPushButton::clicked, button, [handler = spec.onClick] {
                runHandler(handler);
            });
        return button;
    }
    }
    return nullptr;
}

} // namespace

FormWindow::FormWindow(const WindowSpec& spec) : m_spec(spec)
{
    setObjectName(qtText(spec.name));
    setWindowTitle(qtText(spec.title));
    if (!spec.icon.empty())
        setWindowIcon(QIcon(QPixmap::fromImage(decodePicture(spec.icon))));
    setCentralWidget(new ClientArea({pixelsFromTwips(spec.clientWidth), pixelsFromTwips(spec.clientHeight)}, this));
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
    for (const ControlSpec& spec : m_spec.controls) {
        QWidget* parent = spec.parent.empty() ? centralWidget() : frames.at(spec.parent);
        QWidget* widget = createControl(spec, parent);
        widget->setObjectName(qtText(spec.name));
        applyTextLook(widget, spec);
        if (spec.kind == ControlKind::Frame)
            frames[spec.name] = widget;
        widget->raise(); // created later lies over created earlier
    }
}

void FormWindow::buildMenuBar()
{
    if (m_spec.menu.empty())
        return;
    auto* bar = new QMenuBar(this);
    bar->setNativeMenuBar(false); // inside the window, above the client area, on every platform
    bar->setObjectName(QStringLiteral("menuBar"));
    std::map<std::string_view, QMenu*> dropDowns;
    auto hasItems = [this](std::string_view name) {
        for (const MenuItemSpec& item : m_spec.menu)
            if (item.parent == name)
                return true;
        return false;
    };
    for (const MenuItemSpec& item : m_spec.menu) {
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
        throw RuntimeError("нет картинки " + std::string(name) + " в окне " + std::string(m_spec.name));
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
        centreOnScreen();
        m_beingPlaced = windowManagerFramesLater();
    }
    QMainWindow::showEvent(event);
}

// Where the client area's top-left corner goes so that the frame around it is centred.
// Positions are set for the client area itself: Qt's own idea of a new window's frame
// can lag behind what the window manager has just drawn.
QPoint FormWindow::centredClientPosition() const
{
    const QMargins frame = windowHandle()->frameMargins();
    const QRect available = screen()->availableGeometry();
    const QSize framed = size().grownBy(frame);
    return {available.x() + (available.width() - framed.width()) / 2 + frame.left(),
            available.y() + (available.height() - framed.height()) / 2 + frame.top()};
}

void FormWindow::centreOnScreen()
{
    windowHandle()->setPosition(centredClientPosition());
}

void FormWindow::keepCentredWhileBeingPlaced()
{
    // Judge only the window as built, inside a frame: before that the manager is still
    // at work. Qt may report a passing frame on the way; a later check corrects it.
    const QMargins frame = windowHandle()->frameMargins();
    const bool framed = !frame.isNull() && frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0
                        && frame.bottom() >= 0;
    if (size() != m_size || !framed)
        return;
    if (geometry().topLeft() == centredClientPosition()) {
        m_beingPlaced = false;
        return;
    }
    // A few corrections at most, so a manager that insists on a place of its own is not fought.
    constexpr int mostCorrections = 4;
    if (++m_placementCorrections > mostCorrections) {
        m_beingPlaced = false;
        return;
    }
    centreOnScreen();
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && m_beingPlaced
        && (event->type() == QEvent::Expose || event->type() == QEvent::Move || event->type() == QEvent::Resize))
        keepCentredWhileBeingPlaced();
    // Only the active window hears its keys: never a hidden one, nor one under a modal box.
    if (watched == windowHandle() && event->type() == QEvent::KeyRelease && m_spec.onKeyUp && isActiveWindow()) {
        if (auto key = translateKeyRelease(*static_cast<QKeyEvent*>(event)))
            runHandler([&] { m_spec.onKeyUp(key->keyCode, key->shift); });
    }
    return QMainWindow::eventFilter(watched, event);
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    if (!m_spec.onClose) {
        QMainWindow::closeEvent(event);
        return;
    }
    // The window's own close handler decides what closing means; the instance stays.
    event->ignore();
    runHandler(m_spec.onClose);
}

} // namespace form
