// The game's pictures as the page holds them: the ones it decoded from its lossless files, and
// the ones it draws with the game's own code from a small correction the build wrote, the road
// among them. Either way they are the same pixels the desktop draws from its compiled-in table.
// The page draws a picture shown at its own size straight from its copy; only a picture the plan
// shrinks has its pixels copied here.
#pragma once

#include "form/picture_data.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace form_web {

// A picture drawn with the game's own code: grey levels, a line after another from the top.
struct GreyLevels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> levels;
};

// Draws picture `id` ("doroga", "doroga@2x") and makes it exact with `correction`, the file the
// build wrote for it; nullopt where the game draws no such picture or the correction does not fit.
using PictureDrawer = std::optional<GreyLevels> (*)(std::string_view id, std::span<const std::uint8_t> correction);

class PagePictures final {
public:
    // Takes every picture the page holds so far: ids and sizes.
    explicit PagePictures(PictureDrawer drawer);

    // Takes the pictures the page has received since (the twins, once a screen first needs
    // them). Pictures already taken stay where they are, so plans that point at them hold.
    void takeNew();

    // The page's own number for a picture of the table, to draw it from its copy; a picture the
    // page holds as a correction only is drawn first. Throws form::ToolkitError where it cannot be.
    int shownIndex(const form::PictureData& picture);
    // Copies a picture's pixels from the page, the first time they are needed, as 0xAARRGGBB
    // words with straight alpha; until then the picture's data has sizes only.
    void loadPixels(const form::PictureData& picture);

    // Each picture by id with its "@2x" twin where the page holds one.
    form::PictureTable table() const { return m_table; }
    bool hasTwins() const;

private:
    struct Held {
        int pageIndex = 0;
        std::string id;
        std::vector<std::uint32_t> words; // 0xAARRGGBB, straight alpha
        form::PictureData data;
    };

    Held* heldOf(const form::PictureData& picture) const;
    void draw(const Held& held);

    PictureDrawer m_drawer;
    std::vector<std::unique_ptr<Held>> m_held;
    std::vector<form::CompiledPicture> m_table;
};

} // namespace form_web
