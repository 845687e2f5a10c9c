// A hero hurt, bleeding and hungry in a walled level he has seen, for the item effects'
// tests; and the questions they ask of the records.
#pragma once

#include <cstdint>
#include <string>

#include "catalogue/items.h"
#include "catalogue/monsters.h"
#include "console/cp1251.h"
#include "creatures/item_effects.h"
#include "items/item_procs.h"
#include "tests/console_fixture.h"
#include "tests/level_fixture.h"
#include "world/live_monsters.h"
#include "world/map.h"
#include "world/position.h"
#include "world/random.h"
#include "world/records.h"

inline constexpr int kAnt = 3;  // a living creature of 10 health and strength 10
inline constexpr int kTyre = 1007;
inline constexpr int kPaperKnife = 1;
inline constexpr MapPos kStart{10, 10}, kMonsterCell{20, 20}, kLyingItem{30, 30};
inline constexpr MapPos kDoorCell{12, 12}, kStairsCell{14, 14}, kUnseenCell{95, 45};

// Enough idle keys for every message that waits for the one before it to be read.
inline const std::string kIdleKeys(80, ' ');

inline bool Said(const std::string& text) {
  for (const auto& entry : Hero.MessageLog)
    if (cp1251::ToUtf8(entry.View()) == text) return true;
  return false;
}
inline std::string LastSaid() { return cp1251::ToUtf8(Hero.CurrentMessage.View()); }
inline const TLiveMonster& Ant() { return LevelMap.At(kMonsterCell.x, kMonsterCell.y).Monster; }
inline int Creatures(std::int32_t flag = 0) {
  int count = 0;
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y)
      if (CreatureAt(x, y) && (LevelMap.At(x, y).Monster.Flags & flag) == flag) ++count;
  return count;
}
inline bool ItemBesideHero(int number) {
  for (int x = Hero.X - 1; x <= Hero.X + 1; ++x)
    for (int y = Hero.Y - 1; y <= Hero.Y + 1; ++y)
      if (LevelMap.At(x, y).Item == number && (x != Hero.X || y != Hero.Y)) return true;
  return false;
}
inline bool AnyItemBesideHero() {
  for (int x = Hero.X - 1; x <= Hero.X + 1; ++x)
    for (int y = Hero.Y - 1; y <= Hero.Y + 1; ++y)
      if (LevelMap.At(x, y).Item != 0) return true;
  return false;
}
inline bool HeroMoved() { return Hero.X != kStart.x || Hero.Y != kStart.y; }

// A hero hurt, bleeding, hungry and tired, two levels down a five-level dungeon, on a seen
// floor walled round, with an ant near him and a tyre lying further off.
class EffectsTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    Prepare();
  }

  void Prepare(const std::string& keys = "") {
    StartConsole(keys + kIdleKeys);
    BlankLevel();
    for (int x = 1; x <= kMapWidth; ++x)
      for (int y = 1; y <= kMapHeight; ++y) {
        if (x == 1 || y == 1 || x == kMapWidth || y == kMapHeight) SetTile(x, y, Terrain::Wall);
        LevelMap.At(x, y).Remembered = RememberedGlyph(x, y);
      }
    Hero.Location.Assign("prison2");
    Hero.X = kStart.x, Hero.Y = kStart.y;
    Hero.Health = 40, Hero.MaxHealth = 100;
    Hero.Bleeding = 5, Hero.Satiety = 300, Hero.Energy = 1000;
    Hero.Depth = 2, Hero.DungeonLevels = 5, Hero.Level = 1;
    Hero.Luck = 5, Hero.Strength = 8;
    Hero.ViewRadius = 8;
    Hero.Glyph = '@';
    Hero.DisplayColor = kWhite;
    SummonMonster(kMonsterCell.x, kMonsterCell.y, kAnt, 0, 0);
    LevelMap.At(kMonsterCell.x, kMonsterCell.y).Monster.Health = 5;
    LevelMap.At(kLyingItem.x, kLyingItem.y).Item = kTyre;
    LevelMap.At(kLyingItem.x, kLyingItem.y).ItemCount = 2;
    SetTile(kDoorCell.x, kDoorCell.y, Terrain::Door);
    SetTile(kStairsCell.x, kStairsCell.y, Terrain::PrisonUp);
    LevelMap.At(kUnseenCell.x, kUnseenCell.y).Remembered = 0;
    RegisterCreatureItemEffects();
    SeedRandom(3);
  }

  static void Use(int number, int a = 0, int b = 0) { CallItemProc(number, ItemSlot::OnUse, a, b); }
};
