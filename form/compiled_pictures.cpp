// The tables of compiled-in pictures.
#include "form/compiled_pictures.h"

#include <vector>

namespace form {
namespace {

// Built on first use: the tables register themselves before main, in no set order.
std::vector<std::span<const CompiledPicture>>& tables()
{
    static std::vector<std::span<const CompiledPicture>> registered;
    return registered;
}

} // namespace

bool registerCompiledPictures(std::span<const CompiledPicture> pictures)
{
    tables().push_back(pictures);
    return true;
}

QImage compiledPicture(std::string_view name)
{
    for (const auto& table : tables())
        for (const CompiledPicture& picture : table) {
            if (picture.name != name)
                continue;
            // Read-only pixels: painting from the image, or from a pixmap of the same format,
            // uses them where they lie, in the program's own read-only pages.
            QImage image(static_cast<const uchar*>(picture.pixels), picture.width, picture.height, picture.bytesPerLine,
                         picture.format);
            if (!picture.colours.empty())
                image.setColorTable(QList<QRgb>(picture.colours.begin(), picture.colours.end()));
            image.setDevicePixelRatio(picture.devicePixelRatio);
            return image;
        }
    return {};
}

} // namespace form
