// From the valley into Jack's village and down into the complex below: each expedition
// builds its levels anew, and the stairs lead back the way the hero came.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "app/runner.h"
#include "app/transitions.h"
#include "app/trapdoor.h"
#include "catalogue/locations.h"
#include "items/backpack.h"
#include "persist/saves.h"
#include "console/cp1251.h"
#include "levelgen/reach.h"
#include "persist/arc.h"
#include "persist/level_files.h"
#include "tests/console_fixture.h"
#include "tests/shipped_world.h"
#include "tests/temp_folder.h"
#include "ui/screen.h"
#include "world/map.h"
#include "world/places.h"
#include "world/random.h"
#include "world/records.h"

namespace {

class Descent : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    folder_ = std::make_unique<TempFolder>("descent");
    CopyShippedLevels({"main", "village"});
    StandInShippedPlace("main", 1);
  }
  void TearDown() override {
    folder_.reset();
    ConsoleTest::TearDown();
  }

  // Walks in from the valley's road and stands on the stairs in the ruined yard.
  void StandOnVillageStairs() {
    Hero.X = 93, Hero.Y = 33;
    EnterFromOverland();
    ASSERT_EQ(Hero.Location.Str(), "village");
    EXPECT_EQ(Hero.X, 97);
    EXPECT_EQ(Hero.Y, 25);
    const ReachMap village({Hero.X, Hero.Y});
    EXPECT_TRUE(village.Reaches(12, 6)) << "the stairs into the complex";
    EXPECT_TRUE(village.Reaches(77, 3)) << "the descent into the dark";
    Hero.X = 12, Hero.Y = 6;
    ASSERT_TRUE(TileIs(12, 6, Terrain::PrisonDown));
  }

  std::unique_ptr<TempFolder> folder_;
};

TEST_F(Descent, FromTheValleyIntoTheComplexAndBack) {
  ASSERT_TRUE(TileIs(93, 33, Terrain::Entrace));
  EXPECT_TRUE(ReachMap({3, 3}).Reaches(93, 33)) << "a new hero can walk from his start to the village";
  StandOnVillageStairs();
  SeedRandom(21);
  GoDown();
  EXPECT_EQ(Hero.Depth, 1);
  EXPECT_EQ(Hero.Location.Str(), "prison1");
  EXPECT_EQ(Hero.DungeonLevels, 12);
  ASSERT_TRUE(TileIs(Hero.X, Hero.Y, Terrain::PrisonUp));
  EXPECT_EQ(LevelMap.Title.View(), DungeonName("village", 12, 6));
  EXPECT_TRUE(PackedExists(LevelFilePath("prison1", ".lev")));
  std::vector<char> firstLevel(sizeof(LevelMap));
  std::memcpy(firstLevel.data(), &LevelMap, sizeof(LevelMap));

  GoUp();
  EXPECT_EQ(Hero.Depth, 0);
  EXPECT_EQ(Hero.Location.Str(), "village");
  EXPECT_EQ(Hero.X, 12);
  EXPECT_EQ(Hero.Y, 6);
  EXPECT_FALSE(PackedExists(LevelFilePath("prison1", ".lev")));

  SeedRandom(22);
  GoDown();
  EXPECT_EQ(Hero.Location.Str(), "prison1");
  ASSERT_TRUE(TileIs(Hero.X, Hero.Y, Terrain::PrisonUp));
  EXPECT_NE(std::memcmp(firstLevel.data(), &LevelMap, sizeof(LevelMap)), 0) << "a later expedition finds a new level";
}

// The villagers with canned phrases stand on the square where the newcomer walks in.
TEST_F(Descent, TheVillageHasItsTalkersOnTheSquare) {
  Hero.X = 93, Hero.Y = 33;
  EnterFromOverland();
  for (const int talker : {60003, 60005, 60010}) {
    int found = 0;
    for (int x = 1; x <= kMapWidth; ++x)
      for (int y = 1; y <= kMapHeight; ++y)
        if (CreatureAt(x, y) && LevelMap.At(x, y).Monster.Number == talker) {
          ++found;
          EXPECT_FALSE(VillagePhrase(talker).empty() && talker != 60010) << talker;
        }
    EXPECT_EQ(found, 1) << talker;
  }
}

TEST_F(Descent, TheSecondLevelIsAMineWithoutATitle) {
  StandOnVillageStairs();
  SeedRandom(5);
  GoDown();
  MapPos down{};
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y)
      if (TileIs(x, y, Terrain::PrisonDown)) down = {x, y};
  ASSERT_NE(down.x, 0);
  Hero.X = down.x, Hero.Y = down.y;
  GoDown();
  EXPECT_EQ(Hero.Depth, 2);
  EXPECT_EQ(Hero.Location.Str(), "prison2");
  EXPECT_TRUE(LevelMap.Title.View().empty());
  // Back up, the hero stands on the staircase he took; down again, the same level waits.
  const MapPos secondUp{Hero.X, Hero.Y};
  GoUp();
  EXPECT_EQ(Hero.X, down.x);
  EXPECT_EQ(Hero.Y, down.y);
  GoDown();
  EXPECT_EQ(Hero.X, secondUp.x);
  EXPECT_EQ(Hero.Y, secondUp.y);
}

MapPos FirstTile(Terrain type) {
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y)
      if (TileIs(x, y, type)) return {x, y};
  return {};
}

// Puts an item down where the hero would drop it, and says where.
MapPos DropAnItem(std::int32_t number) {
  const std::optional<MapPos> place = PlaceToPutDown();
  if (!place) return {};
  LevelMap.At(place->x, place->y).Item = number;
  LevelMap.At(place->x, place->y).ItemCount = 1;
  return *place;
}

void GoDownAt(MapPos stairs) {
  Hero.X = stairs.x, Hero.Y = stairs.y;
  GoDown();
}

// A level is kept as the hero last left it, whichever way he left it and whether or not
// the game was saved on it, and he comes back onto the staircase he took.
TEST_F(Descent, ALevelLeftUpOrDownIsFoundAsLeft) {
  StandOnVillageStairs();
  SeedRandom(5);
  GoDown();
  const MapPos firstDown = FirstTile(Terrain::PrisonDown);
  ASSERT_NE(firstDown.x, 0);
  GoDownAt(firstDown);
  ASSERT_EQ(Hero.Location.Str(), "prison2");
  const MapPos secondUp{Hero.X, Hero.Y};
  const MapPos before = DropAnItem(7);
  ASSERT_NE(before.x, 0);
  Hero.Name.Assign("Spelunker");
  SaveGame();
  const MapPos secondDown = FirstTile(Terrain::PrisonDown);
  ASSERT_NE(secondDown.x, 0);
  GoDownAt(secondDown);
  ASSERT_EQ(Hero.Location.Str(), "prison3");

  GoUp();
  ASSERT_EQ(Hero.Location.Str(), "prison2");
  EXPECT_EQ(LevelMap.At(before.x, before.y).Item, 7) << "dropped before the way down";
  const MapPos after = DropAnItem(8);
  ASSERT_NE(after.x, 0);
  Hero.X = secondUp.x, Hero.Y = secondUp.y;
  GoUp();
  ASSERT_EQ(Hero.Location.Str(), "prison1");
  EXPECT_EQ(Hero.X, firstDown.x);
  EXPECT_EQ(Hero.Y, firstDown.y);

  GoDown();
  ASSERT_EQ(Hero.Location.Str(), "prison2");
  EXPECT_EQ(Hero.X, secondUp.x);
  EXPECT_EQ(Hero.Y, secondUp.y);
  EXPECT_EQ(LevelMap.At(before.x, before.y).Item, 7);
  EXPECT_EQ(LevelMap.At(after.x, after.y).Item, 8) << "dropped after the way back up";
}

// A full disk stops a move, never a game. Whichever level of a move cannot be stored, the
// hero stays where he stood with his level as it was, the message line says why, and the
// same move goes through once there is room again.
struct StoppedMove {
  const char* what;
  void (*standThere)();  // with room on the disk
  void (*move)();
  int writes;  // the writes that go through before the disk is full
  const char* refusal;
};

void PrintTo(const StoppedMove& move, std::ostream* out) { *out << move.what; }

class FullDisk : public Descent, public ::testing::WithParamInterface<StoppedMove> {
 protected:
  void SetUp() override {
    Descent::SetUp();
    StartConsole(std::string(40, ' '));  // for the error boxes and the messages' pauses
    SeedRandom(5);
  }
  void TearDown() override {
    FailWritesAfter(-1);
    Descent::TearDown();
  }
};

// As a step there leaves the valley: seen around the hero at this hour.
void AtTheVillageGate() {
  Hero.X = 93, Hero.Y = 33;
  RefreshViewNear();
}
void InTheVillage() {
  AtTheVillageGate();
  EnterFromOverland();
}
void OnTheVillageStairs() {
  InTheVillage();
  Hero.X = 12, Hero.Y = 6;
}
void OnTheVillageExit() {
  InTheVillage();
  const MapPos exit = FirstTile(Terrain::Global_exit);
  Hero.X = exit.x, Hero.Y = exit.y;
}
void OnTheFirstLevel() {
  OnTheVillageStairs();
  GoDown();
}
void OnTheFirstLevelsWayDown() {
  OnTheFirstLevel();
  const MapPos down = FirstTile(Terrain::PrisonDown);
  Hero.X = down.x, Hero.Y = down.y;
}
void FallThroughATrapdoor() { FinishTrap(TrapOutcome::Fell); }
void PortalAtItsLastTurn() {
  Hero.PortalCountdown = 1;
  TownPortalTurn();
}

// What the hero has seen is drawn anew after the error box; the rest of the level is what
// a refused move must leave as it was.
std::unique_ptr<TLevel> LevelBesidesSight() {
  auto level = std::make_unique<TLevel>(LevelMap);
  for (auto& column : level->Cells)
    for (TMapCell& cell : column) cell.SeenNow = cell.Remembered = 0;
  return level;
}

// The hero record besides the messages, which tell of the refusal.
std::unique_ptr<THero> HeroBesidesMessages() {
  auto hero = std::make_unique<THero>(Hero);
  for (auto& entry : hero->MessageLog) entry = {};
  hero->CurrentMessage = {};
  return hero;
}

TEST_P(FullDisk, StopsTheMoveAndTheGameGoesOn) {
  const StoppedMove& c = GetParam();
  c.standThere();
  const std::string location = Hero.Location.Str();
  const int depth = Hero.Depth;
  const auto heroBefore = HeroBesidesMessages();
  const auto levelBefore = LevelBesidesSight();
  FailWritesAfter(c.writes);
  c.move();
  FailWritesAfter(-1);

  EXPECT_EQ(std::memcmp(heroBefore.get(), HeroBesidesMessages().get(), sizeof(THero)), 0) << c.what;
  EXPECT_EQ(std::memcmp(levelBefore.get(), LevelBesidesSight().get(), sizeof(TLevel)), 0) << c.what;
  EXPECT_EQ(cp1251::ToUtf8(Hero.CurrentMessage.View()), std::string(c.refusal) + "нет места на диске") << c.what;

  c.move();
  EXPECT_TRUE(Hero.Location.Str() != location || Hero.Depth != depth) << c.what << ": with room again he goes";
}

INSTANTIATE_TEST_SUITE_P(
    EachMove, FullDisk,
    ::testing::Values(
        StoppedMove{"into the village", AtTheVillageGate, EnterFromOverland, 0, "Не удалось войти: "},
        StoppedMove{"out of the village", OnTheVillageExit, LeaveLocation, 0, "Не удалось уйти: "},
        StoppedMove{"down from the surface", OnTheVillageStairs, GoDown, 0, "Не удалось спуститься: "},
        StoppedMove{"down into a level never built", OnTheVillageStairs, GoDown, 1, "Не удалось спуститься: "},
        StoppedMove{"down from a level", OnTheFirstLevelsWayDown, GoDown, 0, "Не удалось спуститься: "},
        StoppedMove{"down to a level never built", OnTheFirstLevelsWayDown, GoDown, 1, "Не удалось спуститься: "},
        StoppedMove{"through a trapdoor", OnTheFirstLevel, FallThroughATrapdoor, 0, "Не удалось спуститься: "},
        StoppedMove{"up to the surface", OnTheFirstLevel, GoUp, 0, "Не удалось подняться: "},
        StoppedMove{"through the portal", OnTheFirstLevel, PortalAtItsLastTurn, 0, "Портал не открылся: "}));

TEST(LevelCatalogOption, ParsesItsRangeDepthKindAndRender) {
  const RunnerOptions options =
      ParseRunnerOptions({"--level-catalog", "3", "9", "--depth", "5", "--kind", "vault", "--render"});
  ASSERT_TRUE(options.Catalog);
  EXPECT_EQ(options.Catalog->First, 3u);
  EXPECT_EQ(options.Catalog->Last, 9u);
  EXPECT_EQ(options.Catalog->Depth, 5);
  EXPECT_EQ(options.Catalog->Kind, "vault");
  EXPECT_TRUE(options.Catalog->Render);
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--level-catalog", "9", "3"},
                                              {"--level-catalog", "1"},
                                              {"--level-catalog", "1", "2", "--kind", "tower"},
                                              {"--level-catalog", "1", "2", "--depth", "0"},
                                              {"--level-catalog", "1", "2", "--depth", "14"},
                                              {"--level-catalog", "1", "2", "--depth", "50"}})
    EXPECT_THROW(ParseRunnerOptions(bad), std::invalid_argument) << bad.back();
  try {
    ParseRunnerOptions({"--level-catalog", "1", "2", "--depth", "50"});
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "--depth runs from 1 to 13, as deep as a dungeon of the game goes with a level below, not 50");
  }
}

// At the deepest depth the catalogue takes, every mine and cave still has its staircases,
// the way down reachable from the way up.
TEST(LevelCatalog, DeepestLevelsKeepTheirWayDown) {
  const RunnerOptions options = ParseRunnerOptions({"--level-catalog", "1", "40", "--depth", "13"});
  for (const char* kind : {"mine", "cave"}) {
    CatalogOptions catalog = *options.Catalog;
    catalog.Kind = kind;
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(RunLevelCatalog(catalog, out), 0);
    std::rewind(out);
    std::string text;
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) text += static_cast<char>(c);
    std::fclose(out);
    EXPECT_EQ(text.find("down=none"), std::string::npos) << kind;
    EXPECT_NE(text.find("40 levels, 0 without a reachable way down"), std::string::npos) << kind;
  }
}

}  // namespace
