#pragma once

#include <type_traits>

namespace quillmoor::platform::compat {

// std::bit_cast, which older libc++ (13) lacks; both compilers have the builtin behind it.
template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "BitCast keeps the size");
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  return __builtin_bit_cast(To, from);
}

}  // namespace quillmoor::platform::compat
