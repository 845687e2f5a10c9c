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

// The rows of the table by name, so that a misspelt terrain fails to compile. Each value is
// its row's number; "[Empty]", the row that clears an object, is Nothing.
enum class Terrain : std::uint8_t {
    Nothing = 1, Wall, WallGround, Land, Forest, Zabor, Zabor_horizontal, Fence, Fence_horizontal,
    Stolb, Stolb_wood, Window, Window_crashed, Floor_ground, PrisonDown, PrisonUp, Chest,
    Chest_open, Tree, Floor, Grass, Floor_water, Floor_blood, Water, Blood, Boloto, Door,
    Door_open, Mountain, Box, Rock, Corpse, Corpse_examined, Skeleton, Skeleton_examined,
    Global_exit, Global_exit_fiction, Ground, Entrace, Readable, Barrel, Litter_land, Litter,
    Richag, Richag_2, Teleportator, CameraTerminal, Terminal, Statue, WoodBridge, WoodPlat, Sand,
    Road, Empty, Poison, Trap, Asphalt, Grave, Bush, Bush2,
};

struct TKletType {
  Terrain Id;
  std::string_view CodeName;
  std::string_view Caption;  // code page 1251
  char Glyph;
  std::int32_t Color;
  std::uint32_t Props;
};

inline constexpr int kKletTypeCount = 60;
// Rows 1..60; row 0 is unused so that numbers read as in the table.
extern const TKletType KletTypes[kKletTypeCount + 1];

inline const TKletType& KletOf(Terrain t) { return KletTypes[static_cast<int>(t)]; }

// The first row with the name, or 0.
int FindKletByName(std::string_view name);
// The first row with exactly this glyph and colour, or 0.
int FindKletByLook(char glyph, std::int32_t color);
