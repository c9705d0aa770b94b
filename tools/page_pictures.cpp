// Build-time tool: writes the compiled-in pictures as lossless WebP files for the web page, which
// decodes them back to the very pixels every desktop toolkit draws, and a list of what each
// decodes to, for the page's tests.
#include "assets/compiled_pictures.h"

#include <webp/encode.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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
    bool written = false;
    if (encodedWell) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(writer.mem), std::streamsize(writer.size));
        written = bool(out);
    }
    WebPMemoryWriterClear(&writer);
    return written;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PICTURE_FOLDER EXPECTED.json\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    std::ofstream expected(argv[2], std::ios::trunc);
    expected << "{\n";
    bool first = true;
    for (const form::CompiledPicture& compiled : assets::compiledPictures()) {
        const std::string id(compiled.id);
        for (const auto& [name, picture] : {std::pair{id, &compiled.picture}, std::pair{id + "@2x", compiled.twin}}) {
            if (!picture)
                continue;
            const std::vector<std::uint8_t> bytes = straightBytes(*picture);
            if (!writeWebp(folder + "/" + name + ".webp", *picture, bytes)) {
                std::fprintf(stderr, "%s: cannot write %s/%s.webp\n", argv[0], folder.c_str(), name.c_str());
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
