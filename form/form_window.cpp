// The one factory that turns a window layout into Qt widgets, and the window's event routing.
#include "form/form_window.h"

#include "form/fonts.h"
#include "form/frame_control.h"
#include "form/key_translation.h"
#include "form/line_control.h"
#include "form/runtime_error.h"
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
    }
    QMainWindow::showEvent(event);
}

void FormWindow::centreOnScreen()
{
    // The frame is centred, not the client area; before the first mapping the frame is
    // only as large as Qt knows it.
    const QRect available = screen()->availableGeometry();
    const QSize frame = frameGeometry().size();
    move(available.x() + (available.width() - frame.width()) / 2,
         available.y() + (available.height() - frame.height()) / 2);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A window manager adds its frame after the first mapping: centre once more if the
    // frame it added moved the window off the centre.
    if (watched == windowHandle() && event->type() == QEvent::Expose && !m_frameChecked
        && windowHandle()->isExposed()) {
        m_frameChecked = true;
        if (frameGeometry().size() != size())
            centreOnScreen();
    }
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
