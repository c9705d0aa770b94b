// What the game asks of a top-level window and of its picture controls, whatever the toolkit.
#pragma once

#include "form/message_layout.h"
#include "form/virtual_key_event.h"

#include <functional>
#include <string_view>

namespace form {

// A picture whose left coordinate is a single-precision number of twips.
class PictureControl {
public:
    // Exactly the value last set, so repeated steps of a third of a pixel add up.
    virtual float left() const = 0;
    // Moves the picture sideways. A value that is not a finite number, or whose pixel column
    // lies beyond what the window can hold, is a failed set: it throws ToolkitError and leaves
    // the picture where it was.
    virtual void setLeft(float twips) = 0;

protected:
    ~PictureControl() = default;
};

// A window built from its layout and menu by a Toolkit, not yet shown. Every handler gets
// the window it belongs to; whatever a handler throws is reported by the toolkit.
class Window {
public:
    using Handler = std::function<void(Window& window)>;
    using KeyUpHandler = std::function<void(Window& window, const VirtualKeyEvent& key)>;

    virtual ~Window() = default;

    // The handlers, wired once after the window is built. A name that the layout does not
    // hold throws ToolkitError naming it.
    virtual void onKeyUp(KeyUpHandler handler) = 0;
    // Closing through the title bar: with a handler the window stays and the handler
    // decides; with none the window is hidden.
    virtual void onClose(Handler handler) = 0;
    virtual void onClick(std::string_view pushButton, Handler handler) = 0;
    virtual void onMenuItem(std::string_view item, Handler handler) = 0;

    // The picture control of that name; throws ToolkitError if the layout has none.
    virtual PictureControl& picture(std::string_view name) = 0;

    // Shows the window and makes it the active one, with the focus on its first focusable
    // control; the first time, centred in its screen's available area.
    virtual void showActive() = 0;
    // Hides the window; it keeps its controls, their state and its place.
    virtual void hide() = 0;

    // Opens a message box modal to the application over this window: until the player has
    // closed it, whichever way, no input reaches any window of the program, and then the
    // keyboard goes back to this window. A desktop toolkit returns once the box is closed; where
    // the platform owns the event loop (a browser runs a page's) it returns at once, the box
    // still open. So nothing a caller does after it may need the box closed.
    virtual void showMessage(const MessageLayout& message) = 0;

    // Has a screen reader say `text` at once, if one listens, as news of what the window's
    // client area shows (its layout's accessibleSummary); nothing changes on the screen. Every
    // call is said, also the same text twice, since a player may ask twice.
    virtual void announce(std::string_view text) = 0;
};

} // namespace form
