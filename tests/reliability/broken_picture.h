// A picture decoder for tests that refuses one compiled-in picture and decodes the rest.
#pragma once

#include "scoped_seam.h"

#include <string>
#include <string_view>

namespace testing_support {

// While it lives, `resourcePath` cannot be decoded; the other pictures decode as before.
class BrokenPicture {
public:
    explicit BrokenPicture(std::string_view resourcePath) : m_decoder(decodeAllButTheBrokenOne)
    {
        s_broken = std::string(resourcePath);
        s_real = m_decoder.previous();
    }

private:
    static QImage decodeAllButTheBrokenOne(std::string_view path) { return path == s_broken ? QImage() : s_real(path); }

    static inline std::string s_broken;
    static inline form::PictureDecoder s_real = nullptr; // the decoder in place before
    ScopedPictureDecoder m_decoder;
};

} // namespace testing_support
