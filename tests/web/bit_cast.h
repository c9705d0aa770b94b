// std::bit_cast for Emscripten 3.1.6's libc++ 13, which lacks it: clang's own builtin does the same.
#pragma once

#include <version>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept
{
    return __builtin_bit_cast(To, from);
}
} // namespace std
#endif
