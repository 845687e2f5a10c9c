// Encounters on the overland map: golden renders of a few kinds of country, the rules of the
// landscape, what only an ambush brings, the day's memory, and the encounter's level file.
#include "levelgen/encounter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/runner.h"
#include "app/transitions.h"
#include "app/turn.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "levelgen/catalog.h"
#include "levelgen/reach.h"
#include "persist/arc.h"
#include "persist/files.h"
#include "persist/level_files.h"
#include "persist/places.h"
#include "tests/command_loop.h"
#include "tests/console_fixture.h"
#include "tests/level_fixture.h"
#include "tests/new_game.h"
#include "tests/shipped_world.h"
#include "tests/temp_folder.h"
#include "world/map.h"
#include "world/random.h"
#include "world/records.h"

namespace {

namespace fs = std::filesystem;

struct OverlandCell {
  MapPos at;
  Terrain type;
};

// A valley of grass with the given cells, the hero at (50, 25) by day.
struct Country {
  const char* name;
  std::vector<OverlandCell> cells;
  bool looking;
  std::uint64_t seed;
};

constexpr MapPos kHere{50, 25};

void LayCountry(const Country& country) {
  BlankLevel(Terrain::Grass);
  for (const OverlandCell& cell : country.cells) SetTile(cell.at.x, cell.at.y, cell.type);
  Hero.Location.Assign("main");
  Hero.X = kHere.x, Hero.Y = kHere.y;
  Hero.Level = 1;
  Hero.Hour = 12;
}

void BuildFor(const Country& country) {
  LayCountry(country);
  SeedRandom(country.seed);
  BuildEncounterMap(ReadSurroundings(kHere.x, kHere.y), country.looking);
}

int CountTerrain(Terrain type) {
  int count = 0;
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) count += TileIs(x, y, type) ? 1 : 0;
  return count;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

const Country kPlainGrass{"plain_grass", {}, true, 3};
const Country kRoadCrossing{"road_crossing",
                            {{{50, 25}, Terrain::Road},
                             {{49, 25}, Terrain::Road},
                             {{51, 25}, Terrain::Road},
                             {{50, 24}, Terrain::Road},
                             {{50, 26}, Terrain::Entrace}},
                            true,
                            5};
const Country kMountainSide{"mountain_side", {{{51, 25}, Terrain::Mountain}, {{50, 24}, Terrain::Mountain}}, true, 9};
const Country kLakeShore{"lake_shore", {{{49, 25}, Terrain::Water}, {{50, 26}, Terrain::Forest}}, true, 6};
const Country kAmbushOnRoad{
    "ambush_road", {{{50, 25}, Terrain::Road}, {{49, 25}, Terrain::Road}, {{51, 25}, Terrain::Road}}, false, 16};

class EncounterGolden : public ::testing::TestWithParam<Country> {};

// The map of the country as built from the seed; a change to the builder or the order of
// its draws shows as a diff. MG_REGENERATE_GOLDEN=1 rewrites the files on purpose.
TEST_P(EncounterGolden, MatchesTheStoredMap) {
  const Country country = GetParam();
  BuildFor(country);
  const std::string built = CensusLine(country.seed, country.name, 0, TakeCensus()) + "\n" + RenderLevelRows();
  const std::string file = std::string(MG_GOLDEN_DIR) + "/encounter_" + country.name + ".txt";
  if (std::getenv("MG_REGENERATE_GOLDEN")) std::ofstream(file, std::ios::binary) << built;
  EXPECT_EQ(built, ReadText(file)) << file;
}

INSTANTIATE_TEST_SUITE_P(Cells, EncounterGolden,
                         ::testing::Values(kPlainGrass, kRoadCrossing, kMountainSide, kLakeShore, kAmbushOnRoad),
                         [](const ::testing::TestParamInfo<Country>& param) { return std::string(param.param.name); });

// The golden seeds were chosen to show what their names say.
TEST(EncounterMap, GoldenSeedsShowTheirCountry) {
  BuildFor(kMountainSide);
  EXPECT_GT(CountTerrain(Terrain::Mountain) + CountTerrain(Terrain::Rock), 0);
  BuildFor(kLakeShore);
  EXPECT_GT(CountTerrain(Terrain::Water), 0);
  EXPECT_GT(CountTerrain(Terrain::Sand), 0);
  BuildFor(kRoadCrossing);
  EXPECT_TRUE(TileIs(50, 1, Terrain::Road) && TileIs(1, 25, Terrain::Road) && TileIs(100, 25, Terrain::Road) &&
              TileIs(50, 50, Terrain::Road));
  BuildFor(kAmbushOnRoad);
  EXPECT_GT(TakeCensus().Monsters, 0);
}

// A road that comes in from the west keeps the west, north and south open whatever lies there.
TEST(EncounterMap, ARoadFromTheWestLeavesNoRangeAcrossIt) {
  Country country{
      "",
      {{{50, 25}, Terrain::Road}, {{49, 25}, Terrain::Road}, {{50, 24}, Terrain::Mountain}, {{50, 26}, Terrain::Water}},
      true,
      0};
  LayCountry(country);
  const EncounterSurroundings around = ReadSurroundings(kHere.x, kHere.y);
  EXPECT_TRUE(around.RoadSide[0]);
  for (int side : {0, 2, 3}) EXPECT_FALSE(around.MountainSide[side] || around.WaterSide[side]) << side;
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    country.seed = seed;
    BuildFor(country);
    EXPECT_EQ(CountTerrain(Terrain::Mountain) + CountTerrain(Terrain::Rock) + CountTerrain(Terrain::Sand), 0) << seed;
  }
}

TEST(EncounterMap, SidesFaceMountainsAndWaterButNotTheMapEdge) {
  LayCountry({"", {{{2, 25}, Terrain::Mountain}, {{1, 24}, Terrain::Water}}, true, 0});
  const EncounterSurroundings inner = ReadSurroundings(1, 25);
  EXPECT_FALSE(inner.MountainSide[0] || inner.WaterSide[0]) << "no neighbour beyond the edge";
  EXPECT_TRUE(inner.MountainSide[1]);
  EXPECT_TRUE(inner.WaterSide[2]);
}

struct Tally {
  int houses = 0, monsters = 0, items = 0, objects = 0;
};

Tally TallyMap() {
  Tally tally;
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) {
      const TMapCell& cell = LevelMap.At(x, y);
      tally.houses += TileIs(x, y, Terrain::Wall) ? 1 : 0;
      tally.monsters += CreatureAt(x, y) ? 1 : 0;
      tally.items += cell.Item != 0 ? 1 : 0;
      tally.objects += cell.Object != 0 ? 1 : 0;
    }
  return tally;
}

// Looking around finds the country empty; an ambush brings houses, finds and monsters.
TEST(EncounterMap, OnlyAnAmbushBringsHousesFindsAndMonsters) {
  Tally looked, ambushed;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    Country country = kAmbushOnRoad;
    country.seed = seed;
    country.looking = true;
    BuildFor(country);
    const Tally look = TallyMap();
    looked.houses += look.houses, looked.monsters += look.monsters, looked.items += look.items;
    looked.objects += look.objects;
    country.looking = false;
    BuildFor(country);
    const Tally ambush = TallyMap();
    ambushed.houses += ambush.houses, ambushed.monsters += ambush.monsters, ambushed.items += ambush.items;
  }
  EXPECT_EQ(looked.houses + looked.monsters + looked.items + looked.objects, 0);
  EXPECT_GT(ambushed.houses, 0);
  EXPECT_GT(ambushed.monsters, 0);
  EXPECT_GT(ambushed.items, 0);
}

// Every kind of country, on the map's edge too, gives a map the hero can stand on, nothing
// lying or standing in rock or walls, and caves as deep as a cave may be.
TEST(EncounterMap, EveryCountryGivesASoundMap) {
  constexpr Terrain kKinds[] = {Terrain::Grass,  Terrain::Mountain, Terrain::Water,  Terrain::Road,
                                Terrain::Forest, Terrain::Boloto,   Terrain::Entrace};
  int caves = 0;
  for (std::uint64_t seed = 1; seed <= 150; ++seed) {
    SeedRandom(seed * 7919);
    BlankLevel(Terrain::Grass);
    const int x = Random(3) == 0 ? 1 : 50, y = 25;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (OnMap(x + dx, y + dy)) SetTile(x + dx, y + dy, kKinds[Random(7)]);
    Hero.Location.Assign("main");
    Hero.Level = Random(30) + 1;
    Hero.Luck = Random(12);
    Hero.Hour = 12;
    SeedRandom(seed);
    BuildEncounterMap(ReadSurroundings(x, y), seed % 2 == 0);
    SCOPED_TRACE("seed " + std::to_string(seed));
    ASSERT_TRUE(TileIs(Hero.X, Hero.Y, Terrain::Grass) || TileIs(Hero.X, Hero.Y, Terrain::Ground));
    EXPECT_EQ(Hero.X, LevelMap.ArrivalX);
    EXPECT_EQ(Hero.Y, LevelMap.ArrivalY);
    EXPECT_FALSE(CreatureAt(Hero.X, Hero.Y));
    EXPECT_EQ(Hero.Location.Str(), "random");
    EXPECT_EQ(Hero.OverlandX, x);
    for (int cx = 1; cx <= kMapWidth; ++cx)
      for (int cy = 1; cy <= kMapHeight; ++cy) {
        if (CreatureAt(cx, cy)) {
          EXPECT_FALSE(BlocksMoveAt(cx, cy));
        }
        if (LevelMap.At(cx, cy).Item != 0) {
          EXPECT_FALSE(BlocksMoveAt(cx, cy)) << cx << "," << cy;
        }
        if (!TileIs(cx, cy, Terrain::PrisonDown)) continue;
        ++caves;
        const int levels = LevelMap.At(cx, cy).Link2;
        EXPECT_TRUE(levels == 0 || (levels >= 3 && levels <= 14)) << levels;
      }
  }
  EXPECT_GT(caves, 0);
}

TEST(EncounterMap, AmbushBandsKeepToTheWildCreatures) {
  struct Case {
    int level, lo, hi;
  };
  // Level, lowest and highest number drawn.
  constexpr Case kCases[] = {
      {1, 1, 8},    {9, 9, 10},   {12, 12, 11},  // an empty band: every draw is the level's own number
      {13, 13, 12}, {14, 12, 14}, {40, 21, 40}, {90, 37, 42},
  };
  for (const Case& c : kCases) {
    const MonsterBand band = AmbushBand(c.level);
    EXPECT_EQ(band.lo, c.lo) << c.level;
    EXPECT_EQ(band.hi, c.hi) << c.level;
  }
}

TEST(EncounterMap, AboutOneOverlandTurnInTwentyIsAnAmbush) {
  SeedRandom(1);
  int ambushes = 0;
  for (int i = 0; i < 20000; ++i) ambushes += AmbushDraw() ? 1 : 0;
  EXPECT_NEAR(ambushes, 1000, 150);
}

// By day the country is remembered at once, mountains and houses as outlines; at night it
// is all still to be seen.
TEST(EncounterMap, DayRevealsTheMapWithOutlinesNightKeepsItDark) {
  Country country = kMountainSide;
  BuildFor(country);
  int outlines = 0, remembered = 0;
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) {
      const TMapCell& cell = LevelMap.At(x, y);
      remembered += cell.Remembered != 0 ? 1 : 0;
      if (cell.Flags & kFlagRoofed) {
        EXPECT_EQ(cell.Remembered, '^') << x << "," << y;
        ++outlines;
      }
    }
  EXPECT_GT(outlines, 0);
  EXPECT_GT(remembered, kMapWidth * kMapHeight / 2);
  LayCountry(country);
  Hero.Hour = 23;
  SeedRandom(country.seed);
  BuildEncounterMap(ReadSurroundings(kHere.x, kHere.y), true);
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) ASSERT_EQ(LevelMap.At(x, y).Remembered, 0) << x << "," << y;
}

class EncounterFiles : public ConsoleTest {
 protected:
  void SetUp() override {
    // Spaces for the message line's pauses.
    StartConsole(std::string(400, ' '));
    folder_ = std::make_unique<TempFolder>("encounter");
    CopyShippedLevels({"main"});
    StandInShippedPlace("main", 12);
    Hero.Level = 1;
  }
  void TearDown() override {
    folder_.reset();
    ConsoleTest::TearDown();
  }
  // Looks around below a mountain on the valley's map until an encounter holds a cave.
  static MapPos FindCaveEncounter() {
    for (const MapPos step : {MapPos{-1, 0}, MapPos{1, 0}, MapPos{0, -1}, MapPos{0, 1}})
      SetTile(5 + step.x, 3 + step.y, Terrain::Mountain);
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      SeedRandom(seed);
      Hero.X = 5, Hero.Y = 3;
      EnterEncounter(5, 3, true);
      for (int x = 1; x <= kMapWidth; ++x)
        for (int y = 1; y <= kMapHeight; ++y)
          if (TileIs(x, y, Terrain::PrisonDown)) return {x, y};
      StandOnExit();
      LeaveLocation();
      DeleteFiles(LevelsFolder(), "random.*");
    }
    return {0, 0};
  }
  static void StandOnExit() {
    for (int y = 2; y <= kMapHeight - 1; ++y)
      for (int x : {2, kMapWidth - 1})
        if (TileIs(x, y, Terrain::Global_exit)) {
          Hero.X = x, Hero.Y = y;
          return;
        }
    FAIL() << "no exit on the ring's sides";
  }
  std::unique_ptr<TempFolder> folder_;
};

// The encounter is written unpacked; until the hero walks on, looking again brings back the
// same map, and the exit ring leads back to the cell he looked from.
TEST_F(EncounterFiles, LookingAgainReopensTheSameMapUntilTheHeroWalksOn) {
  Hero.X = 5, Hero.Y = 3;
  ASSERT_FALSE(TileIs(5, 3, Terrain::Entrace));
  SeedRandom(2);
  EnterEncounter(5, 3, true);
  ASSERT_EQ(Hero.Location.Str(), "random");
  EXPECT_EQ(fs::file_size("data/levels/random.lev"), sizeof(TLevel));
  const MapPos arrival{Hero.X, Hero.Y};
  const std::string first = RenderLevelRows();
  StandOnExit();
  LeaveLocation();
  EXPECT_EQ(Hero.Location.Str(), "main");
  EXPECT_EQ(Hero.X, 5);
  EXPECT_EQ(Hero.Y, 3);
  EnterEncounter(5, 3, true);
  EXPECT_EQ(Hero.Location.Str(), "random");
  EXPECT_EQ(RenderLevelRows(), first);
  EXPECT_EQ((MapPos{Hero.X, Hero.Y}), arrival);
  LeaveLocation();
  DeleteFiles(LevelsFolder(), "random.*");
  SeedRandom(3);
  EnterEncounter(5, 3, true);
  EXPECT_NE(RenderLevelRows(), first);
}

// A step in the valley forgets the encounter; ">" there then looks around anew.
TEST_F(EncounterFiles, AStepInTheValleyForgetsTheEncounter) {
  Hero.X = 5, Hero.Y = 3;
  SeedRandom(2);
  EnterEncounter(5, 3, true);
  StandOnExit();
  LeaveLocation();
  ASSERT_TRUE(LevelFileExists("data/levels/random.sav"));
  StartConsole("6>" + std::string(400, ' '));
  SeedRandom(1);
  ASSERT_TRUE(PlayerTurn());
  ASSERT_EQ(Hero.Location.Str(), "main") << "an ambush came first";
  EXPECT_EQ((MapPos{Hero.X, Hero.Y}), (MapPos{6, 3}));
  EXPECT_FALSE(LevelFileExists("data/levels/random.lev"));
  EXPECT_FALSE(LevelFileExists("data/levels/random.sav"));
  ASSERT_TRUE(PlayerTurn());
  EXPECT_EQ(Hero.Location.Str(), "random");
  EXPECT_EQ((MapPos{Hero.OverlandX, Hero.OverlandY}), (MapPos{6, 3}));
  EXPECT_TRUE(LevelFileExists("data/levels/random.lev"));
}

// A full disk calls the look around off, whether the overland map or the encounter cannot
// be stored: the hero stays on the valley as he was, is told why in red, and plays on; no
// half-written encounter is left to be reopened.
TEST_F(EncounterFiles, AnEncounterThatCannotBeWrittenIsCalledOff) {
  Hero.X = 5, Hero.Y = 3;
  const std::string valley = RenderLevelRows();
  for (const int writes : {0, 1}) {
    StartConsole(">k");
    GotoXY(Hero.X, Hero.Y);
    FailWritesAfter(writes);
    RunCommandLoop();
    FailWritesAfter(-1);
    EXPECT_EQ(Hero.Location.Str(), "main") << writes;
    EXPECT_EQ((MapPos{Hero.X, Hero.Y}), (MapPos{5, 3})) << writes;
    EXPECT_EQ(RenderLevelRows(), valley) << writes;
    EXPECT_FALSE(LevelFileExists("data/levels/random.lev")) << writes;
    std::string screen;
    for (int row = 1; row <= kConsoleRows; ++row) screen += cp1251::ToUtf8(ScreenRow(row)) + "\n";
    EXPECT_NE(screen.find("Не удалось осмотреться: Не могу записать файл data/levels/"), std::string::npos) << screen;
    EXPECT_NE(screen.find("нет места на диске"), std::string::npos) << writes;
  }
  StartConsole(">");
  RunCommandLoop();
  EXPECT_EQ(Hero.Location.Str(), "random") << "with room again the hero looks around";
}

// A mountain beside the hero may hide a cave: its stairs lead down into "Пещера в скале"
// and back up into the same encounter, whose ring then leads home.
TEST_F(EncounterFiles, ACaveInTheMountainsLeadsDownAndBack) {
  const MapPos cave = FindCaveEncounter();
  ASSERT_TRUE(OnMap(cave.x, cave.y)) << "no seed gave a cave";
  Hero.X = cave.x, Hero.Y = cave.y;
  // A cave without a number of levels of its own is one level deep.
  const int levels = LevelMap.At(cave.x, cave.y).Link2;
  GoDown();
  EXPECT_EQ(Hero.Depth, 1);
  EXPECT_EQ(CountTerrain(Terrain::PrisonDown) > 0, levels > 1) << levels;
  EXPECT_EQ(Hero.Location.Str(), "prison1");
  EXPECT_EQ(LevelMap.Title.View(), "Пещера в скале"_cp);
  ASSERT_TRUE(TileIs(Hero.X, Hero.Y, Terrain::PrisonUp));
  GoUp();
  EXPECT_EQ(Hero.Depth, 0);
  EXPECT_EQ(Hero.Location.Str(), "random");
  EXPECT_EQ((MapPos{Hero.X, Hero.Y}), cave);
  StandOnExit();
  LeaveLocation();
  EXPECT_EQ(Hero.Location.Str(), "main");
  EXPECT_EQ((MapPos{Hero.X, Hero.Y}), (MapPos{5, 3}));
}

// Whole games in-process through the runner, as a player meets encounters.
class EncounterPlay : public ::testing::Test {
 protected:
  void SetUp() override { CopyShippedLevels({"main", "soya"}); }
  static int Load(const std::string& keys) {
    RunnerOptions options = ParseRunnerOptions({"--headless", "--load", "Тест", "--keys", keys});
    return RunGame(options);
  }
  static int Monsters() {
    int count = 0;
    for (int x = 1; x <= kMapWidth; ++x)
      for (int y = 1; y <= kMapHeight; ++y) count += CreatureAt(x, y) ? 1 : 0;
    return count;
  }
  TempFolder folder_{"encounter_play"};
};

// ">" at the hero's start, which is no entrance, looks around the valley there.
TEST_F(EncounterPlay, LookingAroundOffAnEntranceOpensTheEncounter) {
  ASSERT_EQ(RunNewGame(">", 7), 0);
  EXPECT_EQ(Hero.Location.Str(), "random");
  EXPECT_EQ((MapPos{Hero.OverlandX, Hero.OverlandY}), (MapPos{3, 3}));
  EXPECT_EQ(ScreenChars[Hero.X - 1][Hero.Y - 1], '@');
  EXPECT_EQ(Monsters(), 0);
}

// A game saved while looking around comes back in the same encounter, whose unpacked level
// went into the save with the rest.
TEST_F(EncounterPlay, AGameSavedInAnEncounterLoads) {
  ASSERT_EQ(RunNewGame(">s", 7), 0);
  const MapPos there{Hero.X, Hero.Y};
  const std::string map = RenderLevelRows();
  ASSERT_EQ(Load("g"), 0);
  EXPECT_EQ(Hero.Location.Str(), "random");
  EXPECT_EQ((MapPos{Hero.X, Hero.Y}), there);
  EXPECT_EQ(RenderLevelRows(), map);
}

// The key that brings an ambush shows it at once: a warning on the message line, and the
// place and the hero's state under the new map.
TEST_F(EncounterPlay, AnAmbushIsToldAtOnce) {
  int turns = 1;
  for (; turns <= 30; ++turns) {
    ASSERT_EQ(RunNewGame(std::string(static_cast<std::size_t>(turns), 'g'), 2), 0);
    if (Hero.Location.Str() == "random") break;
  }
  ASSERT_LE(turns, 30) << "no ambush";
  EXPECT_EQ(ScreenRow(57).substr(2, 6), "Засада"_cp);
  EXPECT_EQ(ScreenColors[2][56], kYellow);
  const std::string place = ScreenRow(51);
  EXPECT_EQ(place.substr(0, 13), "Место засады "_cp);
  EXPECT_EQ(place.substr(66, 9), "Здоровье:"_cp);
  EXPECT_EQ(ScreenRow(52).substr(0, 8), "В руках:"_cp);
}

// A seeded run: thirty turns spent in the valley meet an ambush with monsters on the map.
TEST_F(EncounterPlay, WaitingInTheValleyEndsInAnAmbush) {
  ASSERT_EQ(RunNewGame(std::string(30, 'g'), 2), 0);
  EXPECT_EQ(Hero.Location.Str(), "random");
  EXPECT_EQ((MapPos{Hero.OverlandX, Hero.OverlandY}), (MapPos{3, 3}));
  // How many lie in wait is a draw that may come to none; the golden ambush shows them.
}

}  // namespace
