// The monster catalogue: every creature of the game, hostile or peaceful, is a row here.
// A live monster on the map is only a number and a few counters in its cell; everything
// else about it is looked up afresh by that number each time it is needed, so a changed
// row changes the monsters already standing on saved levels too.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Behaviour models. The codes are what a row stores; the monster turn dispatches on them.
enum TIntellect : std::uint8_t {
  AIHuman = 0,
  AIGunner = 1,
  AIGrib = 2,
  AIGhoul = 3,
  AIWorm = 4,
  AITurret = 5,
  AIBomzh = 6,
  AICat = 7,
  AIDog = 8,
  AIIdiot = 9,
  AIFarmer = 10,
  AISeller = 11,
  AIDummy = 12,
};

// Death models: the message, the splash and what stays in the cell.
enum TDeath : std::uint8_t {
  DDeath = 0,
  DBloodDeath = 1,
  DAllBloodDeath = 2,
  DDisappear = 3,
  DLopnul = 4,
};

// Grammatical gender of a monster's name: it picks the verb forms of every message.
// Scoped, because bare Male and Other would clash with everything else in the game.
enum class TSex : std::uint8_t { Male = 0, Female = 1, Other = 2 };

// Ability bits of Attrz, worth exactly what the bestiarist's check boxes add up.
inline constexpr std::int32_t kAttrPicksUp = 1;
inline constexpr std::int32_t kAttrLiving = 2;
inline constexpr std::int32_t kAttrPlant = 4;
inline constexpr std::int32_t kAttrSplattersBlood = 8;
inline constexpr std::int32_t kAttrVisible = 16;
inline constexpr std::int32_t kAttrOpensDoors = 32;
inline constexpr std::int32_t kAttrClosesDoors = 64;
inline constexpr std::int32_t kAttrPassesAutoDoors = 128;
inline constexpr std::int32_t kAttrClimbsWindows = 256;
inline constexpr std::int32_t kAttrCarriesItem = 512;
inline constexpr std::int32_t kAttrCarriesGold = 1024;

// One monster type, its fields in the order the bestiarist prints them.
struct TMonster {
  std::string_view Name;  // code page 1251, at most 255 bytes
  std::int32_t Montype;
  std::int32_t Health;
  std::int32_t Expa;
  std::int32_t Strength;
  std::int32_t Rasseyannost;  // percent chance to miss
  std::int32_t Nyuh;          // weakest scent it smells; 255 is next to no nose
  std::int32_t Sluh;          // weakest noise it hears; 255 is next to deaf
  char Character;
  std::int32_t CharColor;
  std::int32_t Protect_base;
  std::int32_t Protect_fire;
  std::int32_t Protect_electric;
  std::int32_t Protect_psi;
  std::int32_t Chance_blood;  // out of 255, per hit on the hero
  std::int32_t Chance_bolen;  // out of 255, per hit on the hero
  TIntellect Intellect;
  TDeath Death;
  std::int32_t ZapahStrength;
  std::int32_t VoiceStrength;
  TSex Sex;
  std::int32_t Item;
  std::int32_t Count;
  std::int32_t w1Min, w1Max;  // item numbers a weapon is drawn from; 0, 0 is none
  std::int32_t w2Min, w2Max;
  std::int32_t Attrz;

  friend constexpr bool operator==(const TMonster&, const TMonster&) = default;
};

inline constexpr int kMonsterCount = 53;
// Searched from row 0, a placeholder numbered 0.
extern const std::array<TMonster, kMonsterCount> Monsters;

// Any number from here up is a peaceful townsman: never aimed at, never striking back.
inline constexpr std::int32_t kFirstTownsfolk = 60000;
// The trader, and the two speakers whose words come from a script in data/speak.
inline constexpr std::int32_t kTrader = 60001;
inline constexpr std::int32_t kScriptedPerson = 60010;
inline constexpr std::int32_t kScriptedTerminal = 64000;
constexpr bool IsTownsfolk(std::int32_t number) { return number >= kFirstTownsfolk; }

constexpr bool HasAttr(std::int32_t attrz, std::int32_t bit) { return (attrz & bit) != 0; }
// The ability bit of the monster with this number (none for a number not in the catalogue).
bool MonsterHasAttr(std::int32_t number, std::int32_t bit);

// The first row with this number, or an all-zero record when there is none.
TMonster GetMonster(std::int32_t number);
// The first row with exactly this name (code page 1251, case counts), or the all-zero record.
TMonster GetMonsterByName(std::string_view name);
