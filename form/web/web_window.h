// A window of the web page: a view of its own with the menu bar above a canvas that shows the
// pictures and lines, and the page's own elements for the texts, frames and buttons.
#pragma once

#include "form/window.h"
#include "form/window_plan.h"
#include "form/wired_handlers.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace form_web {

class WebToolkit;

class WebWindow final : public form::Window {
public:
    WebWindow(WebToolkit& toolkit, int view, const form::WindowLayout& layout,
              std::span<const form::MenuItemLayout> menu);
    ~WebWindow() override;
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    void onKeyUp(KeyUpHandler handler) override;
    void onClose(Handler handler) override;
    void onClick(std::string_view pushButton, Handler handler) override;
    void onMenuItem(std::string_view item, Handler handler) override;
    form::PictureControl& picture(std::string_view name) override;
    void showActive() override;
    void hide() override;
    // Opens the page's modal box and returns at once: the page owns the event loop.
    void showMessage(const form::MessageLayout& message) override;
    // Through a live region of the view's own: a screen reader says it at once, whatever has
    // the focus.
    void announce(std::string_view text) override;

    int view() const { return m_view; }
    bool isShown() const { return m_shown; }
    std::string_view icon() const { return m_layout.icon; }

    // What the page reports of the player, for a shown window only.
    void keyReleased(const form::VirtualKeyEvent& key);
    void menuItemChosen(std::string_view item);
    void buttonClicked(int control); // its place in the layout

    // Plans the window at `scale`, places every control on the page again and paints it all;
    // a window never shown yet is only planned.
    void layOut(form::DeviceScale scale);
    // Tells assistive technology where each picture that stands for a quantity stands now, and
    // the summary of a window whose client area stands for it.
    void describePictures();

private:
    class Picture final : public form::PictureControl {
    public:
        Picture(WebWindow& window, std::size_t control);
        float left() const override { return m_left; }
        void setLeft(float twips) override;

        std::size_t control() const { return m_control; }
        form::Rect box() const;

    private:
        WebWindow& m_window;
        std::size_t m_control; // its place in the layout and the plan
        float m_left;          // twips
    };

    void run(const Handler& handler);
    // Makes the window's view, its menu bar and controls, at its first showing.
    void putOnPage();
    void paint(form::Rect area);

    WebToolkit& m_toolkit;
    int m_view;
    form::WindowLayout m_layout;
    std::span<const form::MenuItemLayout> m_menu;
    form::WindowPlan m_plan;
    std::vector<std::unique_ptr<Picture>> m_pictures;
    form::WiredHandlers m_handlers;
    bool m_shown = false;
    bool m_onPage = false; // its view made and laid out
};

} // namespace form_web
