// A window as a view of the page: its plan at the page's scale, its pictures' places, its handlers.
#include "form/web/web_window.h"

#include "form/layout_queries.h"
#include "form/picture_place.h"
#include "form/toolkit_error.h"
#include "form/web/canvas_pixels.h"
#include "form/web/page.h"
#include "form/web/web_toolkit.h"

#include <algorithm>

namespace form_web {
namespace {

using form::ControlKind;
using page::Text;

// The toolkit's line colour, as lines are drawn on every desktop: black.
constexpr int lineColour = 0x000000;

bool overlaps(const form::Rect& a, const form::Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

form::Rect united(const form::Rect& a, const form::Rect& b)
{
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.width, b.x + b.width) - left, std::max(a.y + a.height, b.y + b.height) - top};
}

// A layout colour (&H00BBGGRR) as the page's 0xRRGGBB; -1 for the toolkit's default.
int pageColour(const std::optional<form::Colour>& colour)
{
    return colour ? colour->red() << 16 | colour->green() << 8 | colour->blue() : -1;
}

} // namespace

WebWindow::Picture::Picture(WebWindow& window, std::size_t control)
    : m_window(window), m_control(control), m_left(float(window.m_layout.controls[control].left))
{
}

form::Rect WebWindow::Picture::box() const
{
    return m_window.m_plan.controls[m_control].pictureBox(m_left, m_window.m_plan.scale);
}

void WebWindow::Picture::setLeft(float twips)
{
    const form::ControlPlan& plan = m_window.m_plan.controls[m_control];
    form::requirePicturePlace(plan.layout->name, twips, plan.picture->logical.width);
    const form::Rect before = box();
    m_left = twips;
    const form::Rect after = box();
    // The area it left and the area it covers, in one repaint: no trace stays behind.
    if (!m_window.m_onPage)
        return; // drawn where it stands once the window is first shown
    m_window.paint(overlaps(before, after) ? united(before, after) : before);
    if (!overlaps(before, after))
        m_window.paint(after);
    // The page tells assistive technology of the new place once a frame, not on the key path.
    gravlan_page_moveControl(m_window.m_view, int(m_control), after.x, after.y, after.width, after.height);
}

WebWindow::WebWindow(WebToolkit& toolkit, int view, const form::WindowLayout& layout,
                     std::span<const form::MenuItemLayout> menu)
    : m_toolkit(toolkit), m_view(view), m_layout(layout), m_menu(menu),
      m_plan(form::planWindow(layout, toolkit.pictures(), toolkit.scale()))
{
    form::checkLayout(layout, menu);
    for (std::size_t control = 0; control < layout.controls.size(); ++control)
        if (layout.controls[control].kind == ControlKind::Picture)
            m_pictures.push_back(std::make_unique<Picture>(*this, control));
    m_toolkit.m_windows.push_back(this);
}

void WebWindow::putOnPage()
{
    if (m_onPage)
        return;
    // A window gets its view the first time it is shown: the page's first frame builds, lays out
    // and paints the window it shows and no other.
    m_onPage = true;
    gravlan_page_makeView(m_view, Text(m_layout.name).data, Text(m_layout.name).length);
    gravlan_page_describeView(m_view, Text(m_layout.accessibleDescription).data,
                              Text(m_layout.accessibleDescription).length, m_layout.accessibleSummary != nullptr);
    for (const form::MenuItemLayout& item : m_menu) {
        const Text name(item.name), caption(item.caption), parent(item.parent);
        gravlan_page_addMenuItem(m_view, name.data, name.length, caption.data, caption.length, parent.data,
                                 parent.length, form::opensDropDown(m_menu, item.name));
    }
    layOut(m_plan.scale);
}

WebWindow::~WebWindow()
{
    std::erase(m_toolkit.m_windows, this);
}

void WebWindow::onKeyUp(KeyUpHandler handler)
{
    m_handlers.keyUp = std::move(handler);
}

void WebWindow::onClose(Handler handler)
{
    m_handlers.close = std::move(handler);
}

void WebWindow::onClick(std::string_view pushButton, Handler handler)
{
    m_handlers.wireClick(m_layout, pushButton, std::move(handler));
}

void WebWindow::onMenuItem(std::string_view item, Handler handler)
{
    m_handlers.wireMenuItem(m_layout, m_menu, item, std::move(handler));
}

form::PictureControl& WebWindow::picture(std::string_view name)
{
    form::requireControl(m_layout, name, ControlKind::Picture);
    for (const auto& picture : m_pictures)
        if (m_layout.controls[picture->control()].name == name)
            return *picture;
    throw form::ToolkitError("нет картинки " + std::string(name));
}

void WebWindow::showActive()
{
    if (m_toolkit.hasEnded())
        return;
    putOnPage();
    m_shown = true;
    int focus = -1;
    if (const form::ControlLayout* first = form::firstFocus(m_layout))
        focus = int(first - m_layout.controls.data());
    gravlan_page_showView(m_view, Text(m_layout.title).data, Text(m_layout.title).length, focus);
}

void WebWindow::hide()
{
    m_shown = false;
    if (m_onPage)
        gravlan_page_hideView(m_view);
}

void WebWindow::showMessage(const form::MessageLayout& message)
{
    putOnPage();
    const Text title(message.title), text(message.text);
    gravlan_page_showMessage(m_view, title.data, title.length, text.data, text.length);
}

void WebWindow::keyReleased(const form::VirtualKeyEvent& key)
{
    if (m_shown && m_handlers.keyUp)
        form::runHandler(m_toolkit, [&] { m_handlers.keyUp(*this, key); });
}

void WebWindow::menuItemChosen(std::string_view item)
{
    if (const Handler* handler = m_handlers.menuItem(item); handler && m_shown)
        run(*handler);
}

void WebWindow::buttonClicked(int control)
{
    if (control < 0 || std::size_t(control) >= m_layout.controls.size())
        return;
    if (const Handler* handler = m_handlers.click(m_layout.controls[std::size_t(control)].name); handler && m_shown)
        run(*handler);
}

void WebWindow::run(const Handler& handler)
{
    form::runHandler(m_toolkit, [&] { handler(*this); });
}

void WebWindow::layOut(form::DeviceScale scale)
{
    m_plan = form::planWindow(m_layout, m_toolkit.pictures(), scale);
    if (!m_onPage)
        return;
    gravlan_page_layView(m_view, m_plan.client.width, m_plan.client.height, scale.factor);
    for (std::size_t index = 0; index < m_plan.controls.size(); ++index) {
        const form::ControlPlan& control = m_plan.controls[index];
        const form::ControlLayout& layout = *control.layout;
        const Text text(layout.text), name(layout.accessibleName);
        const Text family(layout.font ? layout.font->family : std::string_view());
        gravlan_page_placeControl(
            m_view, int(index), int(layout.kind), control.box.x, control.box.y, control.box.width, control.box.height,
            text.data, text.length, name.data, name.length, control.fontPixels, family.data, family.length,
            layout.font ? layout.font->weight : 400, pageColour(layout.textColour), control.frameBorderTop());
        if (control.picture && control.picture->rescaled()) {
            m_toolkit.pagePictures().loadPixels(*control.picture->source);
            const std::vector<std::uint8_t> pixels = canvasPixels(*control.picture);
            gravlan_page_setPicture(m_view, int(index), pixels.data(), control.picture->device.width,
                                    control.picture->device.height);
        } else if (control.picture) {
            gravlan_page_usePicture(m_view, int(index), m_toolkit.pagePictures().shownIndex(*control.picture->source));
        }
    }
    for (const auto& picture : m_pictures) {
        const form::Rect box = picture->box();
        // Told to assistive technology a frame later, as every move is, not before the first paint.
        gravlan_page_moveControl(m_view, int(picture->control()), box.x, box.y, box.width, box.height);
    }
    paint({0, 0, m_plan.client.width, m_plan.client.height});
}

void WebWindow::paint(form::Rect area)
{
    gravlan_page_beginPaint(m_view, area.x, area.y, area.width, area.height);
    // Back to front: the pictures in their order, each at its place now, and the lines over them.
    // Texts, frames and buttons are the page's elements over the canvas.
    auto nextPicture = m_pictures.begin();
    for (std::size_t index = 0; index < m_plan.controls.size(); ++index) {
        const form::ControlPlan& control = m_plan.controls[index];
        if (control.picture) {
            const form::Rect box = (*nextPicture++)->box();
            if (overlaps(box, area))
                gravlan_page_drawPicture(m_view, int(index), box.x, box.y);
        } else if (control.layout->kind == ControlKind::Line && overlaps(control.box, area)) {
            gravlan_page_fillRect(m_view, control.box.x, control.box.y, control.box.width, control.box.height,
                                  lineColour);
        }
    }
    gravlan_page_endPaint(m_view);
}

void WebWindow::announce(std::string_view text)
{
    if (!m_onPage)
        return; // news of a window never shown: nobody could have heard it
    const Text said(text);
    gravlan_page_announce(m_view, said.data, said.length);
}

void WebWindow::describePictures()
{
    if (!m_onPage)
        return;
    if (m_layout.accessibleSummary) {
        const std::string summary = m_layout.accessibleSummary(*this);
        gravlan_page_setSummary(m_view, summary.data(), int(summary.size()));
    }
    for (const auto& picture : m_pictures) {
        const form::ControlLayout& layout = m_layout.controls[picture->control()];
        if (!layout.accessibleValue)
            continue;
        const form::AccessibleValue value = layout.accessibleValue(picture->left());
        gravlan_page_setValue(m_view, int(picture->control()), value.current, value.minimum, value.maximum,
                              value.text.data(), int(value.text.size()));
    }
}

} // namespace form_web
