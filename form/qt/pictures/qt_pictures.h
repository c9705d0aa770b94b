// Compiled-in pictures as Qt images, read in place, and the decoder a toolkit turns them with.
#pragma once

#include "form/picture_data.h"
#include "form/window_plan.h"

#include <QImage>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace form_qt {

// The pixels of a compiled picture wrapped in an image, not copied: painting from the image,
// or from a pixmap of the same format, reads them in the program's own read-only pages.
QImage imageOf(const form::PictureData& pixels);

// The image a picture control paints from: what a pixmap of `picture` would hold on a raster
// screen, but an indexed picture stays indexed, where a pixmap would widen it to 32-bit copies.
QImage paintedImage(const QImage& picture);

// Turns a compiled picture, named by its id (a twin's id ends in "@2x"), into an image; a null
// image means it cannot be decoded. The program's reads the pixels in place (imageOf).
using PictureDecoder = std::function<QImage(std::string_view id, const form::PictureData& pixels)>;

// The pictures a toolkit shows, from its table through its decoder.
class Pictures {
public:
    Pictures(form::PictureTable table, PictureDecoder decoder);

    form::PictureTable table() const { return m_table; }

    // The picture of that id at its own pixels; throws ToolkitError naming it if the table has
    // none or it does not decode.
    QImage picture(std::string_view id) const;

    // The picture of that id as a window plan draws it: its own pixels or its twin's, in place,
    // where they are drawn pixel for pixel; else the twin shrunk to the planned size, made once
    // for each size. So at scale 1 nothing more is decoded or kept than the pictures themselves.
    // Throws ToolkitError naming the picture or its twin if it does not decode.
    QImage drawn(std::string_view id, const form::PicturePlan& plan) const;

private:
    form::PictureTable m_table;
    PictureDecoder m_decoder;
    // Shrunk twins by id and size; a window on a screen of another scale asks for other sizes.
    mutable std::map<std::pair<std::string, std::pair<int, int>>, QImage> m_shrunk;
};

} // namespace form_qt
