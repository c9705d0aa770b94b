// Qt started and configured for the game, its windows made, its event loop run and ended.
#include "form/qt/qt_toolkit.h"

#include "form/qt/controls/accessible_controls.h"
#include "form/qt/desktop/deferred_icon_style.h"
#include "form/qt/desktop/desktop_start.h"
#include "form/qt/qt_text.h"
#include "form/qt/qt_window.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace form_qt {
namespace {

void reportOnStderrAndScreen(std::string_view message)
{
    std::fprintf(stderr, "gravlan-zari: ошибка выполнения: %.*s\n", int(message.size()), message.data());
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Gravlan ZARI"),
                          QStringLiteral("Ошибка выполнения: %1").arg(qtText(message)));
}

} // namespace

QtToolkit::QtToolkit(int& argc, char** argv, const form::ApplicationIdentity& identity, Parts parts)
    : m_start(std::make_unique<DesktopStart>(argc, argv)),
      m_pictures(parts.pictures, std::move(parts.decoder)),
      m_reportError(parts.reportError ? std::move(parts.reportError) : reportOnStderrAndScreen)
{
    configure(identity);
    m_start->beforeFirstWindow();
}

QtToolkit::QtToolkit(const form::ApplicationIdentity& identity, Parts parts)
    : m_pictures(parts.pictures, std::move(parts.decoder)),
      m_reportError(parts.reportError ? std::move(parts.reportError) : reportOnStderrAndScreen)
{
    configure(identity);
}

void QtToolkit::configure(const form::ApplicationIdentity& identity)
{
    QApplication::setApplicationName(qtText(identity.name));
    QApplication::setApplicationVersion(qtText(identity.version));
    QApplication::setOrganizationDomain(qtText(identity.organizationDomain));
    // The desktop entry's id: Wayland takes the window's icon and name from that entry.
    QGuiApplication::setDesktopFileName(qtText(identity.desktopId));
    // Ending is the game's own decision (endProgram), never a side effect of a hidden window.
    QApplication::setQuitOnLastWindowClosed(false);
    // The menu bar is part of the window on every desktop: Qt need not look for a global one
    // (on Linux it would ask the session bus for one when the bar is made).
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    m_autoRepeatMark = enableDetectableAutoRepeat();
    m_fonts.loadDatabase();
    // Before any menu bar builds its extension button.
    DeferredIconStyle::install();
    installAccessibleControls();
}

QtToolkit::~QtToolkit()
{
    removeAccessibleControls();
}

std::unique_ptr<form::Window> QtToolkit::makeWindow(const form::WindowLayout& layout,
                                                    std::span<const form::MenuItemLayout> menu)
{
    return std::make_unique<QtWindow>(*this, layout, menu);
}

QIcon QtToolkit::windowIcon(std::string_view picture, form::DeviceScale scale) const
{
    QIcon icon(QPixmap::fromImage(m_pictures.picture(picture)));
    // Only where the screen has the pixels for it, as every picture is chosen: elsewhere the
    // title bar keeps the one image.
    const form::CompiledPicture* compiled = form::findPicture(m_pictures.table(), picture);
    if (form::planPicture(*compiled, scale).fromTwin) {
        // The twin at its own pixels, as a screen of scale 2 draws it.
        QPixmap pixmap = QPixmap::fromImage(m_pictures.drawn(picture, form::planPicture(*compiled, {2})));
        pixmap.setDevicePixelRatio(1); // a 96 px image of its own, not the 48 px one at ratio 2
        icon.addPixmap(pixmap);
    }
    return icon;
}

void QtToolkit::useIconOf(form::Window& window)
{
    QApplication::setWindowIcon(qtWindow(window).windowIcon());
}

int QtToolkit::runEventLoop()
{
    return QApplication::exec();
}

void QtToolkit::endProgram()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(0);
}

void QtToolkit::reportError(std::string_view message)
{
    m_reportError(message);
}

QtWindow& QtToolkit::qtWindow(form::Window& window)
{
    return dynamic_cast<QtWindow&>(window);
}

} // namespace form_qt
