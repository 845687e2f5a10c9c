/*
 * Builds dungeon levels for a range of seeds without a window and reports on each.
 * BuildCatalogLevel resets the records, places the hero and seeds the generator. TakeCensus then
 * scans the finished level map, CensusLine formats what it found, and RenderLevelRows prints the
 * map as text. RunLevelCatalog drives these for each kind and seed and keeps totals and build time
 * per kind.
 */
#include "levelgen/catalog.h"

#include <chrono>
#include <vector>

#include "catalogue/items.h"
#include "console/cp1251.h"
#include "levelgen/furnishing.h"
#include "levelgen/generator.h"
#include "levelgen/item_draws.h"
#include "levelgen/reach.h"
#include "world/random.h"
#include "world/records.h"

namespace {

// The dungeon of the shipped village, entered from its surface staircase.
constexpr MapPos kSurfaceStairs{12, 6};

bool IsGem(int item) { return item >= kFirstGem && item < kFirstGem + 100; }

char CellGlyph(int x, int y) {
  const TMapCell& cell = LevelMap.At(x, y);
  // Glyph codes keep only their low byte as one cp1251 character. Items and traps show only on
  // cells that do not block movement.
  if (CreatureAt(x, y)) return static_cast<char>(cell.Monster.Glyph & 0xFF);
  if (!BlocksMoveAt(x, y)) {
    if (cell.Item != 0) return static_cast<char>(FindItem(cell.Item).Glyph & 0xFF);
    if (cell.TrapKind != 0) return '^';
  }
  const char glyph = cell.Object != 0 ? cell.Object : cell.Ground;
  return glyph != 0 ? glyph : ' ';
}

std::string Position(MapPos p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

struct KindTally {
  int levels = 0, unreachable = 0;
  double seconds = 0;
};

void PrintTally(std::FILE* out, std::string_view kind, int depth, const KindTally& tally) {
  // With no measured time the rate is 0 rather than a division by zero. %.*s prints the kind
  // without needing a terminating zero.
  const double rate = tally.seconds > 0 ? tally.levels / tally.seconds : 0;
  std::fprintf(out, "# %.*s depth %d: %d levels, %d without a reachable way down, %.0f levels/s\n",
               static_cast<int>(kind.size()), kind.data(), depth, tally.levels, tally.unreachable, rate);
}

}  // namespace

void BuildCatalogLevel(std::uint64_t seed, std::string_view kind, int depth) {
  ClearGameRecords();
  Hero.Location.Assign("village");
  Hero.X = kSurfaceStairs.x;
  Hero.Y = kSurfaceStairs.y;
  Hero.EntranceX = kSurfaceStairs.x;
  Hero.EntranceY = kSurfaceStairs.y;
  Hero.ExpeditionSurface.Assign("village");
  Hero.Level = 1;
  // The builder sees Depth one below the requested depth and DungeonLevels one above it. The seed
  // is set last, right before the build.
  Hero.Depth = depth - 1;
  Hero.DungeonLevels = depth + 1;
  SeedRandom(seed);
  BuildDungeonLevel(kind, "");
}

LevelCensus TakeCensus() {
  LevelCensus census;
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) {
      const TMapCell& cell = LevelMap.At(x, y);
      if (CreatureAt(x, y)) ++census.Monsters;
      // Gems, the hundred numbers from kFirstGem, are tallied apart from other items.
      if (cell.Item != 0) ++(IsGem(cell.Item) ? census.Gems : census.Items);
      if (cell.TrapKind != 0) ++census.Traps;
      // The scan runs x outermost, so with several staircases the last one found in that order is
      // kept.
      if (TileIs(x, y, Terrain::PrisonUp)) census.Up = {x, y};
      if (TileIs(x, y, Terrain::PrisonDown)) census.Down = {x, y}, census.HasDown = true;
    }
  // Without a way down the flag stays false; otherwise it holds only if the way down is reachable
  // from the up staircase.
  census.DownReachable = census.HasDown && ReachMap(census.Up).Reaches(census.Down.x, census.Down.y);
  return census;
}

std::string CensusLine(std::uint64_t seed, std::string_view kind, int depth, const LevelCensus& census) {
  return std::to_string(seed) + " " + std::string(kind) + " depth=" + std::to_string(depth) +
         " monsters=" + std::to_string(census.Monsters) + " items=" + std::to_string(census.Items) +
         " gems=" + std::to_string(census.Gems) + " traps=" + std::to_string(census.Traps) +
         " up=" + Position(census.Up) + " down=" + (census.HasDown ? Position(census.Down) : "none") +
         " reachable=" + (census.DownReachable ? "yes" : "no");
}

std::string RenderLevelRows() {
  std::string rows;
  for (int y = 1; y <= kMapHeight; ++y) {
    std::string row;
    for (int x = 1; x <= kMapWidth; ++x) row += CellGlyph(x, y);
    // Each row is converted from cp1251 to UTF-8 separately and ends with a line feed.
    rows += cp1251::ToUtf8(row) + "\n";
  }
  return rows;
}

int RunLevelCatalog(const CatalogOptions& options, std::FILE* out) {
  std::vector<std::string_view> kinds;
  if (options.Kind.empty()) kinds.assign(std::begin(kDungeonKinds), std::end(kDungeonKinds));
  else kinds.push_back(options.Kind);
  for (const std::string_view kind : kinds) {
    KindTally tally;
    for (std::uint64_t seed = options.First; seed <= options.Last; ++seed) {
      const auto start = std::chrono::steady_clock::now();
      BuildCatalogLevel(seed, kind, options.Depth);
      // Only the build is timed; the census and output are left out of the rate.
      tally.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      const LevelCensus census = TakeCensus();
      ++tally.levels;
      // A level with no way down at all is as much a dead end as one whose way down is walled off.
      if (!census.DownReachable) ++tally.unreachable;
      std::fprintf(out, "%s\n", CensusLine(seed, kind, options.Depth, census).c_str());
      if (options.Render) std::fputs(RenderLevelRows().c_str(), out);
      if (seed == options.Last) break;  // the last seed may be the largest there is
    }
    PrintTally(out, kind, options.Depth, tally);
  }
  return 0;
}
