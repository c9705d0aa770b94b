// A tiny fixed-seed pseudo-random generator, so every picture comes out the same on every run.
#pragma once

#include <cstdint>

class SmallPrng {
public:
    explicit constexpr SmallPrng(std::uint32_t seed) : m_state(seed == 0 ? 0x9e3779b9u : seed) {}

    // xorshift32: period 2^32 - 1, plenty for a few thousand pixels.
    constexpr std::uint32_t next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }

    // A whole number between low and high, both included.
    constexpr int between(int low, int high)
    {
        return low + static_cast<int>(next() % static_cast<std::uint32_t>(high - low + 1));
    }

    // A real number in [0, 1).
    constexpr double unit() { return static_cast<double>(next() >> 8) / static_cast<double>(1u << 24); }

private:
    std::uint32_t m_state;
};
