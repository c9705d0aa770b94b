// A window given as data: its settings and its controls, listed back to front. A layout and the
// tables it points to are constexpr data that live as long as the program.
#pragma once

#include "form/accessible_value.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace form {

class Window;

enum class ControlKind { Picture, Label, Line, Frame, PushButton };

// A colour as the layouts write it, &H00BBGGRR: lowest byte red, then green, then blue.
struct Colour {
    std::uint32_t bgr = 0;
    constexpr int red() const { return int(bgr & 0xFF); }
    constexpr int green() const { return int((bgr >> 8) & 0xFF); }
    constexpr int blue() const { return int((bgr >> 16) & 0xFF); }
};

// Cyrillic glyphs come with the text itself, so a font names no character set.
struct FontSetting {
    std::string_view family = {};
    int hundredthsOfPoint = 0; // 2025 is 20.25 pt, 27 px at 96 dpi
    int weight = 400;          // 700 is bold
};

struct ControlLayout {
    std::string_view name = {}; // the control's objectName
    ControlKind kind = ControlKind::Label;
    std::string_view parent = {};                 // name of the frame it lies in; empty for the window itself
    int left = 0, top = 0, width = 0, height = 0; // twips, relative to the parent
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;           // a line's two ends, twips
    int lineWidth = 1;                            // a line's stroke, in pixels
    std::string_view text = {};                   // caption or label text
    std::optional<Colour> textColour = std::nullopt;
    const FontSetting* font = nullptr; // nullptr: the window's font
    std::string_view picture = {};     // id of a compiled-in picture ("doroga")
    int tabIndex = 0;                  // the focusable control with the lowest index has the focus first
    // What assistive technology calls a control with no text of its own; labels, frames with
    // a caption and buttons are called by their text.
    std::string_view accessibleName = {};
    AccessibleValueOf accessibleValue = nullptr; // a picture that stands for a quantity; nullptr: none
};

// One item of a window's menu bar: with no parent it stands on the bar itself; an item on
// the bar that other items name as their parent opens them as its drop-down.
struct MenuItemLayout {
    std::string_view name = {};
    std::string_view caption = {};
    std::string_view parent = {}; // empty: on the bar
};

// What a screen reader says of a window's client area when it takes the keyboard: the state of
// what the window shows, worked out from the window itself each time it is asked.
using AccessibleSummaryOf = std::string (*)(Window& window);

struct WindowLayout {
    std::string_view name = {}; // the window's objectName
    std::string_view title = {};
    int clientWidth = 0, clientHeight = 0;        // twips; a menu bar lies above and is not counted
    std::string_view icon = {};                   // id of a compiled-in picture; empty for none
    std::span<const ControlLayout> controls = {}; // back to front
    // What the window is, for assistive technology: the title names it, this says what it holds.
    std::string_view accessibleDescription = {};
    // A window whose controls take no focus may stand for one thing as a whole (the race): its
    // client area then takes the screen reader's focus, though never a key, and reads this.
    // nullptr: the client area is no object of its own.
    AccessibleSummaryOf accessibleSummary = nullptr;
};

} // namespace form
