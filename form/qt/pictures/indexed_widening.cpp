// Widening indexed pixels, one by one: the compiler's own loop is as fast as a gather here.
#include "form/qt/pictures/indexed_widening.h"

namespace form_qt {

void widenIndexed(const uchar* indices, qsizetype indexStride, const QRgb* colours, QRgb* pixels, int width, int lines)
{
    for (int line = 0; line < lines; ++line, indices += indexStride, pixels += width)
        for (int x = 0; x < width; ++x)
            pixels[x] = colours[indices[x]];
}

} // namespace form_qt
