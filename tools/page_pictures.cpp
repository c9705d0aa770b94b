// Build-time tool: writes the compiled-in pictures for the web page, which gets back from them
// the very pixels every desktop toolkit draws, and a list of what each must come to, for the
// page's tests. A picture is a lossless WebP file, or, for one the page draws with the game's
// own code, the correction from that drawing to the compiled pixels: the road's grain is noise
// no picture format compresses, while its JPEG file changed only about one pixel in eleven.
#include "assets/compiled_pictures.h"
#include "assets/drawn_pictures.h"
#include "assets/picture_correction.h"

#include <webp/encode.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// A picture's pixels as straight RGBA bytes, as the browser decodes them; a transparent pixel
// is transparent black, since a canvas keeps no colour under alpha 0.
std::vector<std::uint8_t> straightBytes(const form::PictureData& picture)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(std::size_t(picture.width) * std::size_t(picture.height) * 4);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            std::uint32_t pixel = form::pixelAt(picture, x, y);
            const std::uint32_t alpha = pixel >> 24;
            if (picture.format == form::PixelFormat::Argb32Premultiplied && alpha != 0 && alpha != 255) {
                std::fprintf(stderr, "gravlan-page-pictures: a pixel of partial alpha cannot be written straight\n");
                std::exit(1);
            }
            if (alpha == 0)
                pixel = 0;
            bytes.push_back(std::uint8_t(pixel >> 16));
            bytes.push_back(std::uint8_t(pixel >> 8));
            bytes.push_back(std::uint8_t(pixel));
            bytes.push_back(std::uint8_t(alpha));
        }
    return bytes;
}

// FNV-1a over the straight bytes: what the page's decoded picture must hash to.
std::uint32_t fingerprint(const std::vector<std::uint8_t>& bytes)
{
    std::uint32_t hash = 2166136261u;
    for (std::uint8_t byte : bytes)
        hash = (hash ^ byte) * 16777619u;
    return hash;
}

bool writeBytes(const std::string& file, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

// The compiled picture's grey levels, where every pixel is opaque and grey.
std::optional<assets::GreyPicture> greyLevels(const form::PictureData& picture)
{
    assets::GreyPicture grey{picture.width, picture.height, {}};
    grey.levels.reserve(std::size_t(picture.width) * std::size_t(picture.height));
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t pixel = form::pixelAt(picture, x, y);
            const std::uint8_t level = std::uint8_t(pixel);
            if (pixel >> 24 != 0xFF || std::uint8_t(pixel >> 8) != level || std::uint8_t(pixel >> 16) != level)
                return std::nullopt;
            grey.levels.push_back(level);
        }
    return grey;
}

// The correction that turns the game's drawing of `id` into the compiled picture, checked by
// applying it as the page will.
bool writeCorrection(const std::string& file, const std::string& id, const form::PictureData& picture)
{
    const std::optional<assets::GreyPicture> wanted = greyLevels(picture);
    const std::optional<assets::GreyPicture> drawn = assets::drawPicture(id);
    if (!wanted || !drawn) {
        std::fprintf(stderr, "gravlan-page-pictures: %s is %s\n", id.c_str(),
                     wanted ? "not a picture the game draws" : "not opaque grey, as a drawn picture must be");
        return false;
    }
    const std::vector<std::uint8_t> correction = assets::correctionBetween(*drawn, *wanted);
    if (assets::drawCorrected(id, correction) != wanted) {
        std::fprintf(stderr, "gravlan-page-pictures: the correction of %s does not give its pixels\n", id.c_str());
        return false;
    }
    return writeBytes(file, correction);
}

bool writeWebp(const std::string& file, const form::PictureData& picture, const std::vector<std::uint8_t>& bytes)
{
    WebPConfig config;
    WebPPicture encoded;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, 9) || !WebPPictureInit(&encoded))
        return false;
    encoded.use_argb = 1;
    encoded.width = picture.width;
    encoded.height = picture.height;
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    encoded.writer = WebPMemoryWrite;
    encoded.custom_ptr = &writer;
    const bool encodedWell = WebPPictureImportRGBA(&encoded, bytes.data(), picture.width * 4) &&
                             WebPEncode(&config, &encoded);
    WebPPictureFree(&encoded);
    const bool written = encodedWell && writeBytes(file, std::vector<std::uint8_t>(writer.mem, writer.mem + writer.size));
    WebPMemoryWriterClear(&writer);
    return written;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PICTURE_FOLDER EXPECTED.json [DRAWN_ID...]\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    // The pictures the page draws, by their ids without "@2x"; their twins are drawn too.
    const std::vector<std::string> drawn(argv + 3, argv + argc);
    for (const std::string& id : drawn)
        if (!form::findPicture(assets::compiledPictures(), id)) {
            std::fprintf(stderr, "%s: the game has no picture %s to draw\n", argv[0], id.c_str());
            return 2;
        }
    std::ofstream expected(argv[2], std::ios::trunc);
    expected << "{\n";
    bool first = true;
    for (const form::CompiledPicture& compiled : assets::compiledPictures()) {
        const std::string id(compiled.id);
        for (const auto& [name, picture] : {std::pair{id, &compiled.picture}, std::pair{id + "@2x", compiled.twin}}) {
            if (!picture)
                continue;
            const std::vector<std::uint8_t> bytes = straightBytes(*picture);
            const bool isDrawn = std::find(drawn.begin(), drawn.end(), id) != drawn.end();
            const std::string file = folder + "/" + name + (isDrawn ? ".correction" : ".webp");
            if (isDrawn ? !writeCorrection(file, name, *picture) : !writeWebp(file, *picture, bytes)) {
                std::fprintf(stderr, "%s: cannot write %s\n", argv[0], file.c_str());
                return 1;
            }
            expected << (first ? "" : ",\n") << "  \"" << name << "\": {\"width\": " << picture->width
                     << ", \"height\": " << picture->height << ", \"fingerprint\": " << fingerprint(bytes) << "}";
            first = false;
        }
    }
    expected << "\n}\n";
    return expected ? 0 : 1;
}
