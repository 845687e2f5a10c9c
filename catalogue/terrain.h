// The 60 terrain types. A cell never stores a type number: its (glyph, colour) pair is
// the type's identity, on screen, in memory and in level files alike.
#pragma once

#include <cstdint>
#include <string_view>

// Property bits of a terrain type.
inline constexpr std::uint32_t BlocksMove = 1 << 0;
inline constexpr std::uint32_t BlocksSight = 1 << 1;
inline constexpr std::uint32_t Remembered = 1 << 2;
inline constexpr std::uint32_t Pushable = 1 << 3;
inline constexpr std::uint32_t Stainable = 1 << 4;
inline constexpr std::uint32_t Indestructible = 1 << 6;

struct TKletType {
  std::string_view CodeName;
  std::string_view Caption;  // code page 1251
  char Glyph;
  std::int32_t Color;
  std::uint32_t Props;
};

inline constexpr int kKletTypeCount = 60;
// Rows 1..60; row 0 is unused so that numbers read as in the table.
extern const TKletType KletTypes[kKletTypeCount + 1];

// The first row with the name, or 0.
int FindKletByName(std::string_view name);
// The first row with exactly this glyph and colour, or 0.
int FindKletByLook(char glyph, std::int32_t color);
