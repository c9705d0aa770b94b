// PNG output through libpng.
#include "png_writer.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include <png.h>

namespace {

// libpng reports its errors by jumping back to the setjmp here, so nothing in this frame may
// need destroying: the rows and the file belong to the caller.
bool encode(png_structp writer, png_infop info, std::FILE* file, const RgbaPicture& picture, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(writer)))
        return false;
    png_init_io(writer, file);
    png_set_compression_level(writer, 9);
    png_set_IHDR(writer, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer, info);
    png_write_rows(writer, rows, static_cast<png_uint_32>(picture.height));
    png_write_end(writer, info);
    return true;
}

} // namespace

void writePng(const RgbaPicture& picture, const std::string& path)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file)
        throw std::runtime_error("cannot write " + path);
    std::vector<png_bytep> rows(static_cast<std::size_t>(picture.height));
    for (int row = 0; row < picture.height; ++row)
        rows[static_cast<std::size_t>(row)] =
            const_cast<png_bytep>(&picture.samples[static_cast<std::size_t>(row * picture.width * 4)]);
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = writer ? png_create_info_struct(writer) : nullptr;
    const bool encoded = info && encode(writer, info, file.get(), picture, rows.data());
    png_destroy_write_struct(&writer, info ? &info : nullptr);
    if (!encoded || std::fflush(file.get()) != 0)
        throw std::runtime_error("cannot write " + path);
}
