// The two records that hold the whole game: the hero and the current level. Their bytes
// are the save and level file formats, so every field sits at a fixed, checked offset and
// every gap is spelled out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "world/extended_date.h"
#include "world/short_string.h"

inline constexpr int kMapWidth = 100;
inline constexpr int kMapHeight = 50;
// The widest view the game draws: a lit cell may widen the hero's view up to the map's width.
inline constexpr int kMaxViewRadius = 100;

// A cell position in one integer, as the records and links store it.
constexpr std::int32_t PackPos(int x, int y) { return x * 256 + y; }
constexpr int PackedX(std::int32_t packed) { return packed / 256; }
constexpr int PackedY(std::int32_t packed) { return packed % 256; }

struct TBackpackSlot {
  std::int32_t Item;   // 0 = empty
  std::int32_t Count;  // or the rounds loaded in a weapon
  std::uint8_t Spare;
  std::uint8_t Pad[3];
};
static_assert(sizeof(TBackpackSlot) == 12);

struct TSurgeonEntry {
  std::int32_t Item;
  std::int32_t Count;
  std::uint8_t Spare;
  std::uint8_t Pad[3];
  std::int32_t BackpackSlot;
};
static_assert(sizeof(TSurgeonEntry) == 16);

// The disguise drawn for one item of a kind that must be identified.
struct TLook {
  std::int32_t Appearance;
  std::uint8_t Identified;
  std::uint8_t Pad[3];
};
static_assert(sizeof(TLook) == 8);

enum EquipSlot { kWeapon, kShield, kArmour, kFeet, kHead, kBack, kLegs, kHands, kAmulet, kRightBracelet, kLeftBracelet };

inline constexpr int kBackpackSlots = 100;
inline constexpr int kTraderSlots = 40;
inline constexpr int kScriptVariables = 1024;
inline constexpr int kMessageLogLength = 46;

struct THero {
  ShortString<255> Name;
  std::int32_t Health;
  std::int32_t Reserve;
  std::int32_t ReserveMax;
  std::int32_t Stealth;
  std::int32_t MaxHealth;
  std::int32_t Money;
  std::int32_t Level;
  std::int32_t Expa;
  std::int32_t ExpaNeeded;
  std::int32_t Year, Month, Day, Hour, Minute, Second;
  std::int32_t BirthYear, BirthMonth, BirthDay;
  std::uint8_t BirthdayHandled;
  std::uint8_t Pad329[3];
  std::int32_t Age;
  std::uint8_t Reserved336[512];
  ShortString<255> Location;
  std::uint8_t DarkMode;
  std::uint8_t Pad1105[3];
  std::int32_t OverlandX, OverlandY;
  char Glyph;
  std::uint8_t Pad1117[3];
  std::int32_t Color;
  std::uint8_t Reserved1124[8];
  std::int32_t X, Y;
  std::int32_t Perem[kScriptVariables];  // script variable n is Perem[n - 1]
  std::int32_t ScoutX, ScoutY, ScoutHealth;
  std::int32_t DaylightHour;
  std::int32_t ArrivalX, ArrivalY;
  std::int32_t ViewRadius;
  std::uint8_t RedrawMark;
  std::uint8_t Reserved5265[4099];
  std::int32_t SkillPoints;
  std::uint8_t NewHeroMark;
  std::uint8_t SurgeonOpen;
  std::uint8_t Pad9370[2];
  std::int32_t Capacity;
  std::int32_t SmelledMonster;
  std::int32_t ScentValue;
  std::int32_t HeardMonster;
  std::int32_t NoiseValue;
  std::int32_t DisplayColor;
  std::uint8_t InfraredGlasses;
  std::uint8_t Pad9397[3];
  std::int32_t Depth;
  ShortString<255> ExpeditionSurface;
  std::int32_t DeepestDepth;
  std::int32_t EntranceX, EntranceY;
  std::int32_t DungeonLevels;
  std::int32_t DungeonParameter;
  std::uint8_t Reserved9680[4];
  std::int32_t LoadedRounds;
  std::int32_t DeathAge;
  std::int32_t Strength, Surgery, Intellect, Luck, Trading, Dexterity, Accuracy, Endurance, Focus;
  std::int32_t ProtectBase, ProtectFire, ProtectElectric, ProtectPsi;
  std::int32_t WeaponPrimitive, WeaponFire, WeaponElectric, WeaponPsi;
  std::uint8_t Reserved9760[8];
  std::int32_t Satiety;
  std::int32_t Disease;
  std::int32_t Bleeding;
  std::int32_t Blindness, Paralysis, Fear, Poison, Deafness, Concussion;
  std::int32_t Energy;
  std::uint8_t Asleep;
  std::uint8_t Pad9809[3];
  std::int32_t ResistBlindness, ResistParalysis, ResistFear, ResistPoison, ResistDeafness, ResistConcussion,
      ResistHallucination;
  std::int32_t Invisibility;
  std::uint8_t Reserved9844[8];
  std::uint8_t ScoutMode;
  std::uint8_t Pad9853[3];
  std::int32_t Equipment[11];  // by EquipSlot
  std::int32_t RightBraceletCurse, LeftBraceletCurse;
  TBackpackSlot Backpack[kBackpackSlots];
  TBackpackSlot WeaponTrader[kTraderSlots];  // stock of trader 65501
  TBackpackSlot ArmourTrader[kTraderSlots];  // 65502
  TBackpackSlot GoodsTrader[kTraderSlots];   // 65503
  TSurgeonEntry SurgeonList[100];
  std::uint8_t ImplantInstalled[36];  // entry n for implant n + 68
  std::uint8_t BannerMode;
  std::uint8_t Pad14185[3];
  std::int32_t PortalCountdown;
  std::uint8_t NanocodeMode;
  std::uint8_t Infravision;
  ShortString<78> MessageLog[kMessageLogLength];  // oldest first
  ShortString<78> CurrentMessage;
  std::uint8_t Pad17907;
  TLook BraceletLooks[31];  // items 615..645
  TLook NanocodeLooks[25];  // items 641..665
  std::uint8_t Reserved18356[24];
  TLook NanorobotLooks[45];  // items 666..710
};

#define MG_AT(Record, field, offset) static_assert(offsetof(Record, field) == (offset), #field)
MG_AT(THero, Name, 0);
MG_AT(THero, Health, 256);
MG_AT(THero, Reserve, 260);
MG_AT(THero, ReserveMax, 264);
MG_AT(THero, Stealth, 268);
MG_AT(THero, MaxHealth, 272);
MG_AT(THero, Money, 276);
MG_AT(THero, Level, 280);
MG_AT(THero, Expa, 284);
MG_AT(THero, ExpaNeeded, 288);
MG_AT(THero, Year, 292);
MG_AT(THero, Month, 296);
MG_AT(THero, Day, 300);
MG_AT(THero, Hour, 304);
MG_AT(THero, Minute, 308);
MG_AT(THero, Second, 312);
MG_AT(THero, BirthYear, 316);
MG_AT(THero, BirthMonth, 320);
MG_AT(THero, BirthDay, 324);
MG_AT(THero, BirthdayHandled, 328);
MG_AT(THero, Age, 332);
MG_AT(THero, Reserved336, 336);
MG_AT(THero, Location, 848);
MG_AT(THero, DarkMode, 1104);
MG_AT(THero, OverlandX, 1108);
MG_AT(THero, OverlandY, 1112);
MG_AT(THero, Glyph, 1116);
MG_AT(THero, Color, 1120);
MG_AT(THero, Reserved1124, 1124);
MG_AT(THero, X, 1132);
MG_AT(THero, Y, 1136);
MG_AT(THero, Perem, 1140);
MG_AT(THero, ScoutX, 5236);
MG_AT(THero, ScoutY, 5240);
MG_AT(THero, ScoutHealth, 5244);
MG_AT(THero, DaylightHour, 5248);
MG_AT(THero, ArrivalX, 5252);
MG_AT(THero, ArrivalY, 5256);
MG_AT(THero, ViewRadius, 5260);
MG_AT(THero, RedrawMark, 5264);
MG_AT(THero, Reserved5265, 5265);
MG_AT(THero, SkillPoints, 9364);
MG_AT(THero, NewHeroMark, 9368);
MG_AT(THero, SurgeonOpen, 9369);
MG_AT(THero, Capacity, 9372);
MG_AT(THero, SmelledMonster, 9376);
MG_AT(THero, ScentValue, 9380);
MG_AT(THero, HeardMonster, 9384);
MG_AT(THero, NoiseValue, 9388);
MG_AT(THero, DisplayColor, 9392);
MG_AT(THero, InfraredGlasses, 9396);
MG_AT(THero, Depth, 9400);
MG_AT(THero, ExpeditionSurface, 9404);
MG_AT(THero, DeepestDepth, 9660);
MG_AT(THero, EntranceX, 9664);
MG_AT(THero, EntranceY, 9668);
MG_AT(THero, DungeonLevels, 9672);
MG_AT(THero, DungeonParameter, 9676);
MG_AT(THero, Reserved9680, 9680);
MG_AT(THero, LoadedRounds, 9684);
MG_AT(THero, DeathAge, 9688);
MG_AT(THero, Strength, 9692);
MG_AT(THero, Surgery, 9696);
MG_AT(THero, Intellect, 9700);
MG_AT(THero, Luck, 9704);
MG_AT(THero, Trading, 9708);
MG_AT(THero, Dexterity, 9712);
MG_AT(THero, Accuracy, 9716);
MG_AT(THero, Endurance, 9720);
MG_AT(THero, Focus, 9724);
MG_AT(THero, ProtectBase, 9728);
MG_AT(THero, ProtectFire, 9732);
MG_AT(THero, ProtectElectric, 9736);
MG_AT(THero, ProtectPsi, 9740);
MG_AT(THero, WeaponPrimitive, 9744);
MG_AT(THero, WeaponFire, 9748);
MG_AT(THero, WeaponElectric, 9752);
MG_AT(THero, WeaponPsi, 9756);
MG_AT(THero, Reserved9760, 9760);
MG_AT(THero, Satiety, 9768);
MG_AT(THero, Disease, 9772);
MG_AT(THero, Bleeding, 9776);
MG_AT(THero, Blindness, 9780);
MG_AT(THero, Paralysis, 9784);
MG_AT(THero, Fear, 9788);
MG_AT(THero, Poison, 9792);
MG_AT(THero, Deafness, 9796);
MG_AT(THero, Concussion, 9800);
MG_AT(THero, Energy, 9804);
MG_AT(THero, Asleep, 9808);
MG_AT(THero, ResistBlindness, 9812);
MG_AT(THero, ResistParalysis, 9816);
MG_AT(THero, ResistFear, 9820);
MG_AT(THero, ResistPoison, 9824);
MG_AT(THero, ResistDeafness, 9828);
MG_AT(THero, ResistConcussion, 9832);
MG_AT(THero, ResistHallucination, 9836);
MG_AT(THero, Invisibility, 9840);
MG_AT(THero, Reserved9844, 9844);
MG_AT(THero, ScoutMode, 9852);
MG_AT(THero, Equipment, 9856);
MG_AT(THero, RightBraceletCurse, 9900);
MG_AT(THero, LeftBraceletCurse, 9904);
MG_AT(THero, Backpack, 9908);
MG_AT(THero, WeaponTrader, 11108);
MG_AT(THero, ArmourTrader, 11588);
MG_AT(THero, GoodsTrader, 12068);
MG_AT(THero, SurgeonList, 12548);
MG_AT(THero, ImplantInstalled, 14148);
MG_AT(THero, BannerMode, 14184);
MG_AT(THero, PortalCountdown, 14188);
MG_AT(THero, NanocodeMode, 14192);
MG_AT(THero, Infravision, 14193);
MG_AT(THero, MessageLog, 14194);
MG_AT(THero, CurrentMessage, 17828);
MG_AT(THero, BraceletLooks, 17908);
MG_AT(THero, NanocodeLooks, 18156);
MG_AT(THero, Reserved18356, 18356);
MG_AT(THero, NanorobotLooks, 18380);
static_assert(sizeof(THero) == 18740);

// The live monster standing in a cell: a monster has no record of its own beyond this.
struct TLiveMonster {
  std::int32_t Number;  // 0 = none
  std::int32_t Health;
  std::int32_t Glyph;   // low byte
  std::int32_t Weapon;
  std::int32_t Ammo;
  std::int32_t Target;  // packed position
  std::int32_t Acted;   // low byte
  std::int32_t Gold;
  std::int32_t Reserved[2];
  std::int32_t Flags;
};
static_assert(sizeof(TLiveMonster) == 44);
// A phantom (bit 0 of a live monster's flags) is an illusion: it vanishes when struck.
inline constexpr std::int32_t kPhantomFlag = 1;

// Flag bits of a cell.
inline constexpr std::int32_t kFlagSelfClosingDoor = 1 << 0;
inline constexpr std::int32_t kFlagRoofed = 1 << 1;
inline constexpr std::int32_t kFlagDoorStuckOpen = 1 << 2;
inline constexpr std::int32_t kFlagBlood = 1 << 3;
inline constexpr std::int32_t kFlagHidden = 1 << 4;
inline constexpr std::int32_t kFlagAutomaticDoor = 1 << 6;
inline constexpr std::int32_t kFlagUnbreakableWindow = 1 << 8;

struct TMapCell {
  char Ground;
  std::uint8_t Pad1[3];
  std::int32_t GroundColor;
  char Remembered;  // 0 = never seen
  char SeenNow;     // 0 = not seen in this view pass
  std::uint8_t Pad10[2];
  std::int32_t Link1;  // key item of a lock, staircase above, dungeon parameter
  std::int32_t Item;
  std::int32_t ItemCount;
  char Object;  // 0 = no object
  std::uint8_t Pad25[3];
  std::int32_t ObjectColor;
  std::int32_t Link2;  // teleporter, lever, inscription, levels below, attention needed
  std::int32_t DoorCode;
  std::int32_t Flags;
  std::int32_t Light;
  std::int32_t Scent;
  std::int32_t ScentSource;  // -1 the hero, else a monster number
  std::int32_t Noise;
  std::int32_t NoiseSource;
  std::int32_t FloorMessage;  // 1-based; bit 15 = show once
  std::uint8_t InShadow;
  std::uint8_t Pad69[3];
  TLiveMonster Monster;
  std::int32_t TrapKind;
  std::int32_t TrapStrength;
};

MG_AT(TMapCell, Ground, 0);
MG_AT(TMapCell, GroundColor, 4);
MG_AT(TMapCell, Remembered, 8);
MG_AT(TMapCell, SeenNow, 9);
MG_AT(TMapCell, Link1, 12);
MG_AT(TMapCell, Item, 16);
MG_AT(TMapCell, ItemCount, 20);
MG_AT(TMapCell, Object, 24);
MG_AT(TMapCell, ObjectColor, 28);
MG_AT(TMapCell, Link2, 32);
MG_AT(TMapCell, DoorCode, 36);
MG_AT(TMapCell, Flags, 40);
MG_AT(TMapCell, Light, 44);
MG_AT(TMapCell, Scent, 48);
MG_AT(TMapCell, ScentSource, 52);
MG_AT(TMapCell, Noise, 56);
MG_AT(TMapCell, NoiseSource, 60);
MG_AT(TMapCell, FloorMessage, 64);
MG_AT(TMapCell, InShadow, 68);
MG_AT(TMapCell, Monster, 72);
MG_AT(TMapCell, TrapKind, 116);
MG_AT(TMapCell, TrapStrength, 120);
static_assert(sizeof(TMapCell) == 124);

struct TLevel {
  TMapCell Cells[kMapWidth][kMapHeight];  // column by column: Cells[x - 1][y - 1]
  std::int32_t ArrivalX, ArrivalY;
  std::uint8_t Lit;
  std::uint8_t GeneratedMark;
  std::uint8_t GloomA;
  ShortString<255> Unused;
  ShortString<255> Title;
  std::uint8_t GloomB;
  std::uint8_t Pad620524[4];
  Extended80 LeftDate;
  std::uint8_t Pad620538[6];

  TMapCell& At(int x, int y) { return Cells[x - 1][y - 1]; }
  const TMapCell& At(int x, int y) const { return Cells[x - 1][y - 1]; }
};

MG_AT(TLevel, Cells, 0);
MG_AT(TLevel, ArrivalX, 620000);
MG_AT(TLevel, ArrivalY, 620004);
MG_AT(TLevel, Lit, 620008);
MG_AT(TLevel, GeneratedMark, 620009);
MG_AT(TLevel, GloomA, 620010);
MG_AT(TLevel, Unused, 620011);
MG_AT(TLevel, Title, 620267);
MG_AT(TLevel, GloomB, 620523);
MG_AT(TLevel, LeftDate, 620528);
static_assert(sizeof(TLevel) == 620544);
#undef MG_AT

// The two global records: the whole game.
extern THero Hero;
extern TLevel LevelMap;

// Both records back to all zero, as at program start.
void ClearGameRecords();

// "/keepsaves" on the command line: saves survive death and quitting. ("/dark" lives in
// the hero record.)
extern bool KeepSaves;
