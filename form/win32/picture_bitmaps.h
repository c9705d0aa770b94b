// The compiled pictures as the device-format bitmaps a window draws from, made once per size.
#pragma once

#include "form/geometry.h"
#include "form/picture_data.h"
#include "form/win32/win32_handles.h"
#include "form/window_plan.h"

#include <windows.h>

#include <map>
#include <string>
#include <tuple>

namespace form_win32 {

// One picture at the size it is drawn: a 32-bit top-down DIB section, colours premultiplied by
// alpha, as AlphaBlend takes it.
struct PictureBitmap {
    Bitmap bitmap;
    form::Size size;    // device pixels
    bool opaque = true; // no pixel lets what lies behind show: copied, not blended
};

class PictureBitmaps {
public:
    PictureBitmaps() = default;
    PictureBitmaps(const PictureBitmaps&) = delete;
    PictureBitmaps& operator=(const PictureBitmaps&) = delete;

    // The bitmap of a planned picture: its source at its device size, shrunk by area where the
    // two differ (form::scaledPicture). Made the first time a window at that scale asks for it.
    const PictureBitmap& bitmap(const form::PicturePlan& picture);

private:
    // By source pixels and device size: a window at a scale met before finds its bitmaps made.
    std::map<std::tuple<const void*, int, int>, PictureBitmap> m_bitmaps;
};

} // namespace form_win32
