/*
 * Lays out a cave level. Up to ten rooms are carved into a wall-filled map, their separate regions
 * are joined by tunnels, and doors go where a corridor meets a room. The work layer carries state
 * between these steps as region labels, kSolidWall, kCorridorWork and kFloorWork. RegionJoiner
 * joins each region to its nearest, then keeps tunnelling from regions that miss another. At the
 * end the work layer is turned into tiles and reset to 0.
 */
#include <array>
#include <cmath>
#include <vector>

#include "levelgen/laboratory.h"
#include "levelgen/layout.h"
#include "world/map.h"
#include "world/random.h"

namespace {

constexpr int kCaveRoomAttempts = 10;
// Rounds of random extra tunnels before the cave gives up joining its regions; each round
// joins two regions directly, so a handful of regions are all joined long before this.
constexpr int kMostExtraTunnels = 10000;

// Region labels are the work values from 0 up to below kMostRegions.
bool IsRegion(std::int32_t work) { return work >= 0 && work < kMostRegions; }

bool HasSolidNeighbour(int x, int y) {
  for (const MapPos step : kOrthogonal)
    if (OnMap(x + step.x, y + step.y) && Work(x + step.x, y + step.y) == kSolidWall) return true;
  return false;
}

// Round(sqrt(d2)) for every squared distance the map allows, worked out once.
int RoundedDistance(int d2) {
  static const std::vector<int> table = [] {
    // The table covers squared distances up to kMapWidth² + kMapHeight², the largest any two cells
    // can have. Example: 10 rounds to 3 and 13 to 4.
    std::vector<int> t(kMapWidth * kMapWidth + kMapHeight * kMapHeight + 1);
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = static_cast<int>(std::nearbyint(std::sqrt(double(i))));
    return t;
  }();
  return table[static_cast<std::size_t>(d2)];
}

struct Nearest {
  int distance = -1;
  MapPos from, to;
};

class RegionJoiner {
 public:
  // Edge cells are region cells with a solid wall beside them, and only these serve as tunnel
  // ends.
  explicit RegionJoiner(int regions) : count_(regions), edges_(Index(regions)), order_(Index(regions)) {
    for (int y = 1; y <= kMapHeight; ++y)
      for (int x = 1; x <= kMapWidth; ++x)
        if (IsRegion(Work(x, y)) && Work(x, y) < regions && HasSolidNeighbour(x, y)) edges_[Index(Work(x, y))].push_back({x, y});
    for (int i = 0; i < count_; ++i) order_[Index(i)] = i;
    // A Fisher-Yates shuffle sets the order in which regions take their turns in both joining
    // passes.
    for (int i = count_ - 1; i > 0; --i) std::swap(order_[Index(i)], order_[Index(Random(i + 1))]);
    joined_.assign(Index(count_ * count_), 0);
    nearest_.assign(Index(count_ * count_), {});
    // Each ordered pair is measured separately, at a cost equal to the product of the two regions'
    // edge counts.
    for (int a = 0; a < count_; ++a)
      for (int b = 0; b < count_; ++b)
        if (a != b) nearest_[Pair(a, b)] = FindNearest(a, b);
  }

  void JoinNearest(bool straight) {
    for (const int a : order_) {
      int best = -1;
      // The strict comparison keeps the first region in shuffled order among equally close ones.
      for (const int b : order_)
        if (b != a && nearest_[Pair(a, b)].distance >= 0 &&
            (best < 0 || nearest_[Pair(a, b)].distance < nearest_[Pair(a, best)].distance))
          best = b;
      // A pair already joined from the other side is not dug again.
      if (best >= 0 && !joined_[Pair(a, best)]) Join(a, best, straight);
    }
  }

  void JoinStragglers(bool straight) {
    for (int round = 0; round < kMostExtraTunnels; ++round) {
      const int lonely = FirstUnreaching();
      if (lonely < 0) return;
      int other = Random(count_);
      // Another region than the lonely one; with two or more regions the draw ends.
      while (other == lonely) other = Random(count_);
      Join(lonely, other, straight);
    }
  }

 private:
  static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
  std::size_t Pair(int a, int b) const { return Index(a * count_ + b); }

  // The closest pair of edge cells of two regions; of equal pairs a later one wins by a coin.
  Nearest FindNearest(int a, int b) {
    Nearest best;
    for (const MapPos p : edges_[Index(a)])
      for (const MapPos q : edges_[Index(b)]) {
        const int d = RoundedDistance((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y));
        if (best.distance < 0 || d < best.distance || (d == best.distance && Random(2) == 1)) best = {d, p, q};
      }
    return best;
  }

  void Join(int a, int b, bool straight) {
    const Nearest& n = nearest_[Pair(a, b)];
    // A region without edge cells has no nearest pair; it is still marked joined, and no tunnel is
    // dug.
    if (n.distance >= 0) DigTunnel(n.from.x, n.from.y, n.to.x, n.to.y, straight);
    joined_[Pair(a, b)] = joined_[Pair(b, a)] = 1;
  }

  // The joins, widened by one pass through each region's partners; the first region in the
  // shuffled order that still misses another, or -1.
  int FirstUnreaching() {
    std::vector<char> reach = joined_;
    for (int i = 0; i < count_; ++i)
      for (int j = 0; j < count_; ++j) {
        if (!reach[Pair(i, j)]) continue;
        for (int k = 0; k < count_; ++k)
          if (reach[Pair(j, k)]) reach[Pair(i, k)] = reach[Pair(k, i)] = 1;
      }
    for (const int i : order_)
      for (int j = 0; j < count_; ++j)
        if (j != i && !reach[Pair(i, j)]) return i;
    return -1;
  }

  int count_;
  std::vector<std::vector<MapPos>> edges_;
  std::vector<int> order_;
  std::vector<char> joined_;
  std::vector<Nearest> nearest_;
};

int CountRegionNeighbours(int x, int y) {
  int count = 0;
  for (const MapPos step : kOrthogonal)
    if (OnMap(x + step.x, y + step.y) && IsRegion(Work(x + step.x, y + step.y))) ++count;
  return count;
}

// A tunnel skirts a room rather than cutting a slot along its side.
void EnterTunnelCell(int x, int y) {
  if (OnMap(x, y) && Work(x, y) == kSolidWall && CountRegionNeighbours(x, y) < 2) Work(x, y) = kCorridorWork;
}

bool IsMouth(int x, int y) {
  // A mouth is an open cell between exactly two floor tiles, with walls on both or neither side
  // along each axis. It must have no door beside it and exactly one corridor and one room cell
  // among its neighbours.
  if (Work(x, y) == kSolidWall || CountOrthogonal(x, y, Terrain::Floor) != 2) return false;
  if (TileIs(x - 1, y, Terrain::Wall) != TileIs(x + 1, y, Terrain::Wall)) return false;
  if (TileIs(x, y - 1, Terrain::Wall) != TileIs(x, y + 1, Terrain::Wall)) return false;
  int corridors = 0, floors = 0;
  for (const MapPos step : kOrthogonal) {
    const int nx = x + step.x, ny = y + step.y;
    if (!OnMap(nx, ny)) continue;
    if (TileIs(nx, ny, Terrain::Door) || TileIs(nx, ny, Terrain::Door_open)) return false;
    corridors += Work(nx, ny) == kCorridorWork ? 1 : 0;
    floors += Work(nx, ny) == kFloorWork ? 1 : 0;
  }
  return corridors == 1 && floors == 1;
}

void PutDoorsAtMouths() {
  // A door set earlier in the scan stops the next cell from counting as a mouth, so doors never
  // sit side by side. Draws below 250 of 1000 leave the door open.
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y)
      if (IsMouth(x, y)) SetTile(x, y, Random(1000) >= 250 ? Terrain::Door : Terrain::Door_open);
}

}  // namespace

void DigTunnel(int ax, int ay, int bx, int by, bool straight) {
  if (!OnMap(ax, ay) || !OnMap(bx, by)) return;
  const int sx = Sign(bx - ax), sy = Sign(by - ay);
  // With straight, the axis each end moves along is drawn once; otherwise it is drawn again every
  // round.
  bool firstAlongX = Random(2) == 1, secondAlongX = Random(2) == 1;
  // Each round brings the ends two cells closer, so the ends meet a line within the map's size.
  while (ax != bx && ay != by) {
    if (!straight) firstAlongX = Random(2) == 1, secondAlongX = Random(2) == 1;
    if (firstAlongX) ax += sx;
    else ay += sy;
    EnterTunnelCell(ax, ay);
    if (ax == bx && ay == by) return;
    // Once one axis lines up, the far end moves only along the other, so the alignment holds.
    if (ax == bx) secondAlongX = false;
    if (ay == by) secondAlongX = true;
    if (secondAlongX) bx -= sx;
    else by -= sy;
    EnterTunnelCell(bx, by);
  }
  // Sign gives 0 along the matched axis, so the ends close in a straight line along the other.
  while (ax != bx || ay != by) {
    ax += Sign(bx - ax);
    ay += Sign(by - ay);
    EnterTunnelCell(ax, ay);
  }
}

void ConnectRegions() {
  const int regions = LabelRegions();
  if (regions < 2) return;
  // straight holds for odd draws, five in ten.
  const bool straight = (Random(10) + 1) % 2 == 0;
  RegionJoiner joiner(regions);
  joiner.JoinNearest(straight);
  joiner.JoinStragglers(straight);
}

void CaveLayout() {
  BlankLevelMap(Terrain::Wall);
  SetWorkEverywhere(kSolidWall);
  for (int attempt = 1; attempt <= kCaveRoomAttempts; ++attempt) {
    const int w = Random(11) + 9, h = Random(11) + 9;
    const auto site = FindRoomSite(w, h, attempt);
    if (!site) continue;
    // Floor is carved 4 cells in from the site's edges: a 9-wide site gets columns 4 and 5, and a
    // 19-wide site gets 12 columns.
    for (int a = 4; a <= w - 4; ++a)
      for (int b = 4; b <= h - 4; ++b) SetTile(site->x + a, site->y + b, Terrain::Floor);
  }
  ConnectRegions();
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) {
      const bool solid = Work(x, y) == kSolidWall;
      SetTile(x, y, solid ? Terrain::Wall : Terrain::Floor);
      // Open cells that are not corridors become kFloorWork, which IsMouth uses to tell room cells
      // from corridor cells.
      if (!solid && Work(x, y) != kCorridorWork) Work(x, y) = kFloorWork;
    }
  PutDoorsAtMouths();
  SetWorkEverywhere(0);
}
