// Windows with no display: visibility, focus, pictures' places and handlers, kept as data.
#include "form/null/null_toolkit.h"

#include "form/layout_queries.h"
#include "form/picture_place.h"
#include "form/window_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace form_null {

using form::ControlKind;

NullWindow::Picture::Picture(const form::ControlPlan& planned)
    : m_name(planned.layout->name), m_widthPixels(planned.picture->logical.width), m_left(float(planned.layout->left))
{
}

void NullWindow::Picture::setLeft(float twips)
{
    form::requirePicturePlace(m_name, twips, m_widthPixels);
    m_left = twips;
}

NullWindow::NullWindow(NullToolkit& toolkit, const form::WindowLayout& layout,
                       std::span<const form::MenuItemLayout> menu)
    : m_toolkit(toolkit), m_layout(layout), m_menu(menu)
{
    form::checkLayout(layout, menu);
    for (const form::ControlPlan& control : form::planWindow(layout, toolkit.m_pictures, {}).controls)
        if (control.picture) {
            m_pictures.push_back(std::make_unique<Picture>(control));
            m_pictureNames.push_back(control.layout->name);
        }
    m_toolkit.m_windows.push_back(this);
}

NullWindow::~NullWindow()
{
    std::erase(m_toolkit.m_windows, this);
    if (m_toolkit.m_active == this)
        m_toolkit.m_active = nullptr;
}

void NullWindow::onKeyUp(KeyUpHandler handler)
{
    m_handlers.keyUp = std::move(handler);
}

void NullWindow::onClose(Handler handler)
{
    m_handlers.close = std::move(handler);
}

void NullWindow::onClick(std::string_view pushButton, Handler handler)
{
    m_handlers.wireClick(m_layout, pushButton, std::move(handler));
}

void NullWindow::onMenuItem(std::string_view item, Handler handler)
{
    m_handlers.wireMenuItem(m_layout, m_menu, item, std::move(handler));
}

form::PictureControl& NullWindow::picture(std::string_view name)
{
    form::requireControl(m_layout, name, ControlKind::Picture);
    const auto place = std::find(m_pictureNames.begin(), m_pictureNames.end(), name);
    return *m_pictures[std::size_t(place - m_pictureNames.begin())];
}

void NullWindow::showActive()
{
    m_shown = true;
    m_toolkit.m_active = this;
}

void NullWindow::hide()
{
    m_shown = false;
    if (m_toolkit.m_active == this)
        m_toolkit.m_active = nullptr;
}

void NullWindow::showMessage(const form::MessageLayout& message)
{
    m_toolkit.m_messages.emplace_back(message.title);
    m_toolkit.m_messageOpen = true;
    if (auto action = std::exchange(m_toolkit.m_whileMessageOpen, {}))
        action();
    m_toolkit.m_messageOpen = false;
    m_toolkit.m_active = m_shown ? this : m_toolkit.m_active;
}

bool NullWindow::isActive() const
{
    return m_toolkit.m_active == this;
}

std::string_view NullWindow::focus() const
{
    const form::ControlLayout* first = form::firstFocus(m_layout);
    return isActive() && first ? first->name : std::string_view();
}

void NullWindow::releaseKey(std::uint16_t keyCode, std::uint16_t modifiers)
{
    // Keys go to the active window only, and to none while a message box is open.
    if (!isActive() || m_toolkit.m_messageOpen || !m_handlers.keyUp)
        return;
    const form::VirtualKeyEvent key{keyCode, modifiers};
    form::runHandler(m_toolkit, [&] { m_handlers.keyUp(*this, key); });
}

void NullWindow::click(std::string_view pushButton)
{
    if (!m_shown || m_toolkit.m_messageOpen)
        return;
    if (const Handler* handler = m_handlers.click(pushButton))
        run(*handler);
}

void NullWindow::chooseMenuItem(std::string_view item)
{
    if (!m_shown || m_toolkit.m_messageOpen)
        return;
    if (const Handler* handler = m_handlers.menuItem(item))
        run(*handler);
}

void NullWindow::closeByTitleBar()
{
    if (!m_shown || m_toolkit.m_messageOpen)
        return;
    if (m_handlers.close)
        run(m_handlers.close);
    else
        hide();
}

void NullWindow::run(const Handler& handler)
{
    form::runHandler(m_toolkit, [&] { handler(*this); });
}

std::unique_ptr<form::Window> NullToolkit::makeWindow(const form::WindowLayout& layout,
                                                      std::span<const form::MenuItemLayout> menu)
{
    if (!m_refused.empty() && layout.name == m_refused)
        throw form::ToolkitError("окно " + m_refused + " не создано");
    auto window = std::make_unique<NullWindow>(*this, layout, menu);
    ++m_windowsMade;
    return window;
}

void NullToolkit::useIconOf(form::Window& window)
{
    m_iconWindow = &window;
}

int NullToolkit::runEventLoop()
{
    // Nothing arrives on its own: the test plays between the start and this call.
    return m_ended ? 0 : 1;
}

void NullToolkit::endProgram()
{
    for (NullWindow* window : m_windows)
        window->hide();
    m_ended = true;
}

void NullToolkit::reportError(std::string_view message)
{
    m_errors.emplace_back(message);
}

NullWindow* NullToolkit::window(std::string_view name) const
{
    for (NullWindow* window : m_windows)
        if (window->name() == name)
            return window;
    return nullptr;
}

} // namespace form_null
