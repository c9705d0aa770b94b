// Pictures the page holds: sizes taken, drawn pictures drawn on first use, pixels copied on demand.
#include "form/web/page_pictures.h"

#include "form/toolkit_error.h"
#include "form/web/page.h"

#include <algorithm>

namespace form_web {
namespace {

const std::string twinSuffix = "@2x";

} // namespace

PagePictures::PagePictures(PictureDrawer drawer) : m_drawer(drawer)
{
    takeNew();
}

void PagePictures::takeNew()
{
    const int count = gravlan_page_pictureCount();
    for (int index = int(m_held.size()); index < count; ++index) {
        auto held = std::make_unique<Held>();
        char id[64];
        const int length = gravlan_page_pictureId(index, id, int(sizeof id));
        held->id.assign(id, std::size_t(std::clamp(length, 0, int(sizeof id))));
        held->pageIndex = index;
        held->data = {.width = gravlan_page_pictureWidth(index),
                      .height = gravlan_page_pictureHeight(index),
                      .bytesPerLine = gravlan_page_pictureWidth(index) * 4,
                      .format = form::PixelFormat::Argb32,
                      .pixels = nullptr,
                      .colours = {}};
        m_held.push_back(std::move(held));
    }
    m_table.clear();
    for (const auto& picture : m_held) {
        if (picture->id.ends_with(twinSuffix))
            continue;
        const form::PictureData* twin = nullptr;
        for (const auto& other : m_held)
            if (other->id == picture->id + twinSuffix)
                twin = &other->data;
        m_table.push_back({picture->id, picture->data, twin});
    }
}

PagePictures::Held* PagePictures::heldOf(const form::PictureData& picture) const
{
    // A twin is its held data itself; a picture's own data is the table's copy.
    std::string_view id;
    for (const form::CompiledPicture& entry : m_table)
        if (&entry.picture == &picture)
            id = entry.id;
    for (const auto& held : m_held)
        if (&held->data == &picture || (!id.empty() && held->id == id))
            return held.get();
    return nullptr;
}

void PagePictures::draw(const Held& held)
{
    std::vector<std::uint8_t> correction(std::size_t(gravlan_page_correctionLength(held.pageIndex)));
    gravlan_page_copyCorrection(held.pageIndex, correction.data());
    const std::optional<GreyLevels> drawn = m_drawer ? m_drawer(held.id, correction) : std::nullopt;
    if (!drawn || drawn->width != held.data.width || drawn->height != held.data.height)
        throw form::ToolkitError("картинка " + held.id + " не рисуется: поправка к ней не подходит");
    // Opaque grey: red, green and blue at the level, alpha 255, the bytes a canvas takes, each
    // pixel's four written as one word (WebAssembly's memory is little-endian).
    std::vector<std::uint32_t> rgba(drawn->levels.size());
    std::transform(drawn->levels.begin(), drawn->levels.end(), rgba.begin(),
                   [](std::uint8_t level) { return 0xFF000000u | level * 0x010101u; });
    gravlan_page_drawnPicture(held.pageIndex, reinterpret_cast<const std::uint8_t*>(rgba.data()));
}

int PagePictures::shownIndex(const form::PictureData& picture)
{
    const Held* held = heldOf(picture);
    if (!held)
        return -1;
    if (gravlan_page_correctionLength(held->pageIndex) > 0)
        draw(*held);
    return held->pageIndex;
}

void PagePictures::loadPixels(const form::PictureData& picture)
{
    Held* held = heldOf(picture);
    if (!held || held->data.pixels)
        return;
    shownIndex(picture);
    std::vector<std::uint8_t> rgba(std::size_t(held->data.width) * std::size_t(held->data.height) * 4);
    gravlan_page_copyPicture(held->pageIndex, rgba.data());
    held->words.reserve(rgba.size() / 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        held->words.push_back(std::uint32_t(rgba[i + 3]) << 24 | std::uint32_t(rgba[i]) << 16 |
                              std::uint32_t(rgba[i + 1]) << 8 | std::uint32_t(rgba[i + 2]));
    held->data.pixels = held->words.data();
    for (form::CompiledPicture& entry : m_table)
        if (entry.id == held->id)
            entry.picture.pixels = held->data.pixels;
}

bool PagePictures::hasTwins() const
{
    return std::any_of(m_table.begin(), m_table.end(), [](const form::CompiledPicture& p) { return p.twin; });
}

} // namespace form_web
