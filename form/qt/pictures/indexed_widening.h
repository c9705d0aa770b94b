// An indexed picture's bytes widened into 32-bit pixels through its colour table, a scan line at
// a time: how the picture control draws the road and the cars.
#pragma once

#include <QRgb>
#include <QtGlobal>

namespace form_qt {

// Widens `lines` scan lines of `width` indices each, the scan lines `indexStride` bytes apart,
// into width × lines pixels one line after another: pixels[line * width + x] =
// colours[indices[line * indexStride + x]]. Reads the `width` indices of each line and no more.
using Widening = void (*)(const uchar* indices, qsizetype indexStride, const QRgb* colours, QRgb* pixels, int width,
                          int lines);

void widenOneByOne(const uchar* indices, qsizetype indexStride, const QRgb* colours, QRgb* pixels, int width,
                   int lines);

// Eight pixels a step with AVX2's gather; nullptr where the processor or the build has none.
Widening gatherWidening();

// The fastest widening this processor has, chosen once; inline, as every repaint asks for it.
inline Widening widening()
{
    static const Widening chosen = gatherWidening() ? gatherWidening() : widenOneByOne;
    return chosen;
}

} // namespace form_qt
