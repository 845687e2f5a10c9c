// Nothing the game can do should stay unseen: every terrain and every kind of object must
// be met in a shipped place or in what the generators build.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "levelgen/catalog.h"
#include "levelgen/encounter.h"
#include "levelgen/generator.h"
#include "persist/level_files.h"
#include "tests/level_fixture.h"
#include "world/map.h"
#include "world/random.h"
#include "world/records.h"

namespace {

// What a cell offers beyond its terrain.
enum class Feature {
  KeyCardLock,
  CodeLock,
  Trap,
  AutomaticDoor,
  SelfClosingDoor,
  SecretDoor,
  Inscription,
  FloorMessage
};
// kFeatures pairs each Feature with the name printed when it is missing; only the Features listed
// here are checked.
struct FeatureName {
  Feature feature;
  const char* name;
};
// clang-format off
constexpr FeatureName kFeatures[] = {
    {Feature::KeyCardLock,     "a door locked with a key card"},
    {Feature::CodeLock,        "a door locked with a code"},
    {Feature::Trap,            "a trap"},
    {Feature::AutomaticDoor,   "an automatic door"},
    {Feature::SelfClosingDoor, "a self-closing door"},
    {Feature::SecretDoor,      "a secret door"},
    {Feature::Inscription,     "a readable with its text"},
    {Feature::FloorMessage,    "a floor message"},
};
// clang-format on

// Terrains no level can show: "no terrain" itself, and the unknown poison, which looks like a
// swamp to the player and so reads back as one from any level.
bool NeverShown(Terrain terrain) { return terrain == Terrain::Nothing || terrain == Terrain::Poison; }

// Collects terrain rows and features from whatever level currently sits in the global LevelMap.
// TakeLevel must therefore run after each level is loaded or built, and sets only grow.
struct Census {
  std::set<int> terrains;
  std::set<Feature> features;

  void TakeLevel() {
    // Map coordinates are 1-based and run through kMapWidth and kMapHeight inclusive.
    for (int x = 1; x <= kMapWidth; ++x)
      for (int y = 1; y <= kMapHeight; ++y) TakeCell(LevelMap.At(x, y));
  }
  void TakeCell(const TMapCell& cell) {
    // Terrain is identified by its glyph and colour, so a cell counts as whichever row looks like
    // it.
    const int ground = FindKletByLook(cell.Ground, cell.GroundColor);
    terrains.insert(ground);
    // An object standing on a cell is counted as a terrain as well.
    if (cell.Object != 0) terrains.insert(FindKletByLook(cell.Object, cell.ObjectColor));
    // Link1 counts as a key-card lock and the self-closing flag as a self-closing door only on
    // door cells; the hidden flag counts as a secret door on any cell.
    const bool door = KletTypes[ground].Id == Terrain::Door || KletTypes[ground].Id == Terrain::Door_open;
    if (door && cell.Link1 != 0) features.insert(Feature::KeyCardLock);
    if (cell.DoorCode != 0) features.insert(Feature::CodeLock);
    if (cell.TrapKind != 0) features.insert(Feature::Trap);
    if (cell.Flags & kFlagAutomaticDoor) features.insert(Feature::AutomaticDoor);
    if (door && (cell.Flags & kFlagSelfClosingDoor)) features.insert(Feature::SelfClosingDoor);
    if (cell.Flags & kFlagHidden) features.insert(Feature::SecretDoor);
    // An inscription needs the readable glyph together with a nonzero Link2.
    if (cell.Object == KletOf(Terrain::Readable).Glyph && cell.Link2 != 0) features.insert(Feature::Inscription);
    if (cell.FloorMessage != 0) features.insert(Feature::FloorMessage);
  }
};

void TakeShippedLevels(Census& census) {
  int levels = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(MG_GAME_DIR) + "/data/levels")) {
    if (entry.path().string().ends_with(".lev.dat")) {
      // Each file must unpack to exactly sizeof(TLevel) bytes before being copied raw over
      // LevelMap. A failed ASSERT returns from this helper only, so the test goes on to the
      // generators.
      const std::vector<char> bytes = UnpackLevelFile(entry.path().string());
      ASSERT_EQ(bytes.size(), sizeof(TLevel)) << entry.path();
      std::memcpy(&LevelMap, bytes.data(), sizeof(TLevel));
      census.TakeLevel();
      ++levels;
    }
  }
  EXPECT_GE(levels, 4) << "the shipped levels are missing from the game folder";
}

void TakeGeneratedLevels(Census& census) {
  // Three seeds at depths 1 and 6 give six levels for each dungeon kind.
  for (std::string_view kind : kDungeonKinds)
    for (std::uint64_t seed = 1; seed <= 3; ++seed)
      for (int depth : {1, 6}) {
        BuildCatalogLevel(seed, kind, depth);
        census.TakeLevel();
      }
}

void TakeEncounters(Census& census) {
  // Across 100 seeds, the four neighbours of (50,25) get random country, and seeds with seed % 4
  // below 2 put the hero on a road. The level is seed % 20 + 1 and the flag is set for even seeds;
  // seed 5, for example, stands on a road at level 6 with the flag false.
  for (std::uint64_t seed = 1; seed <= 100; ++seed) {
    SeedRandom(seed);
    BlankLevel(Terrain::Grass);
    constexpr Terrain kCountry[] = {Terrain::Mountain, Terrain::Water, Terrain::Road, Terrain::Forest, Terrain::Boloto};
    for (const MapPos side : {MapPos{-1, 0}, MapPos{1, 0}, MapPos{0, -1}, MapPos{0, 1}})
      SetTile(50 + side.x, 25 + side.y, kCountry[Random(5)]);
    // Roads bring the roadside finds, but only to a hero who stands on one.
    if (seed % 4 < 2) SetTile(50, 25, Terrain::Road);
    Hero.Location.Assign("main");
    Hero.Level = static_cast<std::int32_t>(seed % 20) + 1;
    BuildEncounterMap(ReadSurroundings(50, 25), seed % 2 == 0);
    census.TakeLevel();
  }
}

TEST(WorldCoverage, EveryTerrainAndObjectKindIsMetSomewhere) {
  Census census;
  TakeShippedLevels(census);
  TakeGeneratedLevels(census);
  TakeEncounters(census);
  // Rows run from 1 to kKletTypeCount inclusive.
  for (int row = 1; row <= kKletTypeCount; ++row) {
    const Terrain terrain = KletTypes[row].Id;
    if (NeverShown(terrain)) continue;
    EXPECT_TRUE(census.terrains.contains(row)) << KletTypes[row].CodeName << " is met nowhere";
  }
  for (const FeatureName& feature : kFeatures)
    EXPECT_TRUE(census.features.contains(feature.feature)) << feature.name << " is met nowhere";
}

}  // namespace
