// The dungeon generators: golden renders per kind, the invariants every level keeps, the
// maze, the terrain clusters, the shuttle's fittings and the item draws.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "levelgen/catalog.h"
#include "levelgen/clusters.h"
#include "levelgen/furnishing.h"
#include "levelgen/generator.h"
#include "levelgen/item_draws.h"
#include "levelgen/laboratory.h"
#include "levelgen/layout.h"
#include "levelgen/maze.h"
#include "levelgen/reach.h"
#include "tests/level_fixture.h"
#include "world/map.h"
#include "world/random.h"
#include "world/records.h"

namespace {

// Binary mode keeps line endings as stored. A missing file yields an empty string, so the
// comparison fails and names the file.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct GoldenCase {
  const char* kind;
  int depth;
  std::uint64_t seed;
};

class GoldenRender : public ::testing::TestWithParam<GoldenCase> {};

// A change to a builder or to the order of its draws shows here as a diff of the map; when
// the change is meant, tests/golden/regenerate.sh rewrites the files.
TEST_P(GoldenRender, MatchesTheStoredLevel) {
  // Builds the level for a fixed seed, kind and depth, then renders it as a census line followed
  // by the map rows; the result must match the stored text exactly.
  const GoldenCase c = GetParam();
  BuildCatalogLevel(c.seed, c.kind, c.depth);
  const std::string built = CensusLine(c.seed, c.kind, c.depth, TakeCensus()) + "\n" + RenderLevelRows();
  // For kind mine, depth 2 and seed 11 the file is mine_d2_s11.txt in the golden folder.
  const std::string file = std::string(MG_GOLDEN_DIR) + "/" + c.kind + "_d" + std::to_string(c.depth) + "_s" +
                           std::to_string(c.seed) + ".txt";
  EXPECT_EQ(built, ReadText(file)) << file;
}

// Each kind is checked at a shallow and a deep level. The test names carry kind and depth but not
// the seed.
INSTANTIATE_TEST_SUITE_P(Kinds, GoldenRender,
                         ::testing::Values(GoldenCase{"mine", 2, 11}, GoldenCase{"mine", 12, 12},
                                           GoldenCase{"cave", 2, 11}, GoldenCase{"cave", 12, 12},
                                           GoldenCase{"labyrinth", 2, 11}, GoldenCase{"labyrinth", 12, 12},
                                           GoldenCase{"prison", 2, 11}, GoldenCase{"prison", 12, 12},
                                           GoldenCase{"vault", 2, 11}, GoldenCase{"vault", 12, 12},
                                           GoldenCase{"shuttle", 2, 11}, GoldenCase{"shuttle", 12, 12}),
                         [](const ::testing::TestParamInfo<GoldenCase>& param) {
                           return std::string(param.param.kind) + "_d" + std::to_string(param.param.depth);
                         });

struct KindDepth {
  const char* kind;
  int depth;
};

class LevelInvariants : public ::testing::TestWithParam<KindDepth> {};

// Checks one cell against the rules every built level must keep. When lastLevel is set, trap kinds
// are limited to 1..6, since kind 7 is allowed only while a level lies below.
void ExpectSoundCell(int x, int y, bool lastLevel) {
  const TMapCell& cell = LevelMap.At(x, y);
  if (CreatureAt(x, y)) { EXPECT_FALSE(BlocksMoveAt(x, y)) << "monster in a wall at " << x << "," << y; }
  if (IsStaircase(x, y)) {
    EXPECT_EQ(cell.Item, 0) << "item on a staircase at " << x << "," << y;
    EXPECT_EQ(cell.Object, 0) << "object over a staircase at " << x << "," << y;
    EXPECT_EQ(cell.TrapKind, 0) << "trap on a staircase at " << x << "," << y;
  }
  if (cell.TrapKind != 0) {
    EXPECT_FALSE(BlocksMoveAt(x, y));
    EXPECT_EQ(cell.Object, 0);
    EXPECT_GE(cell.TrapKind, 1);
    EXPECT_LE(cell.TrapKind, lastLevel ? 6 : 7) << "a trapdoor with no level below at " << x << "," << y;
  }
}

// Staircases where the hero can stand and reach the way on, no monster in a wall, nothing
// lying on the stairs, traps only on open floor, and the way down only while the dungeon
// goes deeper.
TEST_P(LevelInvariants, HoldOnEveryLevel) {
  const KindDepth c = GetParam();
  // Every kind and depth is built for 25 seeds, and seeds 5, 10, 15, 20 and 25 are built a second
  // time as the dungeon's last level.
  for (std::uint64_t seed = 1; seed <= 25; ++seed) {
    SCOPED_TRACE(std::string(c.kind) + " seed " + std::to_string(seed));
    BuildCatalogLevel(seed, c.kind, c.depth);
    const bool lastLevel = seed % 5 == 0;
    if (lastLevel) {
      // The same level as the dungeon's last: built again with no level below.
      ClearGameRecords();
      Hero.Location.Assign("village");
      Hero.X = 12, Hero.Y = 6, Hero.Level = 1;
      Hero.Depth = c.depth - 1;
      Hero.DungeonLevels = c.depth;
      SeedRandom(seed);
      BuildDungeonLevel(c.kind, "");
    }
    // Either way of building must leave the hero on the up staircase of a location named "prison"
    // plus the depth, whatever the kind. Those stairs must link back to (12, 6).
    EXPECT_EQ(Hero.Depth, c.depth);
    EXPECT_EQ(Hero.Location.Str(), "prison" + std::to_string(c.depth));
    ASSERT_TRUE(TileIs(Hero.X, Hero.Y, Terrain::PrisonUp));
    EXPECT_EQ(LevelMap.At(Hero.X, Hero.Y).Link1, PackPos(12, 6));
    const LevelCensus census = TakeCensus();
    EXPECT_EQ(census.HasDown, !lastLevel);
    // The way down is checked for reachability only when there is one.
    if (!lastLevel) { EXPECT_TRUE(census.DownReachable); }
    for (int x = 1; x <= kMapWidth; ++x)
      for (int y = 1; y <= kMapHeight; ++y) ExpectSoundCell(x, y, lastLevel);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, LevelInvariants,
                         ::testing::Values(KindDepth{"mine", 1}, KindDepth{"mine", 25}, KindDepth{"cave", 1},
                                           KindDepth{"cave", 25}, KindDepth{"labyrinth", 1},
                                           KindDepth{"labyrinth", 25}, KindDepth{"prison", 1},
                                           KindDepth{"prison", 25}, KindDepth{"vault", 1}, KindDepth{"vault", 25},
                                           KindDepth{"shuttle", 1}, KindDepth{"shuttle", 25}),
                         [](const ::testing::TestParamInfo<KindDepth>& param) {
                           return std::string(param.param.kind) + "_d" + std::to_string(param.param.depth);
                         });

TEST(Maze, IsPerfectWithinItsColumnsAndRows) {
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    BlankLevel(Terrain::Nothing);
    SeedRandom(seed);
    BuildMaze();
    const ReachMap reach({2, 2});
    int floors = 0;
    for (int x = 1; x <= 98; ++x)
      for (int y = 1; y <= 48; ++y) {
        const bool floor = TileIs(x, y, Terrain::Floor);
        floors += floor ? 1 : 0;
        if (x % 2 == 0 && y % 2 == 0) { EXPECT_TRUE(floor && reach.Reaches(x, y)) << x << "," << y; }
        if (x % 2 == 1 && y % 2 == 1) { EXPECT_FALSE(floor) << x << "," << y; }
      }
    // A tree of 1176 maze cells has 1175 passages, each one floor cell: no loop anywhere.
    EXPECT_EQ(floors, 1176 + 1175);
    // Column 99 and row 49 lie outside the maze and must stay unwritten.
    for (int y = 1; y <= kMapHeight; ++y) EXPECT_EQ(LevelMap.At(99, y).Ground, 0);
    for (int x = 1; x <= kMapWidth; ++x) EXPECT_EQ(LevelMap.At(x, 49).Ground, 0);
  }
}

// The puddle starts between the two staircases, so on each of the 30 seeds its spread must go
// around them for both to survive.
TEST(Clusters, PuddleNeverCoversAStaircase) {
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    BlankLevel(Terrain::Floor);
    SetTile(50, 25, Terrain::PrisonDown);
    SetTile(52, 25, Terrain::PrisonUp);
    SeedRandom(seed);
    Puddle(51, 25, 30, 2, Terrain::Floor_blood);
    EXPECT_TRUE(TileIs(50, 25, Terrain::PrisonDown));
    EXPECT_TRUE(TileIs(52, 25, Terrain::PrisonUp));
  }
}

// The top 20 rows are wall and the patch starts at row 19, inside them. Every cell below row 20
// must stay floor, and at least one land cell shows the patch did something.
TEST(Clusters, PatchStaysInTheWalls) {
  BlankLevel(Terrain::Floor);
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= 20; ++y) SetTile(x, y, Terrain::Wall);
  SeedRandom(3);
  for (int i = 0; i < 20; ++i) Patch(50, 19, 40, 2, Terrain::Land);
  int land = 0;
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) {
      if (y > 20) { EXPECT_TRUE(TileIs(x, y, Terrain::Floor)) << x << "," << y; }
      land += TileIs(x, y, Terrain::Land) ? 1 : 0;
    }
  EXPECT_GT(land, 0);
}

// The border and a roofed mountain column at x = 60 must stay unwritten by the cluster, which must
// leave exactly one down staircase on each seed.
TEST(Clusters, StairClusterLeavesOneStaircaseOffTheBorderAndStructures) {
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    BlankLevel(Terrain::Grass);
    for (int y = 1; y <= kMapHeight; ++y) {
      SetTile(60, y, Terrain::Mountain);
      LevelMap.At(60, y).Flags |= kFlagRoofed;
    }
    SeedRandom(seed);
    StairCluster(55, 25, 200, Terrain::Ground, 2, true);
    int stairs = 0;
    for (int x = 1; x <= kMapWidth; ++x)
      for (int y = 1; y <= kMapHeight; ++y) {
        const bool written = TileIs(x, y, Terrain::Ground) || TileIs(x, y, Terrain::PrisonDown);
        if (x == 1 || x == kMapWidth || y == 1 || y == kMapHeight || x == 60) {
          EXPECT_FALSE(written) << x << "," << y;
        }
        stairs += TileIs(x, y, Terrain::PrisonDown) ? 1 : 0;
      }
    EXPECT_EQ(stairs, 1) << "seed " << seed;
  }
}

TEST(Clusters, SprinkleWithEqualCountsStartsThatMany) {
  // A walker of one step with chance 1 never moves, so it paints nothing; with Random(0) = 0
  // the count is exactly countStart, which shows in the draws it takes: four per walker.
  BlankLevel(Terrain::Grass);
  SeedRandom(9);
  Sprinkle(50, 25, 1, 3, 3, Terrain::Ground, false, 1);
  // The draw taken after the sprinkle marks how far the random stream has moved.
  const int afterSprinkle = Random(1 << 30);
  SeedRandom(9);
  // Three walkers of four draws each should bring the stream to the same point.
  for (int i = 0; i < 3 * 4; ++i) Random(1);
  EXPECT_EQ(afterSprinkle, Random(1 << 30));
}

// Over 60 seeds, no shuttle door may have another door beside it, and each door must be both
// automatic and self-closing. Link1 must be left zero on every cell, and each teleporter pad needs
// exactly one open orthogonal neighbour and a target on the map.
TEST(Shuttle, DoorsNeverStandSideBySideAndPadsKeepOneWayIn) {
  int pads = 0;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    ClearGameRecords();
    SeedRandom(seed);
    ShuttleLayout("");
    for (int x = 1; x <= kMapWidth; ++x)
      for (int y = 1; y <= kMapHeight; ++y) {
        if (TileIs(x, y, Terrain::Door)) {
          EXPECT_EQ(CountOrthogonal(x, y, Terrain::Door), 0) << "seed " << seed << " at " << x << "," << y;
          EXPECT_EQ(LevelMap.At(x, y).Flags & (kFlagAutomaticDoor | kFlagSelfClosingDoor),
                    kFlagAutomaticDoor | kFlagSelfClosingDoor);
        }
        EXPECT_EQ(LevelMap.At(x, y).Link1, 0) << "scratch left at " << x << "," << y;
        if (!ObjectIs(x, y, Terrain::Teleportator)) continue;
        ++pads;
        int open = 0;
        for (const MapPos step : kOrthogonal) open += BlocksMoveAt(x + step.x, y + step.y) ? 0 : 1;
        EXPECT_EQ(open, 1) << "seed " << seed << " pad at " << x << "," << y;
        const std::int32_t target = LevelMap.At(x, y).Link2;
        EXPECT_TRUE(OnMap(PackedX(target), PackedY(target)));
      }
  }
  // At least one pad across all the seeds keeps the pad checks from passing with nothing to check.
  EXPECT_GT(pads, 0);
}

TEST(Cave, EveryRoomIsJoinedBeforeTheLevelIsFurnished) {
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    ClearGameRecords();
    SeedRandom(seed);
    CaveLayout();
    // The break leaves only the inner loop. The outer loop's test on first.x then stops the scan,
    // so it ends at the first open cell found column by column.
    MapPos first{};
    for (int x = 1; x <= kMapWidth && first.x == 0; ++x)
      for (int y = 1; y <= kMapHeight; ++y)
        if (!BlocksMoveAt(x, y)) {
          first = {x, y};
          break;
        }
    // One flood fill from that cell must reach every open cell, so no room is left unjoined.
    const ReachMap reach(first);
    for (int x = 1; x <= kMapWidth; ++x)
      for (int y = 1; y <= kMapHeight; ++y)
        if (!BlocksMoveAt(x, y)) {
          EXPECT_TRUE(reach.Reaches(x, y)) << "seed " << seed << " at " << x << "," << y;
        }
  }
}

TEST(ItemDraws, FirstLevelWithoutLuck) {
  ClearGameRecords();
  Hero.Depth = 1;
  SeedRandom(4);
  std::set<int> melee;
  // At depth 1 with no luck, each buried-gem draw must give 1500, and the 500 melee draws must
  // produce items 1, 2 and 3 and nothing else.
  for (int i = 0; i < 500; ++i) {
    EXPECT_EQ(BuriedGemDraw(), 1500);
    melee.insert(MeleeWeaponDraw());
  }
  EXPECT_EQ(melee, (std::set<int>{1, 2, 3}));
}

TEST(ItemDraws, RangesGrowWithDepth) {
  struct Case {
    int depth, luck;
    int (*draw)();
    int lo, hi;
  };
  // Only the bounds are checked: 3000 draws per row must stay within lo..hi, and these bounds
  // widen with depth or luck. For example, medicine item 417 is allowed at depth 8 but not at
  // depth 7.
  const Case cases[] = {
      // depth luck draw              lo    hi
      {1,     0,   RangedWeaponDraw,  16,   17},
      {80,    0,   RangedWeaponDraw,  16,   45},
      {1,     0,   WearableDraw,      46,   47},
      {60,    0,   WearableDraw,      46,   68},
      {7,     0,   MedicineDraw,      411,  416},
      {8,     0,   MedicineDraw,      411,  417},
      {1,     0,   PickNanoItem,      615,  667},
      {30,    0,   PickNanoItem,      615,  667},
      {10,    30,  BuriedGemDraw,     1500, 1510},
  };
  for (const Case& c : cases) {
    ClearGameRecords();
    Hero.Depth = c.depth;
    Hero.Luck = c.luck;
    SeedRandom(7);
    // lo starts far above any item and hi starts at 0, so the first draw sets both.
    int lo = 1 << 30, hi = 0;
    for (int i = 0; i < 3000; ++i) {
      const int item = c.draw();
      lo = std::min(lo, item), hi = std::max(hi, item);
    }
    EXPECT_GE(lo, c.lo) << "depth " << c.depth;
    EXPECT_LE(hi, c.hi) << "depth " << c.depth;
  }
}

// With Depth equal to DungeonLevels this is the last level, so no trap may be kind 7, and every
// trap's strength must stay below 20.
TEST(TrapPlacing, NoTrapdoorOnTheLastLevel) {
  BlankLevel(Terrain::Floor);
  Hero.Depth = 4;
  Hero.DungeonLevels = 4;
  SeedRandom(2);
  PlaceTraps(300);
  int traps = 0;
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y)
      if (LevelMap.At(x, y).TrapKind != 0) {
        ++traps;
        EXPECT_LE(LevelMap.At(x, y).TrapKind, 6);
        EXPECT_LT(LevelMap.At(x, y).TrapStrength, 20);
      }
  EXPECT_GE(traps, 201);  // 300 - Random(100) + 1
}

}  // namespace
