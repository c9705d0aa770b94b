// The game's windows put together: each layout with its menu bar and its handlers.
#pragma once

#include "form/toolkit.h"
#include "shell/window_registry.h"

#include <memory>

namespace shell {

// A registry whose windows `toolkit` makes: the race window, with its menu bar, key handler
// and close handler, and the rules window, with its button and close handler.
std::unique_ptr<WindowRegistry> makeGameWindows(form::Toolkit& toolkit);

} // namespace shell
