/*
 * Tests the terrain table and the level map built on it. Look-ups by name or look return the first
 * matching row, with 0 for no match. Each cell has a ground layer and an object layer: queries see
 * the object when one is set, and the ground otherwise. The tests cover off-map calls, blocking of
 * movement and sight, blood stains, heaps, remembered glyphs, open floor, roofs, creatures and
 * indestructible types. MapTest blanks the level before each test; the Terrain tests need no map.
 */
#include <gtest/gtest.h>

#include "catalogue/terrain.h"
#include "console/cp1251.h"
#include "tests/level_fixture.h"
#include "world/map.h"
#include "world/records.h"

namespace {

class MapTest : public ::testing::Test {
 protected:
  // A blank level before each test keeps the cells set by one test from showing up in another.
  void SetUp() override { BlankLevel(); }
};

// Name look-up is case-sensitive and unknown names give 0. Look look-up matches glyph and colour
// together and takes the earliest row, so Boloto wins over Poison; a glyph with an unknown colour
// gives 0.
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
  // Look-up takes the first match, so every row finding itself proves that no CodeName repeats an
  // earlier row's.
  for (int row = 1; row <= kKletTypeCount; ++row)
    EXPECT_EQ(FindKletByName(KletTypes[row].CodeName), row) << "names are one row each";
}

// x of 0 or 101 and y of 0 or 51 fall off the map. Writes there are ignored, and every query
// answers false or an empty string.
TEST_F(MapTest, OffTheMapAnswersNoAndChangesNothing) {
  SetTile(0, 5, Terrain::Wall);
  SetTile(101, 5, Terrain::Wall);
  SetObject(5, 51, Terrain::Corpse);
  EXPECT_FALSE(TileIs(0, 5, Terrain::Wall));
  EXPECT_FALSE(TileIs(101, 5, Terrain::Wall));
  EXPECT_FALSE(GroundIs(5, 0, Terrain::Floor));
  EXPECT_FALSE(ObjectIs(5, 51, Terrain::Nothing));
  EXPECT_FALSE(BlocksMoveAt(0, 0));
  EXPECT_FALSE(IsOpenFloor(101, 1));
  EXPECT_EQ(DescribeCell(0, 1), "");
}

// TileIs sees the object layer when one is set, while GroundIs always reads the ground beneath.
// Setting Nothing uncovers the ground again.
TEST_F(MapTest, ObjectLayerHidesTheGround) {
  SetObject(10, 10, Terrain::Corpse);
  EXPECT_TRUE(TileIs(10, 10, Terrain::Corpse));
  EXPECT_FALSE(TileIs(10, 10, Terrain::Floor));
  EXPECT_TRUE(GroundIs(10, 10, Terrain::Floor));
  EXPECT_EQ(RememberedGlyph(10, 10), '.');  // a corpse is remembered as floor
  SetObject(10, 10, Terrain::Nothing);
  EXPECT_TRUE(TileIs(10, 10, Terrain::Floor));
  EXPECT_TRUE(ObjectIs(10, 10, Terrain::Nothing));
}

// Poison shares Boloto's glyph and colour, so TileIs matches either type and the caption shown is
// Boloto's, the earlier row.
TEST_F(MapTest, SwampAndPoisonAreOneLook) {
  SetTile(3, 3, Terrain::Poison);
  EXPECT_TRUE(TileIs(3, 3, Terrain::Boloto));
  EXPECT_TRUE(TileIs(3, 3, Terrain::Poison));
  EXPECT_EQ(DescribeCell(3, 3), "Болото"_cp);
}

// An untouched cell describes as the empty string. The Empty type's caption is a single space, so
// the two stay distinguishable.
TEST_F(MapTest, Captions) {
  EXPECT_EQ(DescribeCell(4, 4), "");
  SetTile(4, 4, Terrain::Empty);
  EXPECT_EQ(DescribeCell(4, 4), " ");
}

TEST_F(MapTest, BlockingByLayer) {
  using T = Terrain;
  struct Case {
    Terrain ground, object;
    bool move, sight;
  };
  // The expected values depend on the ground and object pair rather than on either type alone. For
  // example, a corpse on floor blocks nothing, while a corpse on wall blocks both movement and
  // sight.
  for (const Case& c : {Case{T::Door, T::Nothing, false, true}, Case{T::Door_open, T::Nothing, false, false},
                        Case{T::Window, T::Nothing, true, false}, Case{T::Global_exit, T::Nothing, false, false},
                        Case{T::Global_exit_fiction, T::Nothing, true, true}, Case{T::Floor, T::Box, true, true},
                        Case{T::Floor, T::Barrel, true, false}, Case{T::Floor, T::Corpse, false, false},
                        Case{T::Wall, T::Corpse, true, true}}) {
    // One cell is reused and both layers are overwritten in each case, so nothing carries over
    // from the previous case.
    SetTile(7, 7, c.ground);
    SetObject(7, 7, c.object);
    EXPECT_EQ(BlocksMoveAt(7, 7), c.move) << KletOf(c.ground).CodeName << " / " << KletOf(c.object).CodeName;
    EXPECT_EQ(BlocksSightAt(7, 7), c.sight) << KletOf(c.ground).CodeName << " / " << KletOf(c.object).CodeName;
  }
  // Ground of no known type: the answer is no, whatever lies on it.
  LevelMap.At(7, 7).Ground = '#';
  LevelMap.At(7, 7).GroundColor = 0x123456;
  SetObject(7, 7, Terrain::Box);
  EXPECT_FALSE(BlocksMoveAt(7, 7));
  EXPECT_FALSE(BlocksSightAt(7, 7));
}

TEST_F(MapTest, StainsFollowTheVisibleType) {
  // The stain is stored as kFlagBlood, but IsStained also requires the visible type to accept
  // stains.
  SetStain(5, 5, true);
  EXPECT_TRUE(IsStained(5, 5));
  SetTile(5, 5, Terrain::Floor_water);  // not stainable: the bit stays, the stain does not show
  EXPECT_FALSE(IsStained(5, 5));
  EXPECT_TRUE(LevelMap.At(5, 5).Flags & kFlagBlood);
  SetTile(6, 6, Terrain::Floor_blood);
  SetStain(6, 6, true);
  // Floor_blood does not take the stain bit at all, while clearing a stain on plain floor removes
  // it.
  EXPECT_FALSE(LevelMap.At(6, 6).Flags & kFlagBlood);
  SetTile(5, 5, Terrain::Floor);
  SetStain(5, 5, false);
  EXPECT_FALSE(LevelMap.At(5, 5).Flags & kFlagBlood);
}

TEST_F(MapTest, HeapsAndMemory) {
  SetTile(2, 2, Terrain::Land);
  SetTile(3, 2, Terrain::WallGround);
  SetObject(4, 2, Terrain::Litter);
  // Land and Litter count as heaps and WallGround does not. Litter is remembered as ':' in the
  // object layer, whereas a trap is remembered only as the floor '.'.
  EXPECT_TRUE(IsHeap(2, 2));
  EXPECT_FALSE(IsHeap(3, 2));
  EXPECT_TRUE(IsHeap(4, 2));
  EXPECT_EQ(RememberedGlyph(4, 2), ':');
  EXPECT_TRUE(ObjectRemembered(4, 2));
  SetObject(5, 2, Terrain::Trap);
  EXPECT_EQ(RememberedGlyph(5, 2), '.');
  EXPECT_FALSE(IsRemembered(5, 2) && ObjectRemembered(5, 2));
  // Of the eight neighbours of (3, 3), only (2, 2) is Land, which gives the count of 1.
  EXPECT_EQ(CountAround(3, 3, Terrain::Land), 1);
  EXPECT_EQ(CountAround(1, 1, Terrain::Floor), 2);  // (2, 2) is earth
}

TEST_F(MapTest, OpenFloorRoofsAndCreatures) {
  // These six types count as open floor, while Road does not.
  for (Terrain type : {Terrain::Floor, Terrain::Floor_water, Terrain::Floor_blood, Terrain::Floor_ground,
                       Terrain::Grass, Terrain::Ground}) {
    SetTile(9, 9, type);
    EXPECT_TRUE(IsOpenFloor(9, 9)) << KletOf(type).CodeName;
  }
  SetTile(9, 9, Terrain::Road);
  EXPECT_FALSE(IsOpenFloor(9, 9));
  // Assigning Flags replaces every flag with kFlagRoofed alone.
  LevelMap.At(9, 9).Flags = kFlagRoofed;
  EXPECT_TRUE(IsRoofed(9, 9));
  LevelMap.At(9, 9).Monster.Number = 5;
  EXPECT_FALSE(CreatureAt(9, 9));  // a dead monster's number alone is no creature
  // A monster number counts as a creature only once its health is above zero.
  LevelMap.At(9, 9).Monster.Health = 1;
  EXPECT_TRUE(CreatureAt(9, 9));
}

TEST(Terrain, ExplosionsSpareOnlyTheIndestructible) {
  // Only these four names carry Indestructible. The second list, walls of other kinds and objects
  // included, must lack it.
  for (const char* name : {"Wall", "Fence", "Fence_horizontal", "Stolb"})
    EXPECT_TRUE(KletTypes[FindKletByName(name)].Props & Indestructible) << name;
  for (const char* name : {"Zabor", "Window", "Rock", "WallGround", "Land", "Tree", "Box", "Barrel", "Chest",
                           "Litter", "Litter_land"})
    EXPECT_FALSE(KletTypes[FindKletByName(name)].Props & Indestructible) << name;
}

}  // namespace
