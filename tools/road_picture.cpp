// Writes the road, drawn pixel by pixel (assets/drawn_pictures.cpp), as a baseline JPEG.
#include "road_picture.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

void writeRoadJpeg(const assets::GreyPicture& road, const std::string& path)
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
