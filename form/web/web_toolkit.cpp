// The toolkit's side of the page: windows made, events passed on, the end of the game.
#include "form/web/web_toolkit.h"

#include "form/web/page.h"
#include "form/web/web_window.h"

#include <cstdio>

namespace form_web {

using page::Text;

WebToolkit::WebToolkit(form::ApplicationIdentity identity)
    : m_identity(identity), m_scale{gravlan_page_start(this)}
{
}

std::unique_ptr<form::Window> WebToolkit::makeWindow(const form::WindowLayout& layout,
                                                     std::span<const form::MenuItemLayout> menu)
{
    return std::make_unique<WebWindow>(*this, m_nextView++, layout, menu);
}

void WebToolkit::useIconOf(form::Window& window)
{
    // The page's icon, beside its title in the browser's tab.
    for (const WebWindow* made : m_windows)
        if (made == &window && !made->icon().empty()) {
            const Text icon(made->icon());
            gravlan_page_useIcon(icon.data, icon.length);
        }
}

int WebToolkit::runEventLoop()
{
    return 0;
}

void WebToolkit::endProgram()
{
    for (WebWindow* window : m_windows)
        window->hide();
    m_ended = true;
    gravlan_page_endProgram();
}

void WebToolkit::reportError(std::string_view message)
{
    // Standard error is the browser's console.
    std::fprintf(stderr, "gravlan-zari: %.*s\n", int(message.size()), message.data());
    gravlan_page_reportError(message.data(), int(message.size()));
}

WebWindow* WebToolkit::window(int view) const
{
    for (WebWindow* window : m_windows)
        if (window->view() == view)
            return window;
    return nullptr;
}

void WebToolkit::keyReleased(int view, const form::VirtualKeyEvent& key)
{
    if (WebWindow* target = window(view); target && !m_ended)
        target->keyReleased(key);
}

void WebToolkit::menuItemChosen(int view, std::string_view item)
{
    if (WebWindow* target = window(view); target && !m_ended)
        target->menuItemChosen(item);
}

void WebToolkit::buttonClicked(int view, int control)
{
    if (WebWindow* target = window(view); target && !m_ended)
        target->buttonClicked(control);
}

void WebToolkit::describe(int view)
{
    if (WebWindow* target = window(view))
        target->describePictures();
}

void WebToolkit::scaleChanged(double ratio)
{
    m_pictures.takeNew();
    m_scale = {ratio};
    form::runHandler(*this, [&] {
        for (WebWindow* window : m_windows)
            window->layOut(m_scale);
    });
}

} // namespace form_web
