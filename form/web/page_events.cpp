// The page's events into the toolkit: the functions the page's script calls, each given back
// the toolkit the page was handed at the start.
#include "form/web/key_translation.h"
#include "form/web/web_toolkit.h"

#include <emscripten/emscripten.h>

namespace {

form_web::WebToolkit& toolkitOf(void* toolkit)
{
    return *static_cast<form_web::WebToolkit*>(toolkit);
}

} // namespace

extern "C" {

// A key release in a view, as KeyboardEvent.key and .code tell it, with the letter the layout
// map gives its place (empty where the browser has none) and the modifiers held.
EMSCRIPTEN_KEEPALIVE void gravlan_keyUp(void* toolkit, int view, const char* key, const char* code,
                                        const char* layoutLetter, int modifiers)
{
    const form::VirtualKeyEvent event{form_web::virtualKeyOf(key, layoutLetter, code), std::uint16_t(modifiers)};
    if (event.keyCode != 0)
        toolkitOf(toolkit).keyReleased(view, event);
}

EMSCRIPTEN_KEEPALIVE void gravlan_menuItem(void* toolkit, int view, const char* item)
{
    toolkitOf(toolkit).menuItemChosen(view, item);
}

// A push button pressed: the control's place in its window's layout.
EMSCRIPTEN_KEEPALIVE void gravlan_click(void* toolkit, int view, int control)
{
    toolkitOf(toolkit).buttonClicked(view, control);
}

EMSCRIPTEN_KEEPALIVE void gravlan_scaleChanged(void* toolkit, double ratio)
{
    toolkitOf(toolkit).scaleChanged(ratio);
}

EMSCRIPTEN_KEEPALIVE void gravlan_describe(void* toolkit, int view)
{
    toolkitOf(toolkit).describe(view);
}
}
