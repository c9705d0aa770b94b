// The game's pictures as the page decoded them from its lossless files: the same pixels the
// desktop draws from its compiled-in table, held as 32-bit words.
#pragma once

#include "form/picture_data.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace form_web {

class PagePictures final {
public:
    // Takes every picture the page has decoded so far.
    PagePictures();

    // Takes the pictures the page has decoded since (the twins, once a screen first needs
    // them). Pictures already taken stay where they are, so plans that point at them hold.
    void takeNew();

    // Each picture by id with its "@2x" twin where the page has decoded one.
    form::PictureTable table() const { return m_table; }
    bool hasTwins() const;

private:
    struct Decoded {
        std::string id;
        std::vector<std::uint32_t> words; // 0xAARRGGBB, straight alpha
        form::PictureData data;
    };

    std::vector<std::unique_ptr<Decoded>> m_decoded;
    std::vector<form::CompiledPicture> m_table;
};

} // namespace form_web
