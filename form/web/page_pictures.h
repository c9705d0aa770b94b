// The game's pictures as the page decoded them from its lossless files: the same pixels the
// desktop draws from its compiled-in table. The page draws a picture shown at its own size
// straight from its decoded copy; only a picture the plan shrinks has its pixels copied here.
#pragma once

#include "form/picture_data.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace form_web {

class PagePictures final {
public:
    // Takes every picture the page has decoded so far: ids and sizes.
    PagePictures();

    // Takes the pictures the page has decoded since (the twins, once a screen first needs
    // them). Pictures already taken stay where they are, so plans that point at them hold.
    void takeNew();

    // The page's own number for a picture of the table, to draw it from its decoded copy.
    int pageIndex(const form::PictureData& picture) const;
    // Copies a picture's pixels from the page, the first time they are needed, as 0xAARRGGBB
    // words with straight alpha; until then the picture's data has sizes only.
    void loadPixels(const form::PictureData& picture);

    // Each picture by id with its "@2x" twin where the page has decoded one.
    form::PictureTable table() const { return m_table; }
    bool hasTwins() const;

private:
    struct Decoded {
        int pageIndex = 0;
        std::string id;
        std::vector<std::uint32_t> words; // 0xAARRGGBB, straight alpha
        form::PictureData data;
    };

    Decoded* decodedOf(const form::PictureData& picture) const;

    std::vector<std::unique_ptr<Decoded>> m_decoded;
    std::vector<form::CompiledPicture> m_table;
};

} // namespace form_web
