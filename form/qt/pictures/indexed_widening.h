// An indexed picture's bytes widened into 32-bit pixels through its colour table, a scan line at
// a time: how the picture control draws the road and the cars.
#pragma once

#include <QRgb>
#include <QtGlobal>

namespace form_qt {

// Widens `lines` scan lines of `width` indices each, the scan lines `indexStride` bytes apart,
// into width × lines pixels one line after another: pixels[line * width + x] =
// colours[indices[line * indexStride + x]]. Reads the `width` indices of each line and no more.
void widenIndexed(const uchar* indices, qsizetype indexStride, const QRgb* colours, QRgb* pixels, int width, int lines);

} // namespace form_qt
