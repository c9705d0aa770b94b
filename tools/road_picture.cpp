// Draws the road pixel by pixel and writes it as a baseline JPEG.
#include "road_picture.h"

#include "small_prng.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

namespace {

// At scale 1; a picture drawn at scale 2 has twice as many pixels each way.
constexpr int roadWidth = 652;  // px
constexpr int roadHeight = 198; // px

constexpr int upperVergeLastRow = 7;
constexpr int lowerVergeFirstRow = 188;
constexpr int centreLineFirstRow = 90;
constexpr int centreLineLastRow = 99;

constexpr int vergeGrey = 110;
constexpr int surfaceGrey = 141;
constexpr int dashGrey = 213;

struct ColumnRange {
    int first;
    int last;
};

// The centre line is ten dashes, 48 to 55 px long, the first from the left edge, the last to the right edge.
constexpr std::array<ColumnRange, 10> centreLineDashes{{
    {0, 49},
    {68, 116},
    {134, 186},
    {203, 255},
    {272, 319},
    {335, 382},
    {400, 454},
    {466, 516},
    {533, 582},
    {597, 651},
}};

// `column` and the dashes are counted in pixels of scale 1.
bool isInDash(int column)
{
    for (const auto& dash : centreLineDashes) {
        if (column >= dash.first && column <= dash.last)
            return true;
    }
    return false;
}

// A triangular speckle centred on zero, from -2 * spread to 2 * spread.
int speckle(SmallPrng& random, int spread)
{
    return random.between(-spread, spread) + random.between(-spread, spread);
}

} // namespace

GreyPicture drawRoad(int scale)
{
    if (scale < 1)
        throw std::invalid_argument("the road's scale must be 1 or more");
    // Every strip, lane and dash keeps its place; the grain is drawn afresh at each pixel, so
    // a picture of scale 2 has finer grain rather than doubled pixels.
    const int width = roadWidth * scale;
    const int height = roadHeight * scale;
    GreyPicture road{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height))};
    SmallPrng random(0x0d0a06au);
    for (int row = 0; row < height; ++row) {
        const int roadRow = row / scale;
        for (int column = 0; column < width; ++column) {
            int level = 0;
            if (roadRow <= upperVergeLastRow)
                level = vergeGrey; // flat: the upper verge has no grain
            else if (roadRow >= lowerVergeFirstRow)
                level = vergeGrey + speckle(random, 1);
            else if (roadRow >= centreLineFirstRow && roadRow <= centreLineLastRow && isInDash(column / scale))
                level = dashGrey + speckle(random, 4);
            else
                level = surfaceGrey + speckle(random, 6); // stays within 129..153 before compression
            road.levels[static_cast<std::size_t>(row * width + column)] = static_cast<std::uint8_t>(level);
        }
    }
    return road;
}

void writeRoadJpeg(const GreyPicture& road, const std::string& path)
{
    jpeg_compress_struct compressor{};
    jpeg_error_mgr errors{};
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);

    unsigned char* encoded = nullptr;
    unsigned long encodedSize = 0;
    jpeg_mem_dest(&compressor, &encoded, &encodedSize);

    // Fed as YCbCr with both chroma samples at exactly 128: the decoder turns that back into R = G = B.
    compressor.image_width = static_cast<JDIMENSION>(road.width);
    compressor.image_height = static_cast<JDIMENSION>(road.height);
    compressor.input_components = 3;
    compressor.in_color_space = JCS_YCbCr;
    jpeg_set_defaults(&compressor);
    jpeg_set_colorspace(&compressor, JCS_YCbCr);
    jpeg_set_quality(&compressor, 100, TRUE); // TRUE: baseline quantisation tables
    compressor.dct_method = JDCT_ISLOW;
    compressor.optimize_coding = TRUE; // still baseline Huffman coding, just smaller tables
    compressor.write_JFIF_header = TRUE;
    for (int component = 0; component < 3; ++component) {
        // No chroma subsampling, so no upsampling filter touches the flat chroma planes.
        compressor.comp_info[component].h_samp_factor = 1;
        compressor.comp_info[component].v_samp_factor = 1;
    }

    jpeg_start_compress(&compressor, TRUE);
    std::vector<JSAMPLE> scanline(static_cast<std::size_t>(road.width) * 3);
    while (compressor.next_scanline < compressor.image_height) {
        const auto row = static_cast<int>(compressor.next_scanline);
        for (int column = 0; column < road.width; ++column) {
            const auto sample = static_cast<std::size_t>(column) * 3;
            scanline[sample] = road.levels[static_cast<std::size_t>(row * road.width + column)];
            scanline[sample + 1] = 128;
            scanline[sample + 2] = 128;
        }
        JSAMPROW rows[] = {scanline.data()};
        jpeg_write_scanlines(&compressor, rows, 1);
    }
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);

    std::FILE* file = std::fopen(path.c_str(), "wb");
    const bool written = file != nullptr && std::fwrite(encoded, 1, encodedSize, file) == encodedSize;
    const bool closed = file != nullptr && std::fclose(file) == 0;
    std::free(encoded);
    if (!written || !closed)
        throw std::runtime_error("cannot write " + path);
}
