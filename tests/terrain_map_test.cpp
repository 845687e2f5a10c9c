#include <gtest/gtest.h>

#include "app/map.h"
#include "app/records.h"
#include "catalogue/terrain.h"
#include "console/cp1251.h"
#include "tests/level_fixture.h"

namespace {

class MapTest : public ::testing::Test {
 protected:
  void SetUp() override { BlankLevel(); }
};

TEST(Terrain, TableOrderDecidesLookUps) {
  EXPECT_EQ(FindKletByName("Wall"), 2);
  EXPECT_EQ(FindKletByName("Bush2"), 60);
  EXPECT_EQ(FindKletByName("wall"), 0);
  EXPECT_EQ(FindKletByName("Lava"), 0);
  EXPECT_EQ(FindKletByLook('=', 0x0040FF00), FindKletByName("Boloto"));  // before "Poison"
  EXPECT_EQ(FindKletByLook('#', 0x00FFFFFF), 2);
  EXPECT_EQ(FindKletByLook(0, 0), 1);
  EXPECT_EQ(FindKletByLook('#', 0x00123456), 0);
  EXPECT_EQ(KletTypes[FindKletByName("Empty")].Caption, " ");
  EXPECT_EQ(KletTypes[FindKletByName("Bush")].Caption, "Куст(л)"_cp);
}

TEST_F(MapTest, OffTheMapAnswersNoAndChangesNothing) {
  SetTile(0, 5, "Wall");
  SetTile(101, 5, "Wall");
  SetObject(5, 51, "Corpse");
  EXPECT_FALSE(TileIs(0, 5, "Wall"));
  EXPECT_FALSE(TileIs(101, 5, "Wall"));
  EXPECT_FALSE(GroundIs(5, 0, "Floor"));
  EXPECT_FALSE(ObjectIs(5, 51, "[Empty]"));
  EXPECT_FALSE(BlocksMoveAt(0, 0));
  EXPECT_FALSE(IsOpenFloor(101, 1));
  EXPECT_EQ(DescribeCell(0, 1), "");
}

TEST_F(MapTest, ObjectLayerHidesTheGround) {
  SetObject(10, 10, "Corpse");
  EXPECT_TRUE(TileIs(10, 10, "Corpse"));
  EXPECT_FALSE(TileIs(10, 10, "Floor"));
  EXPECT_TRUE(GroundIs(10, 10, "Floor"));
  EXPECT_EQ(RememberedGlyph(10, 10), '.');  // a corpse is remembered as floor
  SetObject(10, 10, "[Empty]");
  EXPECT_TRUE(TileIs(10, 10, "Floor"));
  EXPECT_TRUE(ObjectIs(10, 10, "[Empty]"));
  SetTile(10, 10, "NoSuchTerrain");
  EXPECT_TRUE(GroundIs(10, 10, "Floor"));
}

TEST_F(MapTest, SwampAndPoisonAreOneLook) {
  SetTile(3, 3, "Poison");
  EXPECT_TRUE(TileIs(3, 3, "Boloto"));
  EXPECT_TRUE(TileIs(3, 3, "Poison"));
  EXPECT_EQ(DescribeCell(3, 3), "Болото"_cp);
}

TEST_F(MapTest, Captions) {
  EXPECT_EQ(DescribeCell(4, 4), "");
  SetTile(4, 4, "Empty");
  EXPECT_EQ(DescribeCell(4, 4), " ");
}

TEST_F(MapTest, BlockingByLayer) {
  struct Case {
    const char* ground;
    const char* object;
    bool move, sight;
  };
  for (const Case& c : {Case{"Door", nullptr, false, true}, Case{"Door_open", nullptr, false, false},
                        Case{"Window", nullptr, true, false}, Case{"Global_exit", nullptr, false, false},
                        Case{"Global_exit_fiction", nullptr, true, true}, Case{"Floor", "Box", true, true},
                        Case{"Floor", "Barrel", true, false}, Case{"Floor", "Corpse", false, false},
                        Case{"Wall", "Corpse", true, true}}) {
    SetTile(7, 7, c.ground);
    SetObject(7, 7, c.object ? c.object : "[Empty]");
    EXPECT_EQ(BlocksMoveAt(7, 7), c.move) << c.ground << " / " << (c.object ? c.object : "");
    EXPECT_EQ(BlocksSightAt(7, 7), c.sight) << c.ground << " / " << (c.object ? c.object : "");
  }
  // Ground of no known type: the answer is no, whatever lies on it.
  LevelMap.At(7, 7).Ground = '#';
  LevelMap.At(7, 7).GroundColor = 0x123456;
  SetObject(7, 7, "Box");
  EXPECT_FALSE(BlocksMoveAt(7, 7));
  EXPECT_FALSE(BlocksSightAt(7, 7));
}

TEST_F(MapTest, StainsFollowTheVisibleType) {
  SetStain(5, 5, true);
  EXPECT_TRUE(IsStained(5, 5));
  SetTile(5, 5, "Floor_water");  // not stainable: the bit stays, the stain does not show
  EXPECT_FALSE(IsStained(5, 5));
  EXPECT_TRUE(LevelMap.At(5, 5).Flags & kFlagBlood);
  SetTile(6, 6, "Floor_blood");
  SetStain(6, 6, true);
  EXPECT_FALSE(LevelMap.At(6, 6).Flags & kFlagBlood);
  SetTile(5, 5, "Floor");
  SetStain(5, 5, false);
  EXPECT_FALSE(LevelMap.At(5, 5).Flags & kFlagBlood);
}

TEST_F(MapTest, HeapsAndMemory) {
  SetTile(2, 2, "Land");
  SetTile(3, 2, "WallGround");
  SetObject(4, 2, "Litter");
  EXPECT_TRUE(IsHeap(2, 2));
  EXPECT_FALSE(IsHeap(3, 2));
  EXPECT_TRUE(IsHeap(4, 2));
  EXPECT_EQ(RememberedGlyph(4, 2), ':');
  EXPECT_TRUE(ObjectRemembered(4, 2));
  SetObject(5, 2, "Trap");
  EXPECT_EQ(RememberedGlyph(5, 2), '.');
  EXPECT_FALSE(IsRemembered(5, 2) && ObjectRemembered(5, 2));
  EXPECT_EQ(CountAround(3, 3, "Land"), 1);
  EXPECT_EQ(CountAround(1, 1, "Floor"), 2);  // (2, 2) is earth
}

TEST_F(MapTest, OpenFloorRoofsAndCreatures) {
  for (const char* name : {"Floor", "Floor_water", "Floor_blood", "Floor_ground", "Grass", "Ground"}) {
    SetTile(9, 9, name);
    EXPECT_TRUE(IsOpenFloor(9, 9)) << name;
  }
  SetTile(9, 9, "Road");
  EXPECT_FALSE(IsOpenFloor(9, 9));
  LevelMap.At(9, 9).Flags = kFlagRoofed;
  EXPECT_TRUE(IsRoofed(9, 9));
  LevelMap.At(9, 9).Monster.Number = 5;
  EXPECT_FALSE(CreatureAt(9, 9));  // a dead monster's number alone is no creature
  LevelMap.At(9, 9).Monster.Health = 1;
  EXPECT_TRUE(CreatureAt(9, 9));
}

TEST(Terrain, ExplosionsSpareOnlyTheIndestructible) {
  for (const char* name : {"Wall", "Fence", "Fence_horizontal", "Stolb"})
    EXPECT_TRUE(KletTypes[FindKletByName(name)].Props & Indestructible) << name;
  for (const char* name : {"Zabor", "Window", "Rock", "WallGround", "Land", "Tree", "Box", "Barrel", "Chest",
                           "Litter", "Litter_land"})
    EXPECT_FALSE(KletTypes[FindKletByName(name)].Props & Indestructible) << name;
}

}  // namespace
