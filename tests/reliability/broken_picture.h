// A picture decoder for tests that refuses one compiled-in picture and decodes the rest.
#pragma once

#include "form/picture_control.h"

#include <string>
#include <string_view>

namespace testing_support {

// Makes `resourcePath` undecodable from now on; returns the decoder that was in use.
inline form::PictureDecoder breakPicture(std::string_view resourcePath)
{
    static std::string broken;
    static form::PictureDecoder real = nullptr;
    broken = std::string(resourcePath);
    const form::PictureDecoder previous = form::setPictureDecoder(
        [](std::string_view path) { return path == broken ? QImage() : real(path); });
    if (!real)
        real = previous;
    return previous;
}

} // namespace testing_support
