// The compiled pictures as device-independent bitmaps the window draws from, and as icons.
#pragma once

#include "form/picture_data.h"

#include <windows.h>

#include <map>
#include <string>
#include <string_view>

namespace form_win32 {

// One picture ready for AlphaBlend: 32-bit, top-down, colours premultiplied by alpha.
struct PictureBitmap {
    HBITMAP bitmap = nullptr;
    int width = 0, height = 0; // pixels of the bitmap
    bool opaque = true;        // no pixel lets what lies behind show
};

class PictureBitmaps {
public:
    explicit PictureBitmaps(form::PictureTable table) : m_table(table) {}
    ~PictureBitmaps();
    PictureBitmaps(const PictureBitmaps&) = delete;
    PictureBitmaps& operator=(const PictureBitmaps&) = delete;

    // The picture of that id, or its double-resolution twin where `twin` asks for it and the
    // game holds one. Made on first use; throws ToolkitError for an id the table lacks.
    const PictureBitmap& bitmap(std::string_view id, bool twin);
    // The picture as an icon (its twin where asked for and held); the same rules.
    HICON icon(std::string_view id, bool twin);

    // The logical size of a picture: its own pixels, whichever of the two is drawn.
    SIZE logicalSize(std::string_view id) const;

private:
    const form::PictureData& pictureData(std::string_view id, bool twin) const;

    form::PictureTable m_table;
    std::map<std::string, PictureBitmap, std::less<>> m_bitmaps; // by id, "@2x" for a twin
    std::map<std::string, HICON, std::less<>> m_icons;
};

} // namespace form_win32
