// The correction stream: gaps between corrected pixels in Rice codes, steps as sign and size.
#include "assets/picture_correction.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <stdexcept>

namespace assets {
namespace {

// Width 2, height 2, the two bit widths 1 each, count 4: the bytes ahead of the packed bits.
constexpr std::size_t headerBytes = 10;
// The writer tries no wider remainder and the reader accepts none, so a width read from a stream
// stays within what one BitReader::take can return.
constexpr int largestRemainderBits = 24;
constexpr int largestSizeBits = 7; // a step of one to 128 levels either way

// A level's step from `from` to `to`, wrapped into -128..127.
int stepBetween(std::uint8_t from, std::uint8_t to)
{
    // The first cast reduces the difference modulo 256 and the second reads its upper half as
    // negative: 250 to 3 is -247, which becomes 9, and 3 to 250 becomes -9.
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(to - from));
}

class BitWriter {
public:
    void put(std::uint32_t value, int bits)
    {
        for (int bit = bits - 1; bit >= 0; --bit) {
            // Each new byte starts as zeros, so a zero bit only has to advance the count.
            if (m_used % 8 == 0)
                m_bytes.push_back(0);
            if ((value >> bit) & 1u)
                m_bytes.back() |= std::uint8_t(0x80u >> (m_used % 8));
            ++m_used;
        }
    }
    void putOnes(std::size_t count)
    {
        for (; count > 0; --count)
            put(1, 1);
    }
    // Call this last: the bytes move out, but m_used is not reset to match.
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_used = 0;
};

// Reads the stream through a 64-bit window, so that a run of ones is counted at once.
class BitReader {
public:
    // Only a view is kept, so the bytes must outlive the reader.
    explicit BitReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::optional<std::uint32_t> take(int bits)
    {
        // Zero bits succeed even at the end of the stream, and the shift below would otherwise be
        // by 64, which is undefined for a 64-bit value.
        if (bits == 0)
            return 0;
        refill();
        if (m_held < bits)
            return std::nullopt;
        const auto value = std::uint32_t(m_window >> (64 - bits));
        drop(bits);
        return value;
    }
    // A run of one bits ended by a zero bit, no longer than `most`.
    std::optional<std::size_t> takeUnary(std::size_t most)
    {
        std::size_t ones = 0;
        for (;;) {
            refill();
            if (m_held == 0)
                return std::nullopt;
            // A run may fill the window, so it is counted in pieces: if every held bit is a one,
            // they are dropped and the loop refills. Running out before the ending zero gives
            // nullopt.
            const int run = std::min(std::countl_one(m_window), m_held);
            ones += std::size_t(run);
            if (ones > most)
                return std::nullopt;
            if (run < m_held) {
                drop(run + 1);
                return ones;
            }
            drop(run);
        }
    }
    // Nothing but the last byte's padding is left.
    bool atEnd() const { return m_next == m_bytes.size() && m_held < 8; }

private:
    void refill()
    {
        // Each byte lands right below the bits held: with 5 held it is shifted by 51, into bits 58
        // to 51. Loading stops once a whole byte no longer fits, so at least 57 bits are held
        // unless the input has run out.
        for (; m_held <= 56 && m_next < m_bytes.size(); m_held += 8)
            m_window |= std::uint64_t(m_bytes[m_next++]) << (56 - m_held);
    }
    void drop(int bits)
    {
        // Shifting a 64-bit value by 64 is undefined, and a full window can be dropped at once.
        m_window = bits == 64 ? 0 : m_window << bits;
        m_held -= bits;
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_next = 0;
    std::uint64_t m_window = 0; // the next bits from the top; zeros below the bits held
    int m_held = 0;
};

void putLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, int count)
{
    for (int byte = 0; byte < count; ++byte)
        bytes.push_back(std::uint8_t(value >> (8 * byte)));
}

std::uint32_t littleEndian(std::span<const std::uint8_t> bytes)
{
    std::uint32_t value = 0;
    for (std::size_t byte = bytes.size(); byte > 0; --byte)
        value = value << 8 | bytes[byte - 1];
    return value;
}

// The bits needed for `value`: 0 for 0.
int bitsFor(std::uint32_t value)
{
    int bits = 0;
    for (; value != 0; value >>= 1)
        ++bits;
    return bits;
}

struct Corrected {
    std::size_t gap; // unchanged pixels since the last corrected one
    int step;
};

// The size of the packed part for a given remainder width. Its terms must match what
// correctionBetween writes per pixel: the quotient's ones, their ending zero, the remainder, the
// sign and the size.
std::size_t codedBits(const std::vector<Corrected>& corrected, int remainderBits, int sizeBits)
{
    std::size_t bits = 0;
    for (const Corrected& pixel : corrected)
        bits += (pixel.gap >> remainderBits) + 1 + std::size_t(remainderBits) + 1 + std::size_t(sizeBits);
    return bits;
}

} // namespace

std::vector<std::uint8_t> correctionBetween(const GreyPicture& drawn, const GreyPicture& wanted)
{
    if (drawn.width != wanted.width || drawn.height != wanted.height || drawn.width > 0xFFFF ||
        drawn.height > 0xFFFF || drawn.levels.size() != wanted.levels.size())
        throw std::invalid_argument("a correction needs two pictures of one size, each under 65536 px");
    std::vector<Corrected> corrected;
    std::size_t gap = 0;
    // Starting at 1 keeps the subtraction below from wrapping when the pictures are identical.
    int largestSize = 1;
    for (std::size_t pixel = 0; pixel < drawn.levels.size(); ++pixel) {
        const int step = stepBetween(drawn.levels[pixel], wanted.levels[pixel]);
        if (step == 0) {
            ++gap;
            continue;
        }
        corrected.push_back({gap, step});
        largestSize = std::max(largestSize, step < 0 ? -step : step);
        gap = 0;
    }
    // Sizes are stored less one, so if every step is one level either way they take no bits; a
    // largest size of 3 takes two.
    const int sizeBits = bitsFor(std::uint32_t(largestSize - 1));
    // The remainder's width that codes these gaps in the fewest bits.
    int remainderBits = 0;
    // Only a strictly smaller total replaces the choice, so a tie keeps the narrower width and an
    // empty list keeps 0.
    for (int bits = 1; bits <= largestRemainderBits; ++bits)
        if (codedBits(corrected, bits, sizeBits) < codedBits(corrected, remainderBits, sizeBits))
            remainderBits = bits;

    std::vector<std::uint8_t> stream;
    putLittleEndian(stream, std::uint32_t(drawn.width), 2);
    putLittleEndian(stream, std::uint32_t(drawn.height), 2);
    stream.push_back(std::uint8_t(remainderBits));
    stream.push_back(std::uint8_t(sizeBits));
    putLittleEndian(stream, std::uint32_t(corrected.size()), 4);
    BitWriter bits;
    for (const Corrected& pixel : corrected) {
        // With a 3-bit remainder and no size bits, a gap of 11 and a step of -1 become 10, 011, 1:
        // quotient one and its ending zero, remainder three, minus sign.
        bits.putOnes(pixel.gap >> remainderBits);
        bits.put(0, 1);
        bits.put(std::uint32_t(pixel.gap), remainderBits); // put keeps the low bits only
        bits.put(pixel.step < 0 ? 1 : 0, 1);
        bits.put(std::uint32_t((pixel.step < 0 ? -pixel.step : pixel.step) - 1), sizeBits);
    }
    const std::vector<std::uint8_t> packed = bits.take();
    stream.insert(stream.end(), packed.begin(), packed.end());
    return stream;
}

// Works on a copy of the levels and hands it over only after the whole stream has been checked.
bool applyCorrection(GreyPicture& picture, std::span<const std::uint8_t> correction)
{
    // The length is tested first because the subspans after it need those bytes to exist.
    if (correction.size() < headerBytes || int(littleEndian(correction.subspan(0, 2))) != picture.width ||
        int(littleEndian(correction.subspan(2, 2))) != picture.height)
        return false;
    const int remainderBits = correction[4];
    const int sizeBits = correction[5];
    const std::uint32_t count = littleEndian(correction.subspan(6, 4));
    // These limits come before any bit is read, as the widths are used as shift counts. Each entry
    // corrects a different pixel, so there cannot be more entries than pixels.
    if (remainderBits > largestRemainderBits || sizeBits > largestSizeBits || count > picture.levels.size())
        return false;
    BitReader bits(correction.subspan(headerBytes));
    std::vector<std::uint8_t> levels = picture.levels;
    std::size_t next = 0; // the first pixel the next gap counts from
    for (std::uint32_t index = 0; index < count; ++index) {
        const std::size_t left = levels.size() - next;
        // The cap stops a long run of ones early and keeps the quotient in proportion to the
        // pixels left.
        const std::optional<std::size_t> quotient = bits.takeUnary(left >> remainderBits);
        const std::optional<std::uint32_t> remainder = bits.take(remainderBits);
        const std::optional<std::uint32_t> negative = bits.take(1);
        const std::optional<std::uint32_t> size = bits.take(sizeBits);
        if (!quotient || !remainder || !negative || !size)
            return false;
        const std::size_t gap = *quotient << remainderBits | *remainder;
        // The quotient's cap alone is not enough: with 10 pixels left and a 3-bit remainder,
        // quotient 1 and remainder 7 give a gap of 15. This test also rejects an entry after the
        // last pixel, where `left` is 0.
        if (gap >= left)
            return false;
        const int step = int(*size) + 1;
        next += gap;
        // The cast wraps at 256 as stepBetween does, so 250 with a step of 9 gives 3.
        levels[next] = std::uint8_t(levels[next] + (*negative ? -step : step));
        // Steps past the corrected pixel, so two corrected neighbours have a gap of 0 between
        // them, as the writer counts it.
        ++next;
    }
    // A whole unread byte means the stream holds more than its count announced.
    if (!bits.atEnd())
        return false;
    picture.levels = std::move(levels);
    return true;
}

} // namespace assets
