// GIF output through giflib.
#include "gif_writer.h"

#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include <gif_lib.h>

namespace {

// giflib hands the encoded bytes here; they are collected and written in one go.
int collectBytes(GifFileType* gif, const GifByteType* data, int length)
{
    auto* bytes = static_cast<std::vector<char>*>(gif->UserData);
    // giflib calls this repeatedly during one encoding, so each piece is appended; the vector
    // behind UserData must outlive the encoder handle.
    bytes->insert(bytes->end(), data, data + length);
    // Any other count tells giflib that the write failed.
    return length;
}

} // namespace

void writeGif(const IndexedPicture& picture, const std::string& path)
{
    std::vector<GifColorType> colours;
    for (const auto& entry : picture.palette)
        colours.push_back({entry.red, entry.green, entry.blue});
    // GifMakeMapObject copies the colours into its own map and returns null for a count such as
    // 200, while 256 passes. The smart pointer frees the map on exceptions too.
    std::unique_ptr<ColorMapObject, decltype(&GifFreeMapObject)> palette(
        GifMakeMapObject(static_cast<int>(colours.size()), colours.data()), &GifFreeMapObject);
    if (!palette)
        throw std::runtime_error("GIF palette size must be a power of two: " + path);

    std::vector<char> encoded;
    int error = 0;
    GifFileType* gif = EGifOpen(&encoded, collectBytes, &error);
    if (gif == nullptr)
        throw std::runtime_error("cannot create " + path);
    // Must come before the screen descriptor, which writes the version stamp; the graphic control
    // extension needs GIF89a.
    EGifSetGifVersion(gif, true);

    auto fail = [&](const char* step) {
        EGifCloseFile(gif, &error);
        throw std::runtime_error(std::string("GIF ") + step + " failed for " + path);
    };
    // 8 bits per primary colour; the background is the transparent entry.
    if (EGifPutScreenDesc(gif, picture.width, picture.height, 8, picture.transparentIndex, palette.get()) != GIF_OK)
        fail("screen descriptor");

    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.UserInputFlag = false;
    control.DelayTime = 0;
    control.TransparentColor = picture.transparentIndex;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) != GIF_OK)
        fail("graphic control extension");

    if (EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, nullptr) != GIF_OK)
        fail("image descriptor");
    // EGifPutLine takes a writable buffer, so each row is copied out of the const picture.
    std::vector<GifPixelType> line(static_cast<std::size_t>(picture.width));
    for (int row = 0; row < picture.height; ++row) {
        for (int column = 0; column < picture.width; ++column)
            line[static_cast<std::size_t>(column)] = picture.at(column, row);
        if (EGifPutLine(gif, line.data(), picture.width) != GIF_OK)
            fail("image data");
    }
    // Closing writes the trailer through collectBytes, so the bytes are complete only after this.
    // The target file is opened later still, so an encoding error leaves an existing file
    // untouched.
    if (EGifCloseFile(gif, &error) != GIF_OK)
        throw std::runtime_error("GIF close failed for " + path);

    std::ofstream file(path, std::ios::binary);
    file.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
    // A failed open or write leaves the stream failed, so this one test covers both and the flush.
    if (!file.flush())
        throw std::runtime_error("cannot write " + path);
}
