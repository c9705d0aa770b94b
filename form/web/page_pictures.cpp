// Pictures copied from the page's decoded bytes into words the form layer reads.
#include "form/web/page_pictures.h"

#include "form/web/page.h"

#include <algorithm>
#include <string_view>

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
        decoded->pageIndex = index;
        decoded->data = {.width = gravlan_page_pictureWidth(index),
                         .height = gravlan_page_pictureHeight(index),
                         .bytesPerLine = gravlan_page_pictureWidth(index) * 4,
                         .format = form::PixelFormat::Argb32,
                         .pixels = nullptr,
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

PagePictures::Decoded* PagePictures::decodedOf(const form::PictureData& picture) const
{
    // A twin is its decoded data itself; a picture's own data is the table's copy.
    std::string_view id;
    for (const form::CompiledPicture& entry : m_table)
        if (&entry.picture == &picture)
            id = entry.id;
    for (const auto& decoded : m_decoded)
        if (&decoded->data == &picture || (!id.empty() && decoded->id == id))
            return decoded.get();
    return nullptr;
}

int PagePictures::pageIndex(const form::PictureData& picture) const
{
    const Decoded* decoded = decodedOf(picture);
    return decoded ? decoded->pageIndex : -1;
}

void PagePictures::loadPixels(const form::PictureData& picture)
{
    Decoded* decoded = decodedOf(picture);
    if (!decoded || decoded->data.pixels)
        return;
    std::vector<std::uint8_t> rgba(std::size_t(decoded->data.width) * std::size_t(decoded->data.height) * 4);
    gravlan_page_copyPicture(decoded->pageIndex, rgba.data());
    decoded->words.reserve(rgba.size() / 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        decoded->words.push_back(std::uint32_t(rgba[i + 3]) << 24 | std::uint32_t(rgba[i]) << 16 |
                                 std::uint32_t(rgba[i + 1]) << 8 | std::uint32_t(rgba[i + 2]));
    decoded->data.pixels = decoded->words.data();
    for (form::CompiledPicture& entry : m_table)
        if (entry.id == decoded->id)
            entry.picture.pixels = decoded->data.pixels;
}

bool PagePictures::hasTwins() const
{
    return std::any_of(m_table.begin(), m_table.end(), [](const form::CompiledPicture& p) { return p.twin; });
}

} // namespace form_web
