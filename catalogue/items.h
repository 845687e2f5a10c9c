// The catalogue of item types. Everywhere else an item is only its number (on a map cell,
// in a backpack slot, in a script), and this table says what the number is. Texts are
// code page 1251.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

enum TItemKind : std::uint8_t {
  ikMelee,
  ikFirearm,
  ikShotgun,
  ikFlamer,
  ikCrossbow,
  ikElectric,
  ikRocket,
  ikPlasma,
  ikPsi,
  ikBodyArmor,
  ikBoots,
  ikCloak,
  ikHelmet,
  ikLegwear,
  ikGloves,
  ikAmulet,
  ikNanorobot,
  ikFood,
  ikImplant,
  ikMedicine,
  ikAmmo,
  ikCoins,
  ikKeyItem,
  ikNanocode,
  ikReserved24,
  ikBracelet,
  ikMisc,
};
inline constexpr int kItemKindCount = 27;

// What an item does when it is used, worn or taken off. The catalogue only names the
// procedure; the items floor runs it, with the row's constant argument.
enum class ItemProc : std::uint8_t {
  None,
  // food and medicine
  DrinkWater,
  Eat,  // the argument is how much it feeds
  EatMould,
  Bandage,
  ChocolateBar,
  Cola,
  EnergyDrink,
  FieldKit,
  MedKit,
  DoctorBag,
  // technobracelets; the argument is the hero field they work on
  RaiseStat,
  LowerStat,
  CurseStat,
  LiftCurse,
  InfravisionOn,
  InfravisionOff,
  // nanocodes (the teleport also serves the teleport bracelet)
  Teleport,
  FetchItem,
  CreateStairs,
  ConjureItem,
  DeathWave,
  RevealMap,
  Annihilate,
  Identify,
  ShortTeleport,
  FindDoors,
  FindStairs,
  Exterminate,
  TownPortal,
  Shatter,
  Earthquake,
  GlobalEarthquake,
  Paralyse,
  Concuss,
  Blind,
  Deafen,
  Frighten,
  Hallucinate,
  HealMonsters,
  SummonLevelMonster,
  SummonRandomMonster,
  // nanorobots and the nano-scout
  NanoHeal,
  Invisibility,
  NanoScout,
  // implants: the caller passes the amount and the implant's place in the list
  InstallImplant,
};
inline constexpr int kItemProcCount = static_cast<int>(ItemProc::InstallImplant) + 1;

// The hero field a technobracelet raises or drains.
enum HeroStat : std::int32_t {
  StatStrength = 1,
  StatLuck,
  StatIntellect,
  StatAccuracy,
  StatFocus,
  StatProtectBase,
  StatProtectFire,
  StatProtectElectric,
  StatProtectPsi,
  StatResistBlindness,
  StatResistFear,
  StatResistConcussion,
  StatResistParalysis,
  StatResistPoison,
};

struct Titem {
  std::int32_t Number;
  // For technobracelets, nanocodes and nanorobots only the ending, beginning with a space.
  std::string_view Name;
  std::int32_t Requirement;
  TItemKind Kind;
  std::int32_t ClipSize;
  std::uint8_t Ranged;
  std::int32_t Shots;
  std::int32_t Power;
  std::string_view Description;
  std::int32_t Price;
  std::int32_t Weight;
  std::int32_t Glyph;  // a code page 1251 character
  std::int32_t Color;
  std::int32_t BreakChance;
  ItemProc OnPickUp;
  ItemProc OnDrop;
  ItemProc OnWear;
  ItemProc OnRemove;
  ItemProc OnHit;
  ItemProc OnUse;
  std::int32_t ProcArgument;
  std::int32_t ClosesInventory;
};

inline constexpr int kItemRowCount = 239;
// In family order, not by number: look-ups take the first row with the number.
extern const std::array<Titem, kItemRowCount> Items;
// What a failed look-up gives: all numbers 0, no texts, no procedures.
inline constexpr Titem kBlankItem{};

// Number ranges the rules test.
inline constexpr int kFirstRangedWeapon = 16;
inline constexpr int kLastRangedWeapon = 45;
inline constexpr int kFirstImplant = 69;
inline constexpr int kLastImplant = 104;
inline constexpr int kFirstFood = 401;
inline constexpr int kFirstMedicine = 411;
inline constexpr int kCodeCracker = 420;
inline constexpr int kShovel = 421;
inline constexpr int kFirstKeyCard = 429;
inline constexpr int kLastKeyCard = 433;
inline constexpr int kFirstCoins = 601;
inline constexpr int kLastCoins = 605;
inline constexpr int kFirstAmmo = 606;
inline constexpr int kLastAmmo = 614;
inline constexpr int kFirstBracelet = 615;
inline constexpr int kTeleportBracelet = 623;
inline constexpr int kBlindnessBracelet = 624;
inline constexpr int kFirstCursedBracelet = 630;
inline constexpr int kLastBracelet = 638;
inline constexpr int kFirstNanocode = 641;
inline constexpr int kIdentifyNanocode = 648;
inline constexpr int kTownPortalNanocode = 653;
inline constexpr int kFirstHarmfulNanocode = 657;
inline constexpr int kLastNanocode = 665;
inline constexpr int kFirstNanorobot = 666;
inline constexpr int kLastNanorobot = 667;
// Harmful nanorobots would start here; none do, as the last nanorobot comes before it.
inline constexpr int kFirstHarmfulNanorobot = 700;
inline constexpr int kFirstJunk = 1000;
inline constexpr int kEmptyBottle = 1013;
inline constexpr int kFirstGem = 1500;
inline constexpr int kNanoScout = 1514;
inline constexpr int kInfraredGlasses = 1515;
inline constexpr int kFirstBones = 2000;

constexpr bool IsBracelet(int number) { return number >= kFirstBracelet && number <= kLastBracelet; }
constexpr bool IsNanocode(int number) { return number >= kFirstNanocode && number <= kLastNanocode; }
constexpr bool IsNanorobot(int number) { return number >= kFirstNanorobot && number <= kLastNanorobot; }
constexpr bool IsImplant(int number) { return number >= kFirstImplant && number <= kLastImplant; }

// The first row with the number, or the blank record (always for 0).
Titem FindItem(int number);
// The row's kind; 0 for number 0 and ikCoins for a number with no row.
int ItemKind(int number);
int ItemRequirement(int number);
// "Weapon", "Armor", "Ammo", "Implant", "Other" or empty.
std::string_view ItemClassName(int number);
// 0 none, 1 wield, 2 put on a hand, 3..9 wear in a slot, 10..16 use.
int UseCode(int number);
// The ammunition a ranged weapon takes, or 0.
int AmmoFor(int number);
// The weight of one round a weapon takes; any other item's own weight.
int AmmoRoundWeight(int number);

// The hero's skill an item's requirement is measured against.
enum class ItemSkill : std::uint8_t { None, Melee, Firearms, Energy, Psi, Medicine };
ItemSkill SkillFor(int number);
// The label the information screen prints after "Навык: "; empty when there is none.
std::string_view SkillText(int number);

// Words and colours that disguise technobracelets, nanocodes and nanorobots in a game;
// the index drawn for an item picks the entry (1-based, entry 0 unused).
extern const std::span<const std::string_view> BraceletMaterials;
extern const std::span<const std::int32_t> BraceletColors;
extern const std::span<const std::string_view> NanocodeWords;
extern const std::span<const std::string_view> NanorobotColorNames;
extern const std::span<const std::int32_t> NanorobotColors;
