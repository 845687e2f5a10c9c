// A stored string: a length byte and up to N characters of code page 1251. The bytes
// behind the length mean nothing but are kept, since they are part of the file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

template <std::size_t N>
struct ShortString {
  std::uint8_t length;
  char chars[N];

  std::string_view View() const { return {chars, std::min<std::size_t>(length, N)}; }
  std::string Str() const { return std::string(View()); }
  // Longer texts are cut to the capacity, as the game has always stored them.
  void Assign(std::string_view text) {
    const std::size_t n = std::min(text.size(), N);
    // An empty view may carry no pointer at all, which memcpy must never be given.
    if (n != 0) std::memcpy(chars, text.data(), n);
    length = static_cast<std::uint8_t>(n);
  }
  bool operator==(std::string_view text) const { return View() == text; }
};

static_assert(sizeof(ShortString<255>) == 256 && alignof(ShortString<255>) == 1);
static_assert(sizeof(ShortString<78>) == 79);
