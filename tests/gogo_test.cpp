// The dark place below the village: what its puzzle needs, checked on the level as it
// ships, and a play-through from the start down to the store and back up to the village.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "catalogue/locations.h"
#include "catalogue/monsters.h"
#include "console/cp1251.h"
#include "creatures/damage.h"
#include "items/objects.h"
#include "persist/level_files.h"
#include "tests/command_loop.h"
#include "tests/pilot.h"
#include "tests/shipped_world.h"
#include "tests/temp_folder.h"
#include "world/backpack.h"
#include "world/map.h"
#include "world/position.h"
#include "world/records.h"
#include "world/trig.h"

namespace {

constexpr MapPos kArrival{75, 3};
constexpr MapPos kLadder{75, 2};
constexpr std::int32_t kPistol = 20, kGreenCard = 430, kRound9mm = 607;

// Every cell of the level that answers to the test.
template <typename Test>
std::vector<MapPos> CellsWhere(Test test) {
  std::vector<MapPos> found;
  for (int y = 1; y <= kMapHeight; ++y)
    for (int x = 1; x <= kMapWidth; ++x)
      if (test(x, y)) found.push_back({x, y});
  return found;
}

std::vector<MapPos> CellsWithItem(std::int32_t item) {
  return CellsWhere([item](int x, int y) { return LevelMap.At(x, y).Item == item; });
}

// The cells the hero walks to from `from` in any of the eight directions. Plain and
// code-locked doors open on a bump (the terminal lifts the code); a card lock stays shut
// unless `cardLocksOpen`.
class Walkable {
 public:
  Walkable(MapPos from, bool cardLocksOpen) {
    std::deque<MapPos> queue{from};
    Mark(from);
    while (!queue.empty()) {
      const MapPos at = queue.front();
      queue.pop_front();
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
          const MapPos next{at.x + dx, at.y + dy};
          if (!OnMap(next.x, next.y) || reached_[Index(next)] || BlocksMoveAt(next.x, next.y)) continue;
          if (!cardLocksOpen && LevelMap.At(next.x, next.y).Link1 != 0 && TileIs(next.x, next.y, Terrain::Door))
            continue;
          Mark(next);
          queue.push_back(next);
        }
    }
  }
  bool Reaches(MapPos at) const { return reached_[Index(at)]; }

 private:
  static std::size_t Index(MapPos at) { return static_cast<std::size_t>((at.y - 1) * kMapWidth + at.x - 1); }
  void Mark(MapPos at) { reached_[Index(at)] = true; }
  std::vector<bool> reached_ = std::vector<bool>(kMapWidth * kMapHeight, false);
};

MapPos TheOnly(const std::vector<MapPos>& cells) {
  EXPECT_EQ(cells.size(), 1u);
  return cells.empty() ? MapPos{} : cells.front();
}

MapPos Barrel() {
  return TheOnly(CellsWhere([](int x, int y) { return TileIs(x, y, Terrain::Barrel); }));
}

int Distance(MapPos a, MapPos b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

// The level as it ships, in a folder of its own, the hero at the arrival.
class GogoLevel : public ConsoleTest {
 protected:
  void SetUp() override {
    // Spaces for the message line's pauses.
    StartConsole(std::string(400, ' '));
    CopyShippedLevels({"gogo", "village"});
    ClearGameRecords();
    Hero.Health = Hero.MaxHealth = 50;
    Hero.ViewRadius = 8;
    LoadPristineLevel("gogo");
    Hero.Location.Assign("gogo");
    Hero.X = kArrival.x, Hero.Y = kArrival.y;
  }
  TempFolder folder_{"gogo"};
};

TEST_F(GogoLevel, TheArrivalIsBesideTheLadderThatClimbsToTheDescent) {
  EXPECT_EQ((MapPos{LevelMap.ArrivalX, LevelMap.ArrivalY}), kArrival);
  EXPECT_TRUE(TileIs(kLadder.x, kLadder.y, Terrain::Entrace));
  EXPECT_TRUE(CellsWhere([](int x, int y) { return TileIs(x, y, Terrain::Global_exit); }).empty())
      << "a cellar has no way out into the valley";
  const Tlocation* up = FindLocation("gogo", kLadder.x, kLadder.y);
  ASSERT_NE(up, nullptr);
  LoadPristineLevel("village");
  EXPECT_TRUE(TileIs(up->TargetX, up->TargetY, Terrain::Entrace));
  const Tlocation* down = FindLocation("village", up->TargetX, up->TargetY);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(down->Target, "gogo");
}

// The card of the store lies behind rock that only the barrel's blast clears; the pistol
// to fire at the barrel lies this side of it.
TEST_F(GogoLevel, TheCardIsSealedUntilTheBarrelBlows) {
  const MapPos card = TheOnly(CellsWithItem(kGreenCard));
  const MapPos pistol = TheOnly(CellsWithItem(kPistol));
  EXPECT_EQ(LevelMap.At(pistol.x, pistol.y).ItemCount, 1) << "one round in the magazine";
  const Walkable before(kArrival, false);
  EXPECT_TRUE(before.Reaches(pistol));
  EXPECT_FALSE(before.Reaches(card));
  const MapPos barrel = Barrel();
  Blast(barrel.x, barrel.y, 4, Hero.X, Hero.Y, 200);
  EXPECT_TRUE(Walkable(kArrival, false).Reaches(card));
  EXPECT_EQ(Hero.Health, 50);
}

// Whoever bumps the barrel only pushes it against the rock or a wall: it stays where its
// blast reaches the rock.
TEST_F(GogoLevel, TheBarrelCannotBeMovedFromItsNiche) {
  const MapPos barrel = Barrel();
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      if (dx == 0 && dy == 0) continue;
      const MapPos pusher{barrel.x - dx, barrel.y - dy}, behind{barrel.x + dx, barrel.y + dy};
      if (BlocksMoveAt(pusher.x, pusher.y)) continue;
      EXPECT_TRUE(BlocksMoveAt(behind.x, behind.y)) << "pushed from " << pusher.x << ", " << pusher.y;
    }
}

// A shot from four cells away is out of the blast's rings, and the laboratory has such a
// spot in a straight line from the barrel.
TEST_F(GogoLevel, TheBarrelCanBeShotFromASafeSpot) {
  const MapPos barrel = Barrel();
  const Walkable reach(kArrival, false);
  const std::vector<MapPos> safe = CellsWhere([&](int x, int y) {
    if (Distance({x, y}, barrel) < 4 || !reach.Reaches({x, y}) || x != barrel.x) return false;
    for (int between = std::min(y, barrel.y) + 1; between < std::max(y, barrel.y); ++between)
      if (BlocksMoveAt(x, between)) return false;
    return true;
  });
  ASSERT_FALSE(safe.empty());
  Hero.X = safe.front().x, Hero.Y = safe.front().y;
  Blast(barrel.x, barrel.y, 4, Hero.X, Hero.Y, 200);
  EXPECT_EQ(Hero.Health, 50);
}

// A round wasted leaves the spare one in the pump room, across the conduit whose bridge
// the lever raises.
TEST_F(GogoLevel, TheLeverBridgesTheConduitToTheSpareRound) {
  const Walkable before(kArrival, true);
  const MapPos spare = TheOnly(CellsWhere([&](int x, int y) {
    return LevelMap.At(x, y).Item == kRound9mm && !before.Reaches({x, y});
  }));
  const MapPos lever = TheOnly(CellsWhere([](int x, int y) { return ObjectIs(x, y, Terrain::Richag); }));
  const MapPos bridge{PackedX(LevelMap.At(lever.x, lever.y).Link2), PackedY(LevelMap.At(lever.x, lever.y).Link2)};
  EXPECT_TRUE(TileIs(bridge.x, bridge.y, Terrain::Water));
  Hero.X = lever.x, Hero.Y = lever.y;
  PullLever();
  EXPECT_TRUE(TileIs(bridge.x, bridge.y, Terrain::Floor_water));
  EXPECT_TRUE(Walkable(kArrival, false).Reaches(spare));
}

// The player's own keys on the level as it ships, from where the hero stands, until they run out.
class GogoKeys : public GogoLevel {
 protected:
  void SetUp() override {
    GogoLevel::SetUp();
    BuildTrigTables();
    Hero.Glyph = '@';
    Hero.Color = kWhite;
    Hero.Satiety = Hero.Energy = 65535;
    Hero.Age = 24, Hero.DeathAge = 70;
  }
  void Play(const std::string& keys, MapPos from) {
    Hero.X = from.x, Hero.Y = from.y;
    StartConsole(keys);
    GotoXY(Hero.X, Hero.Y);
    RunCommandLoop();
  }
  static std::string Row(int row) { return cp1251::ToUtf8(ScreenRow(row)); }
  static bool Shown(std::string_view text) {
    for (int row = 1; row <= kConsoleRows; ++row)
      if (Row(row).find(text) != std::string::npos) return true;
    return false;
  }
  // A far view that a key leaves: the place and the hero's health under it, the hero in his
  // own cell, and the hint that a key returns.
  void ExpectAWayBack(MapPos hero) {
    EXPECT_EQ(Row(51).rfind("Спуск в темноту", 0), 0u) << Row(51);
    EXPECT_NE(Row(51).find("Здоровье:"), std::string::npos) << Row(51);
    EXPECT_EQ(ScreenChars[static_cast<std::size_t>(hero.x - 1)][static_cast<std::size_t>(hero.y - 1)], '@');
    EXPECT_NE(Row(53).find("Нажмите любую клавишу, чтобы вернуться"), std::string::npos) << Row(53);
  }
};

// "<" climbs as the way up it is; ">" and "e" still do.
TEST_F(GogoKeys, TheLadderClimbsOnTheWayUpKey) {
  for (const char* key : {"<", ">", "e"}) {
    SetUp();
    Play(key, kLadder);
    EXPECT_EQ(Hero.Location.Str(), "village") << key;
    EXPECT_EQ((MapPos{Hero.X, Hero.Y}), (MapPos{77, 3})) << key;
  }
}

// Esc at the code prompt walks away: no code was tried, the door stays locked and nothing
// says a code was wrong.
TEST_F(GogoKeys, EscAtTheCodePadCancels) {
  constexpr MapPos kBeforeLabDoor{50, 24};
  Play("2{Esc}", kBeforeLabDoor);
  EXPECT_EQ(LevelMap.At(50, 25).DoorCode, 7341);
  EXPECT_FALSE(Shown("Неверный код!"));
  EXPECT_EQ((MapPos{Hero.X, Hero.Y}), kBeforeLabDoor);
  EXPECT_EQ(ScreenChars[49][23], '@') << "the map is back";
  Play("27341{Enter}{Enter}", kBeforeLabDoor);  // the right code still opens it
  EXPECT_EQ(LevelMap.At(50, 25).DoorCode, 0);
  EXPECT_TRUE(TileIs(50, 25, Terrain::Door_open));
}

TEST_F(GogoKeys, TheLeverShowsItsBridgeWithAWayBack) {
  const MapPos lever = TheOnly(CellsWhere([](int x, int y) { return ObjectIs(x, y, Terrain::Richag); }));
  const std::int32_t link = LevelMap.At(lever.x, lever.y).Link2;
  LevelMap.At(PackedX(link), PackedY(link)).Remembered = '=';  // the hero has seen the conduit
  Play("e", lever);  // the keys end while the bridge is shown
  ExpectAWayBack(lever);
  EXPECT_NE(Row(57).find("Мостик поднят"), std::string::npos) << Row(57);
}

TEST_F(GogoKeys, TheCameraShowsTheLaboratoryWithAWayBack) {
  constexpr MapPos kCamera{53, 17};
  Play("e", kCamera);  // the keys end while the laboratory is shown
  ExpectAWayBack(kCamera);
}

TEST_F(GogoLevel, TeleportersLeadToEachOther) {
  const std::vector<MapPos> pads = CellsWhere([](int x, int y) { return TileIs(x, y, Terrain::Teleportator); });
  ASSERT_EQ(pads.size(), 2u);
  for (const MapPos pad : pads) {
    const std::int32_t link = LevelMap.At(pad.x, pad.y).Link2;
    const MapPos other = pads[pads[0] == pad ? 1 : 0];
    EXPECT_EQ((MapPos{PackedX(link), PackedY(link)}), other);
  }
}

TEST_F(GogoLevel, HoldsEveryKindOfThingTheCellarShows) {
  // clang-format off
  constexpr Terrain kShown[] = {
      Terrain::Entrace,  Terrain::Terminal,       Terrain::CameraTerminal, Terrain::Door,      Terrain::Door_open,
      Terrain::Barrel,   Terrain::Rock,           Terrain::Richag,         Terrain::Richag_2,  Terrain::Water,
      Terrain::Floor_water, Terrain::WoodBridge,  Terrain::WoodPlat,       Terrain::Trap,      Terrain::Readable,
      Terrain::Teleportator, Terrain::Window,     Terrain::Window_crashed, Terrain::Statue,    Terrain::Box,
      Terrain::Chest,    Terrain::Chest_open,     Terrain::Blood,          Terrain::Floor_blood, Terrain::Asphalt,
      Terrain::Litter,   Terrain::Fence,          Terrain::Stolb,          Terrain::Corpse,    Terrain::Skeleton,
  };
  // clang-format on
  for (const Terrain type : kShown)
    EXPECT_FALSE(CellsWhere([type](int x, int y) { return TileIs(x, y, type); }).empty()) << KletOf(type).CodeName;
  int hidden = 0, monsters = 0;
  for (const MapPos at : CellsWhere([](int x, int y) { return LevelMap.At(x, y).TrapKind != 0; }))
    hidden += ObjectIs(at.x, at.y, Terrain::Trap) ? 0 : 1;
  for (const MapPos at : CellsWhere(CreatureAt))
    monsters += IsTownsfolk(LevelMap.At(at.x, at.y).Monster.Number) ? 0 : 1;
  EXPECT_GT(hidden, 0);
  EXPECT_GT(monsters, 0);
  EXPECT_FALSE(CellsWhere([](int x, int y) { return (LevelMap.At(x, y).Flags & kFlagAutomaticDoor) != 0; }).empty());
}

// The keys that aim the fire cursor from where it starts (the first foe in view, row by row,
// else the hero) to the cell, through cells in view, and fire.
std::string AimAndFire(MapPos target) {
  const auto inView = [](MapPos at) {
    return OnMap(at.x, at.y) && (at == MapPos{Hero.X, Hero.Y} || LevelMap.At(at.x, at.y).SeenNow != 0);
  };
  const std::vector<MapPos> foes = CellsWhere([&](int x, int y) {
    return inView({x, y}) && CreatureAt(x, y) && !IsTownsfolk(LevelMap.At(x, y).Monster.Number);
  });
  MapPos cursor = foes.empty() ? MapPos{Hero.X, Hero.Y} : foes.front();
  std::string keys = "f";
  while (cursor != target) {
    const int dx = Sign(target.x - cursor.x), dy = Sign(target.y - cursor.y);
    MapPos step{dx, dy};
    for (const MapPos tried : {MapPos{dx, dy}, MapPos{dx, 0}, MapPos{0, dy}})
      if ((tried.x != 0 || tried.y != 0) && inView({cursor.x + tried.x, cursor.y + tried.y})) {
        step = tried;
        break;
      }
    keys += "789456123"[(step.y + 1) * 3 + step.x + 1];
    cursor = {cursor.x + step.x, cursor.y + step.y};
  }
  return keys + " ";
}

// A new hero who put his points into firearms walks from the start along the road to the
// village and down its descent; the terminal lifts the laboratory's code lock, the pistol's
// one round blows the barrel and the rock away, the card opens the store, and the ladder
// takes him back up.
class GogoPlay : public ::testing::Test {
 protected:
  void SetUp() override { CopyShippedWorld(); }
  TempFolder folder_{"gogo_play"};
};

TEST_F(GogoPlay, DownThroughThePuzzleToTheStoreAndBackUp) {
  constexpr MapPos kTerminal{44, 18}, kLabDoor{50, 25}, kFiringSpot{49, 29}, kStoreDoor{18, 14};
  MapPos barrel, card;
  int healthBeforeShot = 0;
  bool cardCarried = false;
  Pilot pilot;
  pilot
      .Then("prepare", Do([] {
              // The pistol asks for 7 in firearms, which a new hero may buy with his first
              // points or reach later; the cellar's foes are no part of this test.
              Hero.Health = Hero.MaxHealth = 100000;
              Hero.WeaponFire = 7;
            }))
      .Then("along the road from the start", TravelTo(93, 33))
      .Then("into the village", Press(">"))
      .Then("to the descent", WalkTo(77, 3))
      .Then("down", Press(">"))
      .Then("look round", Do([&] {
              ASSERT_EQ(Hero.Location.Str(), "gogo");
              EXPECT_EQ((MapPos{Hero.X, Hero.Y}), kArrival);
              barrel = Barrel();
              card = TheOnly(CellsWithItem(kGreenCard));
            }))
      .Then("to the terminal", WalkTo(kTerminal.x, kTerminal.y))
      .Then("lift the lock",
            PressUntil("e22{Enter}{Enter}2{Enter}", [&] { return LevelMap.At(kLabDoor.x, kLabDoor.y).DoorCode == 0; }))
      .Then("to the pistol",
            [] { return StepToNearest([](int x, int y) { return LevelMap.At(x, y).Item == kPistol; }, "the pistol"); })
      .Then("take it", PressUntil("e", [] { return Carries(kPistol); }))
      .Then("wield it", PressUntil("i{Enter}i", [] { return Hero.Equipment[kWeapon] == kPistol; }))
      .Then("to the firing spot", WalkTo(kFiringSpot.x, kFiringSpot.y))
      .Then("fire",
            [&, fired = false]() mutable {
              if (fired) return std::string();
              fired = true;
              healthBeforeShot = Hero.Health;
              return AimAndFire(barrel);
            })
      .Then("rubble gone", Do([&] {
              EXPECT_EQ(Hero.LoadedRounds, 0);
              EXPECT_EQ(Hero.Health, healthBeforeShot) << "the spot is out of the blast's rings";
              EXPECT_FALSE(TileIs(barrel.x, barrel.y, Terrain::Barrel));
              for (int y = barrel.y + 1; y < card.y; ++y) EXPECT_FALSE(BlocksMoveAt(barrel.x, y)) << y;
            }))
      .Then("to the card", [&] { return StepTowards(card.x, card.y); })
      .Then("take the card", PressUntil("e", [] { return Carries(kGreenCard); }))
      .Then("card carried", Do([&] { cardCarried = Carries(kGreenCard); }))
      .Then("into the store", WalkTo(kStoreDoor.x - 1, kStoreDoor.y))
      .Then("store open", Do([&] {
              EXPECT_TRUE(TileIs(kStoreDoor.x, kStoreDoor.y, Terrain::Door_open));
              EXPECT_FALSE(Carries(kGreenCard)) << "the lock keeps the card";
            }))
      .Then("to the ladder", WalkTo(kLadder.x, kLadder.y))
      .Then("up", Press(">"));
  ASSERT_EQ(pilot.Fly(11), "") << "after " << pilot.KeysPressed() << " keys at " << Hero.Location.Str() << " " << Hero.X
                               << "," << Hero.Y;
  EXPECT_TRUE(cardCarried);
  EXPECT_EQ(Hero.Location.Str(), "village");
  EXPECT_EQ((MapPos{Hero.X, Hero.Y}), (MapPos{77, 3}));
}

}  // namespace
