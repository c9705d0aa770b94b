// What a grey picture's file changed in its drawing, as a small stream: the JPEG the road is kept
// in moves about one pixel in eleven by one level. The drawing plus its correction gives the
// compiled pixels exactly, in a fraction of the bytes of any lossless picture file of them.
#pragma once

#include "assets/drawn_pictures.h"

#include <cstdint>
#include <span>
#include <vector>

namespace assets {

// The stream that turns `drawn` into `wanted`, two pictures of one size: the width and height
// (16 bits each, little-endian), the bits of a gap's remainder and of a step's size beyond one
// (a byte each), the count of corrected pixels (32 bits), then for each corrected pixel in order
// the gap of unchanged pixels before it (its quotient in unary, its remainder in binary), its
// sign and its size beyond one, packed from each byte's top bit down. A step wraps round at 256
// levels, as the bytes do.
std::vector<std::uint8_t> correctionBetween(const GreyPicture& drawn, const GreyPicture& wanted);

// Adds the steps of `correction` to `picture`; false, and the picture left as it was, where the
// stream is not one for a picture of its size or runs short.
bool applyCorrection(GreyPicture& picture, std::span<const std::uint8_t> correction);

} // namespace assets
