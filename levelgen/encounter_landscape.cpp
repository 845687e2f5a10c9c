/*
 * Lays the natural surroundings of an encounter map onto LevelMap: a mountain range or a lake
 * along each side that the surroundings allow, ground clusters, roads and a shore line. A range or
 * lake is an edge band whose thickness wanders from line to line. A range then gets rock hearts
 * and maybe a pass that ends in a clearing. Mountain cells of the west and north bands are flagged
 * as they are painted, while those of the east and south go into the caller's MountainMarks.
 * Shores only changes dry cells that already lie beside water.
 */
#include <algorithm>

#include "levelgen/clusters.h"
#include "levelgen/encounter_parts.h"
#include "world/map.h"
#include "world/position.h"
#include "world/random.h"

namespace {

// Sand between a lake and the grass is this much wider than the lake.
constexpr int kBeach = 13;
// Steps of the floor cluster grown at the first cell of a pass.
constexpr int kClearingSteps = 300;

// For west and east bands the depth runs along x and each line is one y; for north and south it is
// the other way round.
bool AcrossX(EncounterSide side) { return side == EncounterSide::West || side == EncounterSide::East; }
// The outer sides start their band at the far edge and count inwards.
bool FromFarEdge(EncounterSide side) { return side == EncounterSide::East || side == EncounterSide::South; }

int Lines(EncounterSide side) { return AcrossX(side) ? kMapHeight : kMapWidth; }
int Depth(EncounterSide side) { return AcrossX(side) ? kMapWidth : kMapHeight; }

bool IsMountainous(int x, int y) { return TileIs(x, y, Terrain::Mountain) || TileIs(x, y, Terrain::Rock); }

// Mountain on the west and north gets the structure flag at once. On the east and south it only
// goes into marks, and cells on the last column or row are left out.
void PaintBandCell(EncounterSide side, int x, int y, Terrain type, MountainMarks& marks) {
  SetTile(x, y, type);
  TMapCell& cell = LevelMap.At(x, y);
  cell.Object = 0;
  cell.ObjectColor = 0;
  if (type != Terrain::Mountain) return;
  if (!FromFarEdge(side)) cell.Flags |= kFlagStructure;
  else if (x != kMapWidth && y != kMapHeight) marks.Mark(x, y);
}

// A band of the type along the side whose thickness wanders by a cell per line; start is
// the first line's edge (counted from the far edge's side on the east and the south).
void EdgeBand(EncounterSide side, Terrain type, int start, MountainMarks& marks) {
  // Trace for the west side with start 10: the first line paints x 1..9. For the east side with
  // start depth-10, it paints depth-9..depth.
  const int depth = Depth(side);
  int t = start;
  for (int line = 1; line <= Lines(side); ++line) {
    const int from = FromFarEdge(side) ? t + 1 : 1;
    const int to = FromFarEdge(side) ? depth : t - 1;
    // Only later values of t are clamped, so a thick far band can start below 1 on its first line;
    // max keeps painting on the map.
    for (int d = std::max(1, from); d <= to; ++d) {
      if (AcrossX(side)) PaintBandCell(side, d, line, type, marks);
      else PaintBandCell(side, line, d, type, marks);
    }
    // t moves by -1, 0 or +1 and stays in 1..depth-1. A near band can thin to nothing on a line,
    // while a far band keeps at least its outermost cell.
    t = std::clamp(t + Random(3) - 1, 1, depth - 1);
  }
}

// An east band of thickness 10 starts at depth-10 and covers the last ten columns on its first
// line.
int BandStart(EncounterSide side, int thickness) { return FromFarEdge(side) ? Depth(side) - thickness : thickness; }

int MountainousAround(int x, int y) {
  int count = 0;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if ((dx != 0 || dy != 0) && IsMountainous(x + dx, y + dy)) ++count;
  return count;
}

bool OnEdge(int x, int y) { return x == 1 || y == 1 || x == kMapWidth || y == kMapHeight; }

// The heart of a range is bare rock; its five neighbours are all an edge cell has.
void RockHearts() {
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) {
      if (!TileIs(x, y, Terrain::Mountain)) continue;
      const int around = MountainousAround(x, y);
      // Rock set earlier in the scan still counts as mountainous, so the order of the scan does
      // not change which cells turn to rock.
      if (around == 8 || (OnEdge(x, y) && around == 5)) SetTile(x, y, Terrain::Rock);
    }
}

// The pass cutter's cell and its unit step inward from the side.
struct Walker {
  MapPos at, forward;
};

// With d 20 (q 5, h 10), a west start gets x 2..15, inside the band's first-line cells 1..19. The
// other coordinate is drawn from 2 up.
Walker PassStart(EncounterSide side, int d) {
  const int q = d / 4, h = d / 2;
  switch (side) {
    case EncounterSide::West: {
      const int x = Random(q) + h - Random(h) + 1;
      return {{x, Random(48) + 2}, {1, 0}};
    }
    case EncounterSide::East: {
      const int x = Random(h) + 99 - h - Random(q);
      return {{x, Random(48) + 2}, {-1, 0}};
    }
    case EncounterSide::North: {
      const int x = Random(98) + 2;
      return {{x, Random(q) + h - Random(h) + 1}, {0, 1}};
    }
    case EncounterSide::South:
    default: {
      const int x = Random(98) + 2;
      return {{x, Random(h) + 49 - h - Random(q)}, {0, -1}};
    }
  }
}

bool InsideRing(int x, int y) { return x >= 2 && x <= kMapWidth - 1 && y >= 2 && y <= kMapHeight - 1; }

// The pass winds through the range: each cell it opens is new, so the walk ends.
void CutPass(Walker walker) {
  MapPos& at = walker.at;
  while (OnMap(at.x, at.y) && IsMountainous(at.x, at.y)) {
    SetTile(at.x, at.y, Terrain::Floor_ground);
    const int s = Random(3) - 1;
    // Squaring the forward components turns a step along x into a sideways step along y and vice
    // versa. With s of -1 or +1, the walker drifts across its direction by one cell.
    const MapPos aside{at.x + s * walker.forward.y * walker.forward.y, at.y + s * walker.forward.x * walker.forward.x};
    // A sideways step stays inside the outer ring and never returns to opened floor; otherwise the
    // walker advances. The loop stops on the first cell off the map or neither mountain nor rock.
    if (s != 0 && InsideRing(aside.x, aside.y) && !TileIs(aside.x, aside.y, Terrain::Floor_ground)) {
      at = aside;
    } else {
      at.x += walker.forward.x;
      at.y += walker.forward.y;
    }
  }
}

void MountainRangeOrLake(EncounterSide side, bool range, bool pass, int d, MountainMarks& marks) {
  // Sand goes down first, and the water band painted over it keeps only its outer kBeach cells.
  if (!range) EdgeBand(side, Terrain::Sand, BandStart(side, d + kBeach), marks);
  EdgeBand(side, range ? Terrain::Mountain : Terrain::Water, BandStart(side, d), marks);
  if (!range) return;
  RockHearts();
  if (!pass) return;
  // CutPass moves its own copy, so start still holds the pass's first cell for the clearing.
  const Walker start = PassStart(side, d);
  CutPass(start);
  // The pass opens into a clearing, where a cave may lead down into the rock.
  StairCluster(start.at.x, start.at.y, kClearingSteps, Terrain::Floor_ground, 4, true);
}

// Corners are inclusive; RoadsideFinds gets the same rectangle in the order x1, x2, y1, y2.
void RoadRectangle(int x1, int x2, int y1, int y2, bool ambush) {
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) SetTile(x, y, Terrain::Road);
  if (ambush) RoadsideFinds(x1, x2, y1, y2);
}

}  // namespace

void RangesAndLakes(const EncounterSurroundings& around, MountainMarks& marks) {
  for (const EncounterSide side : kEncounterSides) {
    const int i = SideIndex(side);
    // (Random(10)+1)%3 is zero for 3, 6 and 9, so a side succeeds 3 times in 10, and a pass is cut
    // 5 times in 10. The draw is made even for sides with neither feature. A side with both gets
    // the range.
    const bool succeeds = (Random(10) + 1) % 3 == 0;
    if (!succeeds || !(around.MountainSide[i] || around.WaterSide[i])) continue;
    const bool pass = (Random(10) + 1) % 2 == 0;
    // The band's starting thickness, 0..37.
    const int d = Random(38);
    MountainRangeOrLake(side, around.MountainSide[i], pass, d, marks);
  }
}

void LandscapeClusters(const EncounterSurroundings& around) {
  // Grass does not depend on the surroundings. The other four scale their third argument and the
  // width of their range with the matching surroundings value.
  Sprinkle(0, 0, 1, 0, 5, Terrain::Grass, true, 4);
  const int groundFirst = Random(5);
  Sprinkle(0, 0, around.Ground * 50, groundFirst, groundFirst + around.Ground, Terrain::Ground, true, 4);
  Sprinkle(0, 0, around.Swamp * 30, 0, around.Swamp, Terrain::Boloto, true, 5);
  const int pondsFirst = Random(4);
  Sprinkle(0, 0, around.Ponds * 40, pondsFirst, pondsFirst + around.Ponds, Terrain::Water, true, 5);
  const int treesFirst = Random(5);
  Sprinkle(0, 0, around.Trees * 50, treesFirst, treesFirst + around.Trees, Terrain::Tree, true, 5);
}

void Roads(const EncounterSurroundings& around, bool ambush) {
  // All four strips cover x 48..52, y 23..27 for any j and k, so the roads present meet there.
  // With j 2 and k 1, the north road spans x 46..54, y 1..28.
  const int j = Random(5), k = Random(5);
  const auto has = [&](EncounterSide side) { return around.RoadSide[SideIndex(side)]; };
  if (has(EncounterSide::North)) RoadRectangle(48 - j, 52 + j, 1, k + 27, ambush);
  if (has(EncounterSide::West)) RoadRectangle(1, 52 + j, 23 - k, 27 + k, ambush);
  if (has(EncounterSide::East)) RoadRectangle(48 - j, kMapWidth, 23 - k, 27 + k, ambush);
  if (has(EncounterSide::South)) RoadRectangle(48 - j, 52 + j, 23 - k, kMapHeight, ambush);
}

void Shores() {
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) {
      const bool dry = TileIs(x, y, Terrain::Grass) || TileIs(x, y, Terrain::Ground) || TileIs(x, y, Terrain::Sand);
      // Converted cells become Floor_water, not Water, so the shore is one cell wide and does not
      // creep outward as the scan goes on.
      if (dry && CountAround(x, y, Terrain::Water) > 0) SetTile(x, y, Terrain::Floor_water);
    }
}
