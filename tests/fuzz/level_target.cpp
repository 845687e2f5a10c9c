// A level record of the right size with mutated fields, loaded by a new game and played
// for a few hundred random keys. The game may end in any of its own ways; anything else
// escaping, or a sanitizer report, is a finding.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/terrain.h"
#include "console/backends/headless.h"
#include "console/console.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/shipped_levels.h"
#include "tests/fuzz/targets.h"
#include "tests/new_game.h"
#include "world/map.h"
#include "world/random.h"
#include "world/records.h"

namespace {

// Where the hero first stands on each shipped level and the keys that bring him there.
struct Arrival {
  int X, Y;
  std::string_view Approach;
};
// X    Y   Approach
constexpr Arrival kArrivals[] = {
    {3,  3,  ""},    // the valley: a new hero wakes here
    {99, 22, "3>"},  // the hamlet: one step to its entrance and in
};

// The int32 fields of a cell, where boundary values go.
constexpr std::size_t kCellFields[] = {
    offsetof(TMapCell, GroundColor), offsetof(TMapCell, Link1),        offsetof(TMapCell, Item),
    offsetof(TMapCell, ItemCount),   offsetof(TMapCell, ObjectColor),  offsetof(TMapCell, Link2),
    offsetof(TMapCell, DoorCode),    offsetof(TMapCell, Flags),        offsetof(TMapCell, Light),
    offsetof(TMapCell, Scent),       offsetof(TMapCell, ScentSource),  offsetof(TMapCell, Noise),
    offsetof(TMapCell, NoiseSource), offsetof(TMapCell, FloorMessage), offsetof(TMapCell, TrapKind),
    offsetof(TMapCell, TrapStrength),
    // the monster standing there: its number, health and target
    offsetof(TMapCell, Monster), offsetof(TMapCell, Monster) + offsetof(TLiveMonster, Health),
    offsetof(TMapCell, Monster) + offsetof(TLiveMonster, Target),
};

// The level's own fields after the cells.
constexpr std::size_t kLevelFields[] = {offsetof(TLevel, ArrivalX), offsetof(TLevel, ArrivalY)};
constexpr std::size_t kLevelBytes[] = {offsetof(TLevel, Lit),   offsetof(TLevel, GeneratedMark), offsetof(TLevel, GloomA),
                                       offsetof(TLevel, Title), offsetof(TLevel, GloomB),        offsetof(TLevel, LeftDate) + 9};

// Most mutations land within reach of a few hundred random steps from the arrival, many
// right beside it, where the hero surely stands on them and uses them.
std::size_t CellOffset(const Arrival& arrival) {
  const int reach = Chance(25) ? kMapWidth : Chance(50) ? 10 : 2;
  const int x = std::clamp(arrival.X + Random(2 * reach + 1) - reach, 1, kMapWidth);
  const int y = std::clamp(arrival.Y + Random(2 * reach + 1) - reach, 1, kMapHeight);
  return static_cast<std::size_t>((x - 1) * kMapHeight + (y - 1)) * sizeof(TMapCell);
}

// A real terrain look on the ground or the object layer, so that the rules meet doors,
// teleporters, stairs, lights and the rest where the hero walks.
void PutTerrainLook(std::vector<char>& record, std::size_t cell) {
  const TKletType& type = KletTypes[1 + Random(kKletTypeCount)];
  const bool object = Chance(50);
  record[cell + (object ? offsetof(TMapCell, Object) : offsetof(TMapCell, Ground))] = type.Glyph;
  PutInt32(record, cell + (object ? offsetof(TMapCell, ObjectColor) : offsetof(TMapCell, GroundColor)), type.Color);
}

void MutateLevelRecord(std::vector<char>& record, const Arrival& arrival) {
  for (int count = 1 + Random(16); count > 0; --count) {
    const std::size_t cell = CellOffset(arrival);
    switch (Random(8)) {
      case 0: FlipBit(record); break;
      case 1: record[cell + RandomIndex(sizeof(TMapCell))] = static_cast<char>(Random(256)); break;
      case 2:
      case 3: PutInt32(record, cell + kCellFields[RandomIndex(std::size(kCellFields))], BoundaryValue()); break;
      case 4:
      case 5: PutTerrainLook(record, cell); break;
      case 6: PutInt32(record, kLevelFields[RandomIndex(std::size(kLevelFields))], BoundaryValue()); break;
      default: record[kLevelBytes[RandomIndex(std::size(kLevelBytes))]] = static_cast<char>(Random(256)); break;
    }
  }
}

void PlayNewGame(const std::string& keys, std::uint64_t seed) {
  console::HeadlessBackend backend(keys);
  PlayNewGameOn(backend, seed);
}

void CheckHeroOnMap() {
  const bool shippedPlace = Hero.Location == "main" || Hero.Location == "soya";
  if (shippedPlace && !OnMap(Hero.X, Hero.Y))
    throw Finding("the hero ended off the map at (" + std::to_string(Hero.X) + ", " + std::to_string(Hero.Y) + ") in " +
                  Hero.Location.Str());
}

}  // namespace

void PrepareLevelTarget() {
  ShippedLevels();
  EnterScratchFolder("level");
}

void RunLevelOnce(bool replay) {
  const std::size_t level = RandomIndex(ShippedLevels().size());
  const Arrival& arrival = kArrivals[level];
  std::vector<char> record = ShippedLevels()[level].Record;
  MutateLevelRecord(record, arrival);
  const std::string keys = RandomPlayKeys(arrival.Approach);
  const auto seed = static_cast<std::uint64_t>(Random(1 << 30));
  WriteLevels(level, record);
  if (replay) {
    KeepScratchFolder();
    std::printf("mutated level: %s.lev.dat in %s/data/levels\ngame: --headless --seed %llu --new-game Тест --keys '%s'\n",
                ShippedLevels()[level].Location.c_str(), std::filesystem::current_path().c_str(),
                static_cast<unsigned long long>(seed), KeysAsScript(keys).c_str());
  }
  std::fflush(stdout);
  PlayNewGame(keys, seed);
  CheckHeroOnMap();
}
