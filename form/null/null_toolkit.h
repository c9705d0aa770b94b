// The null toolkit: windows that keep their state and show nothing, for running the game's
// wiring with no display. A test plays through it as a player would: keys, clicks, menus.
#pragma once

#include "form/toolkit.h"
#include "form/window_plan.h"
#include "form/wired_handlers.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace form_null {

class NullToolkit;

class NullWindow final : public form::Window {
public:
    NullWindow(NullToolkit& toolkit, const form::WindowLayout& layout, std::span<const form::MenuItemLayout> menu);
    ~NullWindow() override;
    NullWindow(const NullWindow&) = delete;
    NullWindow& operator=(const NullWindow&) = delete;

    void onKeyUp(KeyUpHandler handler) override;
    void onClose(Handler handler) override;
    void onClick(std::string_view pushButton, Handler handler) override;
    void onMenuItem(std::string_view item, Handler handler) override;
    form::PictureControl& picture(std::string_view name) override;
    void showActive() override;
    void hide() override;
    void showMessage(const form::MessageLayout& message) override;
    void announce(std::string_view text) override { m_announcements.emplace_back(text); }

    // What the player does. Each acts only where a player could: keys and clicks reach a
    // shown window alone, as on every desktop.
    void releaseKey(std::uint16_t keyCode, std::uint16_t modifiers = 0);
    void click(std::string_view pushButton);
    void chooseMenuItem(std::string_view item);
    void closeByTitleBar();

    std::string_view name() const { return m_layout.name; }
    bool isShown() const { return m_shown; }
    bool isActive() const;
    // The control that holds the keyboard focus while the window is active; empty for none.
    std::string_view focus() const;
    // What the window has had a screen reader say, oldest first; and what its client area reads.
    const std::vector<std::string>& announcements() const { return m_announcements; }
    std::string summary() { return m_layout.accessibleSummary ? m_layout.accessibleSummary(*this) : std::string(); }

private:
    class Picture final : public form::PictureControl {
    public:
        explicit Picture(const form::ControlPlan& planned);
        float left() const override { return m_left; }
        void setLeft(float twips) override;

    private:
        std::string_view m_name;
        int m_widthPixels; // the picture's own width, pixels at 96 dpi
        float m_left;      // twips
    };

    void run(const Handler& handler);

    NullToolkit& m_toolkit;
    form::WindowLayout m_layout;
    std::span<const form::MenuItemLayout> m_menu;
    std::vector<std::unique_ptr<Picture>> m_pictures; // in layout order
    std::vector<std::string_view> m_pictureNames;
    form::WiredHandlers m_handlers;
    bool m_shown = false;
    std::vector<std::string> m_announcements;
};

class NullToolkit final : public form::Toolkit {
public:
    // Windows are planned at scale 1 with the pictures of `pictures`, as a toolkit with a screen
    // plans them; a layout naming a picture it lacks cannot be built.
    explicit NullToolkit(form::PictureTable pictures) : m_pictures(pictures) {}

    std::unique_ptr<form::Window> makeWindow(const form::WindowLayout& layout,
                                             std::span<const form::MenuItemLayout> menu = {}) override;
    void useIconOf(form::Window& window) override;
    int runEventLoop() override;
    void endProgram() override;
    void reportError(std::string_view message) override;

    // The live windows it made, oldest first; a window leaves the list when destroyed.
    NullWindow* window(std::string_view name) const;
    // The window made active last and still shown, or nullptr.
    const NullWindow* activeWindow() const { return m_active; }

    int windowsMade() const { return m_windowsMade; }
    bool hasEnded() const { return m_ended; }
    const form::Window* iconWindow() const { return m_iconWindow; }
    const std::vector<std::string>& errorsReported() const { return m_errors; }
    const std::vector<std::string>& messagesShown() const { return m_messages; }
    // Whether a message box is open now: no window takes input meanwhile.
    bool messageOpen() const { return m_messageOpen; }
    // What the player does while the next message box is open, before closing it.
    void whileNextMessageIsOpen(std::function<void()> action) { m_whileMessageOpen = std::move(action); }
    // The window of that name cannot be built from now on: makeWindow throws ToolkitError, as a
    // toolkit does that cannot decode its pictures.
    void refuseWindow(std::string_view name) { m_refused = std::string(name); }

private:
    friend class NullWindow;

    form::PictureTable m_pictures;
    std::vector<NullWindow*> m_windows;
    const NullWindow* m_active = nullptr;
    const form::Window* m_iconWindow = nullptr;
    int m_windowsMade = 0;
    bool m_ended = false;
    bool m_messageOpen = false;
    std::function<void()> m_whileMessageOpen;
    std::string m_refused;
    std::vector<std::string> m_errors;
    std::vector<std::string> m_messages;
};

} // namespace form_null
