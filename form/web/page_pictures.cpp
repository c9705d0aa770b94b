// Pictures copied from the page's decoded bytes into words the form layer reads.
#include "form/web/page_pictures.h"

#include "form/web/page.h"

#include <algorithm>

namespace form_web {
namespace {

const std::string twinSuffix = "@2x";

} // namespace

PagePictures::PagePictures()
{
    takeNew();
}

void PagePictures::takeNew()
{
    const int count = gravlan_page_pictureCount();
    for (int index = int(m_decoded.size()); index < count; ++index) {
        auto decoded = std::make_unique<Decoded>();
        char id[64];
        const int length = gravlan_page_pictureId(index, id, int(sizeof id));
        decoded->id.assign(id, std::size_t(std::clamp(length, 0, int(sizeof id))));
        const int width = gravlan_page_pictureWidth(index);
        const int height = gravlan_page_pictureHeight(index);
        std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4);
        gravlan_page_copyPicture(index, rgba.data());
        decoded->words.reserve(rgba.size() / 4);
        for (std::size_t i = 0; i < rgba.size(); i += 4)
            decoded->words.push_back(std::uint32_t(rgba[i + 3]) << 24 | std::uint32_t(rgba[i]) << 16 |
                                     std::uint32_t(rgba[i + 1]) << 8 | std::uint32_t(rgba[i + 2]));
        decoded->data = {.width = width,
                         .height = height,
                         .bytesPerLine = width * 4,
                         .format = form::PixelFormat::Argb32,
                         .pixels = decoded->words.data(),
                         .colours = {}};
        m_decoded.push_back(std::move(decoded));
    }
    m_table.clear();
    for (const auto& picture : m_decoded) {
        if (picture->id.ends_with(twinSuffix))
            continue;
        const form::PictureData* twin = nullptr;
        for (const auto& other : m_decoded)
            if (other->id == picture->id + twinSuffix)
                twin = &other->data;
        m_table.push_back({picture->id, picture->data, twin});
    }
}

bool PagePictures::hasTwins() const
{
    return std::any_of(m_table.begin(), m_table.end(), [](const form::CompiledPicture& p) { return p.twin; });
}

} // namespace form_web
