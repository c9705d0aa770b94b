// What a windowing toolkit provides the game: windows from layouts, the event loop, the end.
#pragma once

#include "form/layout.h"
#include "form/toolkit_error.h"
#include "form/window.h"

#include <memory>
#include <span>
#include <string_view>

namespace form {

// The names the desktop knows the program by.
struct ApplicationIdentity {
    std::string_view name;               // "Gravlan ZARI"
    std::string_view version;            // "1.00"
    std::string_view organizationDomain; // the studio's Internet domain; empty where it has none
    std::string_view desktopId;          // the desktop entry's and the icon's name
};

// One toolkit object per program: `main` makes the one for its platform and hands it down.
// Everything the toolkit keeps for the whole run (decoders, fonts, the error report) is its own.
class Toolkit : public ErrorReport {
public:
    virtual ~Toolkit() = default;

    // Builds every control of the layout, back to front, and the menu bar from `menu` (none if
    // empty); the window is not shown. Throws ToolkitError if a picture cannot be decoded or
    // the layout names a frame or a menu it does not hold. The layout's tables must outlive
    // the window; the game's are constexpr data.
    virtual std::unique_ptr<Window> makeWindow(const WindowLayout& layout,
                                               std::span<const MenuItemLayout> menu = {}) = 0;

    // The application's icon becomes `window`'s: every window with none of its own shows it.
    virtual void useIconOf(Window& window) = 0;

    // Runs the event loop and returns the process's exit status. A desktop toolkit returns once
    // endProgram has ended the loop. Where the platform owns the loop (a browser runs a page's),
    // it returns at once and the loop goes on after its caller has returned: the caller keeps
    // the windows for as long as the platform runs, and the end is the state endProgram leaves.
    virtual int runEventLoop() = 0;

    // Ends the game: hides every window, shown or hidden, and from then on no input reaches any
    // of them. A desktop toolkit ends the event loop with status 0 and destroys the windows as
    // the loop returns, not inside the handler that called this. Where the platform owns the
    // loop, the windows stay, never shown again, and the platform shows that the game is over
    // (a page says so and offers to start again).
    virtual void endProgram() = 0;

    // Tells the player of a runtime error that no handler caught: one line on standard error
    // and a message box.
    void reportError(std::string_view message) override = 0;
};

} // namespace form
