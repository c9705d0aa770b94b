// Pictures decoded at build time and compiled in as pixels, found by the name the layouts give.
#pragma once

#include <QImage>

#include <span>
#include <string_view>

namespace form {

// One picture as its decoder left it; the build writes a table of these (tools/picture_pixels).
struct CompiledPicture {
    std::string_view name; // the resource path the layouts name it by
    int width, height;     // pixels
    qsizetype bytesPerLine;
    QImage::Format format;
    qreal devicePixelRatio;
    const void* pixels;
    std::span<const QRgb> colours; // the colour table of an indexed picture; empty otherwise
};

// Makes a table's pictures known; the generated table calls it before main. Returns true.
bool registerCompiledPictures(std::span<const CompiledPicture> pictures);

// The compiled-in picture of that name, its pixels read in place; a null image if none.
QImage compiledPicture(std::string_view name);

} // namespace form
