// The page's half of the web toolkit: what the C++ side asks of the browser, written in
// page_library.js. Views are the page's windows, by number; places and sizes are device pixels.
#pragma once

#include <cstdint>
#include <string_view>

extern "C" {
// The page learns the toolkit it hands its events to, and tells its device pixel ratio.
double gravlan_page_start(void* toolkit);

// The pictures the page holds so far: the count, then each one's id, size and, on request, its
// pixels as straight RGBA bytes, a line after another.
int gravlan_page_pictureCount();
int gravlan_page_pictureId(int picture, char* id, int capacity);
int gravlan_page_pictureWidth(int picture);
int gravlan_page_pictureHeight(int picture);
void gravlan_page_copyPicture(int picture, std::uint8_t* rgba);
// A picture the game draws itself is held as its correction only until it is drawn: the
// correction's length in bytes (0 for a picture the page has pixels of), its bytes, and the
// drawing handed back as straight RGBA bytes, after which the page drops the correction.
int gravlan_page_correctionLength(int picture);
void gravlan_page_copyCorrection(int picture, std::uint8_t* bytes);
void gravlan_page_drawnPicture(int picture, const std::uint8_t* rgba);

void gravlan_page_makeView(int view, const char* name, int nameLength);
// What assistive technology reads of a view beyond its title: what the window is, and whether its
// client area stands for it (the race), taking the focus and reading its summary.
void gravlan_page_describeView(int view, const char* description, int descriptionLength, int standsForTheWindow);
// The client area's summary, as it stands now; and news said at once through a live region.
void gravlan_page_setSummary(int view, const char* text, int textLength);
void gravlan_page_announce(int view, const char* text, int textLength);
void gravlan_page_addMenuItem(int view, const char* name, int nameLength, const char* caption, int captionLength,
                              const char* parent, int parentLength, int opensDropDown);
// Sizes the view's client area and drops its controls, for a new plan at `ratio`.
void gravlan_page_layView(int view, int width, int height, double ratio);
// A control over the canvas: a label, frame or button drawn by the page, or the element that
// names a picture or a line to assistive technology.
// A frame's border runs `frameBorderTop` below its box's top, through its caption's middle.
void gravlan_page_placeControl(int view, int control, int kind, int x, int y, int width, int height, const char* text,
                               int textLength, const char* accessibleName, int nameLength, int fontPixels,
                               const char* family, int familyLength, int weight, int colour, int frameBorderTop);
void gravlan_page_moveControl(int view, int control, int x, int y, int width, int height);
void gravlan_page_setValue(int view, int control, double current, double minimum, double maximum, const char* text,
                           int textLength);
// A picture control's pixels at its size on the screen: bytes made here, or one of the page's
// decoded pictures where the plan draws it at its own size.
void gravlan_page_setPicture(int view, int control, const std::uint8_t* rgba, int width, int height);
void gravlan_page_usePicture(int view, int control, int picture);

// One repaint of a rectangle: the background, then each piece back to front, clipped to it.
void gravlan_page_beginPaint(int view, int x, int y, int width, int height);
void gravlan_page_drawPicture(int view, int control, int x, int y);
void gravlan_page_fillRect(int view, int x, int y, int width, int height, int colour);
void gravlan_page_endPaint(int view);

void gravlan_page_showView(int view, const char* title, int titleLength, int focusControl);
void gravlan_page_hideView(int view);
void gravlan_page_showMessage(int view, const char* title, int titleLength, const char* text, int textLength);
void gravlan_page_useIcon(const char* picture, int pictureLength);
void gravlan_page_endProgram();
void gravlan_page_reportError(const char* message, int messageLength);
}

namespace form_web::page {

// Text for the calls above: a pointer and a length in bytes of UTF-8.
struct Text {
    const char* data;
    int length;
    Text(std::string_view text) : data(text.data()), length(int(text.size())) {}
};

} // namespace form_web::page
