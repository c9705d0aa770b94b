// Compiled-in pictures as Qt images, read in place, and the decoder a toolkit turns them with.
#pragma once

#include "form/picture_data.h"

#include <QImage>

#include <functional>
#include <string_view>

class QWidget;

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

    // The picture of that id; throws ToolkitError naming it if the table has none or it does
    // not decode.
    QImage picture(std::string_view id) const;

    // Its twin with twice the pixels each way, where `widget` lies on a screen with the pixels
    // for it (showsDoublePictures); otherwise, or where the game holds no twin, a null image.
    // So at scale 1 nothing more is decoded or kept than the pictures themselves.
    QImage doublePicture(std::string_view id, const QWidget& widget) const;

private:
    form::PictureTable m_table;
    PictureDecoder m_decoder;
};

// Whether `widget` lies on a screen with the pixels for double-resolution pictures: a device
// pixel ratio above 1.5.
bool showsDoublePictures(const QWidget& widget);

} // namespace form_qt
