// The web toolkit: the form interface in a browser page, where the browser owns the event loop.
#pragma once

#include "form/toolkit.h"
#include "form/web/page_pictures.h"
#include "form/window_plan.h"

#include <vector>

namespace form_web {

class WebWindow;

class WebToolkit final : public form::Toolkit {
public:
    // Takes the pictures the page decoded before the start and the page's device pixel ratio.
    explicit WebToolkit(form::ApplicationIdentity identity);
    WebToolkit(const WebToolkit&) = delete;
    WebToolkit& operator=(const WebToolkit&) = delete;

    std::unique_ptr<form::Window> makeWindow(const form::WindowLayout& layout,
                                             std::span<const form::MenuItemLayout> menu = {}) override;
    void useIconOf(form::Window& window) override;
    // Returns 0 at once: the browser runs the loop, and the page goes on after `main` returns.
    int runEventLoop() override;
    void endProgram() override;
    void reportError(std::string_view message) override;

    // What the page reports, passed on to the window it is for.
    void keyReleased(int view, const form::VirtualKeyEvent& key);
    void menuItemChosen(int view, std::string_view item);
    void buttonClicked(int view, int control);
    // The device pixel ratio changed (zoom, another screen): every window planned and drawn again.
    void scaleChanged(double ratio);
    // A frame after pictures moved: assistive technology told where they stand.
    void describe(int view);

    form::DeviceScale scale() const { return m_scale; }
    form::PictureTable pictures() const { return m_pictures.table(); }
    PagePictures& pagePictures() { return m_pictures; }
    bool hasEnded() const { return m_ended; }

private:
    friend class WebWindow;

    WebWindow* window(int view) const;

    form::ApplicationIdentity m_identity;
    PagePictures m_pictures;
    form::DeviceScale m_scale;
    std::vector<WebWindow*> m_windows;
    int m_nextView = 0;
    bool m_ended = false;
};

} // namespace form_web
