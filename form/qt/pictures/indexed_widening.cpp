// Widening indexed pixels one by one, or eight at a time where the processor gathers.
#include "form/qt/pictures/indexed_widening.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define GRAVLAN_GATHER_WIDENING 1
#include <immintrin.h>
#endif

namespace form_qt {
namespace {

#ifdef GRAVLAN_GATHER_WIDENING
// A moving car's repaint widens some 6,700 pixels, which one by one cost more than the rest of
// the release.
[[gnu::target("avx2")]] void widenWithGathers(const uchar* indices, qsizetype indexStride, const QRgb* colours,
                                               QRgb* pixels, int width, int lines)
{
    for (int line = 0; line < lines; ++line, indices += indexStride, pixels += width) {
        int x = 0;
        for (; x + 8 <= width; x += 8) {
            const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(indices + x));
            const __m256i words =
                _mm256_i32gather_epi32(reinterpret_cast<const int*>(colours), _mm256_cvtepu8_epi32(eight), 4);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + x), words);
        }
        for (; x < width; ++x) // the last few of the line
            pixels[x] = colours[indices[x]];
    }
}
#endif

} // namespace

void widenOneByOne(const uchar* indices, qsizetype indexStride, const QRgb* colours, QRgb* pixels, int width,
                   int lines)
{
    for (int line = 0; line < lines; ++line, indices += indexStride, pixels += width)
        for (int x = 0; x < width; ++x)
            pixels[x] = colours[indices[x]];
}

Widening gatherWidening()
{
#ifdef GRAVLAN_GATHER_WIDENING
    return __builtin_cpu_supports("avx2") ? widenWithGathers : nullptr;
#else
    return nullptr;
#endif
}

} // namespace form_qt
