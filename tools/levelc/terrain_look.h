// What a picture character stands for: a cell layer's glyph and colour, which together
// are a terrain's identity.
#pragma once

#include <compare>
#include <cstdint>

namespace levelc {

inline constexpr std::int32_t kNoLookColor = 0;

struct Look {
  char glyph;
  std::int32_t color;
  auto operator<=>(const Look&) const = default;
};

}  // namespace levelc
