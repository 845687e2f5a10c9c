#include "creatures/senses.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "creatures/monster_turns.h"
#include "tests/console_fixture.h"
#include "tests/level_fixture.h"
#include "world/map.h"
#include "world/records.h"
#include "world/sight.h"
#include "world/trig.h"

namespace {

class SensesTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    BuildTrigTables();
    BlankLevel();
    Hero.Location.Assign("cellar");
  }
  static std::string SeenRow(int y, int x0, int x1) {
    std::string row;
    for (int x = x0; x <= x1; ++x) row += LevelMap.At(x, y).SeenNow ? 'o' : '.';
    return row;
  }
};

TEST_F(SensesTest, PointOnCircleUsesTheFiveDegreeTables) {
  EXPECT_EQ(PointOnCircle(50, 25, 8, 0).x, 58);  // angle 0 is the same ray as 360
  EXPECT_EQ(PointOnCircle(50, 25, 8, 360).x, 58);
  EXPECT_EQ(PointOnCircle(50, 25, 8, 90).y, 17);  // up the screen
  EXPECT_EQ(PointOnCircle(50, 25, 8, 180).x, 42);
  EXPECT_EQ(PointOnCircle(50, 25, 8, 45).x, 56);
  EXPECT_EQ(PointOnCircle(50, 25, 8, 45).y, 19);
}

TEST_F(SensesTest, SightRayTiesDifferByMajorAxis) {
  // x major: the tie at half a step moves y early (e >= dx).
  SightRay(10, 10, 14, 12);
  EXPECT_EQ(SeenRow(10, 10, 14), ".....");
  EXPECT_EQ(SeenRow(11, 10, 14), ".oo..");
  EXPECT_EQ(SeenRow(12, 10, 14), "...oo");
  BlankLevel();
  // y major: the tie waits (e > dy), so x moves a step later.
  SightRay(10, 10, 12, 14);
  std::string column;
  for (int y = 11; y <= 14; ++y)
    column += static_cast<char>('0' + (LevelMap.At(10, y).SeenNow ? 0 : LevelMap.At(11, y).SeenNow ? 1 : 2));
  EXPECT_EQ(column, "0112");
}

TEST_F(SensesTest, SightStopsAtWallsAndInTheDark) {
  SetTile(13, 10, Terrain::Wall);
  SightRay(10, 10, 20, 10);
  EXPECT_EQ(SeenRow(10, 10, 15), ".ooo..");  // the wall itself is seen
  for (int x = 10; x <= 20; ++x) LevelMap.At(x, 20).Light = 5;
  LevelMap.At(12, 20).Light = 2;  // darker than where the hero stands: two cells more
  SightRay(10, 20, 20, 20);
  EXPECT_EQ(SeenRow(20, 10, 16), ".oooo..");
}

TEST_F(SensesTest, NoiseFallsOffAndComesBackOffWalls) {
  Hero.X = 20, Hero.Y = 20;
  for (int y = 1; y <= kMapHeight; ++y) SetTile(23, y, Terrain::Wall);
  SpreadNoise({Hero.X, Hero.Y}, 5, 17);  // a monster's noise: the strongest ray wins each cell
  EXPECT_EQ(LevelMap.At(21, 20).Noise, 5);
  EXPECT_EQ(LevelMap.At(23, 20).NoiseSource, 17);  // the wall cell hears it too
  EXPECT_GT(LevelMap.At(22, 20).Noise, 0);
  EXPECT_EQ(LevelMap.At(24, 20).Noise, 0);  // nothing gets through
  for (int x = 1; x <= kMapWidth; ++x) EXPECT_EQ(LevelMap.At(x, 50).Noise, 0);
  ClearNoise();
  EXPECT_EQ(LevelMap.At(21, 20).Noise, 0);
  EXPECT_EQ(LevelMap.At(23, 20).NoiseSource, 0);
}

// A noise louder than any ray can carry leaves what the loudest one leaves, and as quickly.
TEST_F(SensesTest, ANoiseCarriesNoFurtherThanTheMapIsWide) {
  Hero.X = 40, Hero.Y = 20;
  for (int y = 5; y <= 45; ++y) SetTile(60, y, Terrain::Wall);
  std::vector<std::pair<int, int>> loudest;
  SpreadNoise({Hero.X, Hero.Y}, kMapWidth, 17);
  for (const auto& column : LevelMap.Cells)
    for (const TMapCell& cell : column) loudest.emplace_back(cell.Noise, cell.NoiseSource);
  for (const int strength : {kMapWidth + 1, 400000}) {
    ClearNoise();
    SpreadNoise({Hero.X, Hero.Y}, strength, 17);
    std::size_t i = 0;
    for (const auto& column : LevelMap.Cells)
      for (const TMapCell& cell : column)
        ASSERT_EQ(std::make_pair(cell.Noise, cell.NoiseSource), loudest[i++]) << strength;
  }
  EXPECT_EQ(LevelMap.At(41, 20).Noise, kMapWidth);
}

// In a sweep of monster turns a noise is traced once for all the voices from one cell; a
// wall that changes on the way makes the next voice trace it anew.
TEST_F(SensesTest, VoicesOfASweepCarryAsEachWouldAlone) {
  Hero.X = 30, Hero.Y = 20;
  for (int y = 10; y <= 30; ++y) SetTile(34, y, Terrain::Wall);
  auto voices = [] {
    SpreadNoise({Hero.X, Hero.Y}, 8, 17);
    LevelMap.At(29, 20).NoiseSource = -1;  // the hero's own noise gives way to any voice
    SpreadNoise({Hero.X, Hero.Y}, 8, 18);
    SetTile(34, 20, Terrain::Floor);  // a door opened by a monster on its turn
    SpreadNoise({Hero.X, Hero.Y}, 8, 19);
    SpreadNoise({Hero.X, Hero.Y}, 6, -1);
  };
  voices();
  std::vector<std::pair<int, int>> alone;
  for (const auto& column : LevelMap.Cells)
    for (const TMapCell& cell : column) alone.emplace_back(cell.Noise, cell.NoiseSource);
  EXPECT_EQ(LevelMap.At(36, 20).NoiseSource, 19) << "through the opened wall";
  ClearNoise();
  SetTile(34, 20, Terrain::Wall);
  {
    const MonsterSweep sweep;
    voices();
  }
  std::size_t i = 0;
  for (const auto& column : LevelMap.Cells)
    for (const TMapCell& cell : column) ASSERT_EQ(std::make_pair(cell.Noise, cell.NoiseSource), alone[i++]) << i;
}

// A noise traced on an earlier turn is laid again only while every cell it reached turns it
// back as before, even a wall put there by a hand that told nobody (as a level read from a
// file does).
TEST_F(SensesTest, ANoiseKeptFromAnEarlierTurnSeesTheWallsOfNow) {
  Hero.X = 30, Hero.Y = 20;
  SpreadNoise({Hero.X, Hero.Y}, 8, 17);
  EXPECT_GT(LevelMap.At(35, 20).Noise, 0);
  ClearNoise();
  for (int y = 10; y <= 30; ++y) {
    LevelMap.At(33, y).Ground = KletOf(Terrain::Wall).Glyph;
    LevelMap.At(33, y).GroundColor = KletOf(Terrain::Wall).Color;
  }
  SpreadNoise({Hero.X, Hero.Y}, 8, 17);
  EXPECT_GT(LevelMap.At(33, 20).Noise, 0);  // the wall hears it
  EXPECT_EQ(LevelMap.At(35, 20).Noise, 0);  // and turns it back
  ClearNoise();
  for (int y = 10; y <= 30; ++y) SetTile(33, y, Terrain::Floor);
  SpreadNoise({Hero.X, Hero.Y}, 8, 17);
  EXPECT_GT(LevelMap.At(35, 20).Noise, 0);
}

// Noise is cleared, scent fades and sight is forgotten only where they were left since the
// last time; a level put in place whole may hold them anywhere, and loses them everywhere.
TEST_F(SensesTest, ALevelPutInPlaceLosesItsNoiseScentAndSightEverywhere) {
  Hero.X = 30, Hero.Y = 20;
  ClearNoise();
  FadeScent();
  ForgetSeen();
  for (auto& column : LevelMap.Cells)
    for (TMapCell& cell : column) {
      cell.Noise = 7, cell.NoiseSource = 17;
      cell.Scent = 2, cell.ScentSource = 17;
      cell.SeenNow = '.';
    }
  NoteLevelReplaced();  // as a load does
  ClearNoise();
  FadeScent();
  ForgetSeen();
  FadeScent();
  for (const auto& column : LevelMap.Cells)
    for (const TMapCell& cell : column) {
      ASSERT_EQ(cell.Noise | cell.NoiseSource | cell.SeenNow, 0);
      ASSERT_EQ(cell.Scent | cell.ScentSource, 0);
    }
  // From then on the rules' own traces are followed cell by cell.
  SpreadNoise({Hero.X, Hero.Y}, 3, 17);
  Hero.ScentValue = 10;
  LeaveHeroTraces();
  ComputeSight({Hero.X, Hero.Y}, 4);
  EXPECT_EQ(MonstersInView(), 0);
  ClearNoise();
  ForgetSeen();
  FadeScent();
  for (const auto& column : LevelMap.Cells)
    for (const TMapCell& cell : column) ASSERT_EQ(cell.Noise | cell.NoiseSource | cell.SeenNow, 0);
  EXPECT_EQ(LevelMap.At(30, 20).Scent, 9);
}

TEST_F(SensesTest, AttackNoiseFollowsStealth) {
  Hero.X = 30, Hero.Y = 30;
  Hero.Stealth = 100;
  HeroAttackNoise(0, 0);
  EXPECT_EQ(LevelMap.At(31, 30).Noise, 0);
  Hero.Stealth = 140;  // negative strength is raised to 1, which reaches the diagonals
  HeroAttackNoise(0, 0);
  EXPECT_EQ(LevelMap.At(31, 31).Noise, 1);
  Hero.Location.Assign("main");  // the overland map carries no noise
  ClearNoise();
  Hero.Stealth = 0;
  HeroAttackNoise(0, 0);
  EXPECT_EQ(LevelMap.At(31, 31).Noise, 0);
}

TEST_F(SensesTest, ScentFades) {
  LevelMap.At(5, 5).Scent = 2;
  LevelMap.At(5, 5).ScentSource = 17;
  FadeScent();
  EXPECT_EQ(LevelMap.At(5, 5).ScentSource, 17);
  FadeScent();
  EXPECT_EQ(LevelMap.At(5, 5).Scent, 0);
  EXPECT_EQ(LevelMap.At(5, 5).ScentSource, 0);
}

// A lone pillar in a field: the cells its shadow covers at an hour.
int ShadowCells(int hour, int px = 50, int py = 25) {
  BlankLevel(Terrain::Grass);
  SetTile(px, py, Terrain::Wall);
  ComputeShadows(hour);
  EXPECT_EQ(LevelMap.Lit, 1);
  int cells = 0;
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) cells += LevelMap.At(x, y).InShadow && !(x == px && y == py);
  return cells;
}

TEST_F(SensesTest, ShadowsLengthenTowardsEvening) {
  EXPECT_EQ(ShadowCells(12), 3);  // one sun ray crosses the pillar at noon
  EXPECT_EQ(ShadowCells(7), 0);   // no sun yet
  EXPECT_EQ(LevelMap.At(49, 25).InShadow, 0);
  ShadowCells(12);
  EXPECT_EQ(LevelMap.At(49, 25).InShadow, 1);  // the noon sun stands in the east
  // The evening sun's rays are sparse: this pillar stands on the one from (0, 2).
  EXPECT_EQ(ShadowCells(19, 49, 26), 9);
}

}  // namespace
