// Monsters on the map: placing and summoning, the sweep, steps, doors and windows, the path
// search, the gradients and the noise trace.
#include <gtest/gtest.h>

#include <set>

#include "catalogue/monsters.h"
#include "console/cp1251.h"
#include "creatures/monster_moves.h"
#include "creatures/monster_turns.h"
#include "tests/fight_fixture.h"
#include "world/map.h"

namespace {

using MonsterTest = FightTest;

constexpr int kAnt = 3, kRat = 6, kWolf = 14, kZombie = 18, kRaider = 23, kSpy = 35, kPeasant = 60007;

TEST_F(MonsterTest, PlacedAndSummonedHealthAndGold) {
  struct Case {
    int number;
    bool summoned;
    int low, high;  // health
  };
  for (const Case c : {Case{60002, false, 2, 2}, Case{kAnt, false, 6, 8}, Case{kAnt, true, 5, 9}}) {
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
      if (c.summoned) SummonMonster(5, 5, c.number, 0, 0);
      else PlaceMonster(c.number, 5, 5, 0, 0);
      seen.insert(LevelMap.At(5, 5).Monster.Health);
    }
    EXPECT_EQ(*seen.begin(), c.low) << c.number;
    EXPECT_EQ(*seen.rbegin(), c.high) << c.number;
  }
  int most = 0;
  for (int i = 0; i < 2000; ++i) {
    LevelMap.At(5, 5).Monster.Gold = 0;
    PlaceMonster(kRaider, 5, 5, 0, 0);
    ASSERT_GE(LevelMap.At(5, 5).Monster.Gold, 1);
    most = std::max(most, LevelMap.At(5, 5).Monster.Gold);
  }
  EXPECT_EQ(most, 69);
  EXPECT_EQ(LevelMap.At(5, 5).Monster.Glyph, 'h');
  SummonMonsterByName(6, 6, "Пещерная крыса"_cp, 0, 0);
  EXPECT_EQ(LevelMap.At(6, 6).Monster.Number, kRat);
  SummonMonsterByName(6, 6, "Нет такого"_cp, 0, 0);  // no such row: the rat stays
  EXPECT_EQ(LevelMap.At(6, 6).Monster.Number, kRat);
}

TEST_F(MonsterTest, ZombiesAreUnarmedHalfOfTheTime) {
  int unarmed = 0;
  for (int i = 0; i < 1000; ++i) {
    const MonsterArms arms = EquipMonster(kZombie);
    if (arms.weapon == 0) ++unarmed;
    else EXPECT_TRUE(arms.weapon >= 1 && arms.weapon <= 6);
  }
  EXPECT_NEAR(unarmed, 500, 60);
}

// Monsters heading east and south move into cells the sweep has not reached yet.
TEST_F(MonsterTest, NoMonsterActsTwiceInASweep) {
  Hero.X = 90, Hero.Y = 45;
  for (int x = 10; x <= 14; ++x) Put(kRat, x, 10, 12);
  for (int i = 0; i < 20; ++i) {
    std::set<int> before;
    for (int x = 1; x <= kMapWidth; ++x)
      for (int y = 1; y <= kMapHeight; ++y)
        if (CreatureAt(x, y)) before.insert(PackPos(x, y));
    MonsterTurns();
    int count = 0;
    for (int x = 1; x <= kMapWidth; ++x)
      for (int y = 1; y <= kMapHeight; ++y) {
        if (!CreatureAt(x, y)) continue;
        ++count;
        EXPECT_EQ(LevelMap.At(x, y).Monster.Acted, 0);
        // One step at most from some monster of the sweep before.
        bool near = false;
        for (int p : before) near |= std::abs(PackedX(p) - x) <= 1 && std::abs(PackedY(p) - y) <= 1;
        EXPECT_TRUE(near) << x << "," << y;
        EXPECT_FALSE(BlocksMoveAt(x, y));
      }
    EXPECT_EQ(count, 5);
  }
}

TEST_F(MonsterTest, StepsStopAtEdgesWallsAndNeighbours) {
  Put(kRat, 2, 10, 12);
  StepMonster(2, 10, -1, 0);  // the outer ring is never entered
  EXPECT_TRUE(CreatureAt(2, 10));
  Put(kRat, 10, 49, 12);
  StepMonster(10, 49, 0, 1);
  EXPECT_TRUE(CreatureAt(10, 49));
  // A wall: the monster the hero sees forgets its target, an unseen one keeps it.
  SetTile(31, 30, Terrain::Wall);
  Put(kRat, 30, 30, 12);
  LevelMap.At(30, 30).Monster.Target = PackPos(40, 30);
  StepMonster(30, 30, 1, 0);
  EXPECT_EQ(LevelMap.At(30, 30).Monster.Target, PackPos(40, 30));
  LevelMap.At(30, 30).SeenNow = '.';
  StepMonster(30, 30, 1, 0);
  EXPECT_EQ(LevelMap.At(30, 30).Monster.Target, 0);
  // A step carries the whole block and leaves the scent, never weakening a stronger one.
  LevelMap.At(30, 31).Scent = 50;
  StepMonster(30, 30, 0, 1);
  EXPECT_FALSE(CreatureAt(30, 30));
  EXPECT_EQ(LevelMap.At(30, 30).Monster.Number, 0);
  EXPECT_EQ(LevelMap.At(30, 31).Monster.Number, kRat);
  EXPECT_EQ(LevelMap.At(30, 31).Scent, 50);
  StepMonster(30, 31, 0, 1);
  EXPECT_EQ(LevelMap.At(30, 32).Scent, GetMonster(kRat).ZapahStrength);
  EXPECT_EQ(LevelMap.At(30, 32).ScentSource, kRat);
}

TEST_F(MonsterTest, WindowsAndDoors) {
  SetTile(41, 10, Terrain::Window_crashed);
  Put(kRat, 40, 10, 12);  // no window ability
  StepMonster(40, 10, 1, 0);
  EXPECT_TRUE(CreatureAt(40, 10));
  Put(kWolf, 40, 12, 30);
  SetTile(41, 12, Terrain::Window_crashed);
  StepMonster(40, 12, 1, 0);
  EXPECT_TRUE(CreatureAt(42, 12));  // jumped over
  Put(kWolf, 40, 14, 30);
  SetTile(41, 14, Terrain::Window_crashed);
  SetTile(42, 14, Terrain::Wall);
  StepMonster(40, 14, 1, 0);
  EXPECT_TRUE(CreatureAt(40, 14));

  SetTile(51, 10, Terrain::Door);
  Put(kZombie, 50, 10, 40);
  StepMonster(50, 10, 1, 0);  // opening takes the turn
  EXPECT_TRUE(GroundIs(51, 10, Terrain::Door_open));
  EXPECT_TRUE(CreatureAt(50, 10));
  SetTile(51, 12, Terrain::Door);
  LevelMap.At(51, 12).Flags |= kFlagAutomaticDoor;
  Put(kZombie, 50, 12, 40);
  StepMonster(50, 12, 1, 0);
  EXPECT_TRUE(GroundIs(51, 12, Terrain::Door));
  Put(kSpy, 50, 12, 40);
  StepMonster(50, 12, 1, 0);
  EXPECT_TRUE(GroundIs(51, 12, Terrain::Door_open));
  SetTile(51, 14, Terrain::Door);
  LevelMap.At(51, 14).DoorCode = 1234;
  Put(kSpy, 50, 14, 40);
  StepMonster(50, 14, 1, 0);
  EXPECT_TRUE(GroundIs(51, 14, Terrain::Door));
}

TEST_F(MonsterTest, MonstersThatCanPickUpTakeWhatTheyStepOn) {
  LevelMap.At(31, 40).Item = 20;
  LevelMap.At(31, 40).ItemCount = 5;
  LevelMap.At(31, 40).SeenNow = '.';
  Put(kRaider, 30, 40, 45);
  StepMonster(30, 40, 1, 0);
  EXPECT_EQ(LevelMap.At(31, 40).Monster.Weapon, 20);
  EXPECT_EQ(LevelMap.At(31, 40).Monster.Ammo, 5);
  EXPECT_EQ(LevelMap.At(31, 40).Item, 0);
  EXPECT_TRUE(Logged(" поднимает "_cp));
  LevelMap.At(32, 40).Item = 1;
  LevelMap.At(32, 40).ItemCount = 1;
  StepMonster(31, 40, 1, 0);  // hands full: it walks over
  EXPECT_EQ(LevelMap.At(32, 40).Item, 1);
}

// The path search counts steps from the target; at 12 steps a monster still follows, at 13
// it forgets the target.
TEST_F(MonsterTest, ChaseFollowsTwelveStepsAndForgetsThirteen) {
  Hero.X = 90, Hero.Y = 45;
  for (const auto& [distance, follows] : {std::pair{12, true}, std::pair{13, false}}) {
    BlankLevel();
    Hero.Location.Assign("cellar");
    Put(kRat, 10, 10, 12);
    LevelMap.At(10, 10).Monster.Target = PackPos(10 + distance, 10);
    ChaseTarget(10, 10);
    // Ties go to the first neighbour in the chase order: north-east before east.
    EXPECT_EQ(CreatureAt(11, 9), follows) << distance;
    EXPECT_EQ(LevelMap.At(follows ? 11 : 10, follows ? 9 : 10).Monster.Target != 0, follows) << distance;
  }
  // Around a wall: the flood goes round it and the monster steps towards the gap.
  BlankLevel();
  Hero.Location.Assign("cellar");
  for (int y = 3; y <= 15; ++y) SetTile(12, y, Terrain::Wall);
  Put(kRat, 10, 10, 12);
  LevelMap.At(10, 10).Monster.Target = PackPos(14, 10);
  ChaseTarget(10, 10);
  EXPECT_EQ(PathDistance(14, 10), 1);
  EXPECT_EQ(PathDistance(12, 10), 0);  // walls get no count
  EXPECT_EQ(PathDistance(11, 16), 8);  // round the southern end
  EXPECT_TRUE(CreatureAt(9, 11));      // the first of the nearest, south-west
}

TEST_F(MonsterTest, GradientsFollowAndFleeScent) {
  LevelMap.At(30, 29).Scent = 1;  // north wins whatever its value
  LevelMap.At(31, 31).Scent = 9;
  EXPECT_EQ(FollowScent(30, 30, 10, false), (Step{1, 1}));
  LevelMap.At(30, 30).Scent = 5;
  EXPECT_EQ(AvoidScent(30, 30, 10, false), (Step{-1, 0}));
  SetTile(30, 29, Terrain::Door);  // north is always tried, so its door is opened
  EXPECT_EQ(AvoidScent(30, 30, 10, false), (Step{-1, 0}));
  EXPECT_TRUE(GroundIs(30, 29, Terrain::Door));
  EXPECT_EQ(AvoidScent(30, 30, 200, true), (Step{-1, 0}));
  EXPECT_TRUE(GroundIs(30, 29, Terrain::Door_open));
  EXPECT_NE(LevelMap.At(30, 29).Flags & kFlagDoorStuckOpen, 0);  // strength 200 breaks every door
}

// A louder wall beside the walk: it can never stand on the peak, so it would go back and
// forth; it stops before a point it has been on.
TEST_F(MonsterTest, NoiseTraceEndsAtThePeakOrBeforeARepeat) {
  for (int x = 10; x <= 20; ++x) {
    LevelMap.At(x, 10).Noise = x;
    LevelMap.At(x, 10).NoiseSource = -1;
  }
  int x = 10, y = 10;
  TraceNoise(x, y, 10, false);
  EXPECT_EQ((std::pair{x, y}), (std::pair{20, 10}));
  BlankLevel();
  SetTile(31, 30, Terrain::Wall);
  LevelMap.At(31, 30).Noise = 50;
  LevelMap.At(31, 30).NoiseSource = -1;
  LevelMap.At(30, 30).Noise = 10;
  LevelMap.At(30, 29).Noise = 5;
  x = 30, y = 30;
  TraceNoise(x, y, 10, false);
  EXPECT_TRUE(OnMap(x, y));
  EXPECT_FALSE(IsNoisePeak(x, y));  // stopped by the bound, not at a peak
  EXPECT_LE(kTraceNoiseBound, kMapWidth * kMapHeight);
}

TEST_F(MonsterTest, TownsfolkStandStillNearTheHero) {
  Put(kPeasant, 23, 21, 10);
  for (int i = 0; i < 30; ++i) MonsterTurns();
  EXPECT_TRUE(CreatureAt(23, 21));
}

}  // namespace
