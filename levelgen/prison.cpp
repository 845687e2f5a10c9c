// The prison and the vault: rooms and corridors grown outwards from the centre, each new
// segment branching from the walls of the one before.
#include <algorithm>

#include "levelgen/builder_steps.h"
#include "levelgen/builders.h"
#include "levelgen/clusters.h"
#include "levelgen/furnishing.h"
#include "levelgen/item_draws.h"
#include "levelgen/layout.h"
#include "levelgen/segments.h"

namespace {

enum SegmentKind { kVertical = 0, kHorizontal = 1, kRoom = 2 };

// Starts from the centre; the first segment lands on a map of solid wall, so it is always
// accepted and this bound is never met.
constexpr int kStartAttempts = 100;

// Grows the level recursively. The vault flag changes corridor lengths, door rules and which
// dressings are placed.
struct Grower {
  bool vault;

  struct Shape {
    SegmentKind kind;
    int w, h;
    bool plainConnection;
  };

  // Prison corridors are 1..6 long. Vault corridors are 2..11 off a room and 4..13 otherwise.
  int CorridorLength(int parent) const {
    if (!vault) return Random(6) + 1;
    return parent == kRoom ? Random(10) + 2 : Random(10) + 4;
  }

  // r is 0..10. Off a corridor, one value of r continues in its direction, three turn across it
  // with a plain opening, and the other seven give a room 2..11 by 3..12. Off a room, r 0..4 gives
  // a vertical corridor, 6..10 a horizontal one, and only r 5 another room. A vertical corridor
  // has w 0, so it is one column wide.
  Shape DrawShape(int parent) const {
    const int r = Random(11);
    const auto vertical = [&](bool plain) { return Shape{kVertical, 0, CorridorLength(parent), plain}; };
    const auto horizontal = [&](bool plain) { return Shape{kHorizontal, CorridorLength(parent), 0, plain}; };
    if (parent == kVertical) {
      if (r == 1) return vertical(false);
      if (r == 2 || r == 9 || r == 10) return horizontal(true);
    } else if (parent == kHorizontal) {
      if (r == 1 || r == 9 || r == 10) return vertical(true);
      if (r == 2) return horizontal(false);
    } else {
      if (r <= 4) return vertical(false);
      if (r >= 6) return horizontal(false);
      return {kRoom, Random(10) + 2, Random(10) + 2, false};
    }
    return {kRoom, Random(10) + 2, Random(10) + 3, false};
  }

  // Rejects a segment outside 2..width-1 by 2..height-1, or with floor in it or within one cell of
  // it. Segments thus stay at least one wall apart, and the connection cell one step beyond the
  // parent lies in the child's margin.
  static bool Fits(const Segment& s) {
    if (s.x < 2 || s.y < 2 || s.x + s.w > kMapWidth - 1 || s.y + s.h > kMapHeight - 1) return false;
    const int left = s.x > 2 ? s.x - 1 : s.x, right = s.x + s.w < kMapWidth ? s.x + s.w + 1 : s.x + s.w;
    const int top = s.y > 2 ? s.y - 1 : s.y, bottom = s.y + s.h < kMapHeight ? s.y + s.h + 1 : s.y + s.h;
    for (int x = left; x <= right; ++x)
      for (int y = top; y <= bottom; ++y)
        if (TileIs(x, y, Terrain::Floor)) return false;
    return true;
  }

  static bool BareFloorGlyph(int x, int y) { return LevelMap.At(x, y).Ground == FloorGlyph(); }
  static bool Empty(int x, int y) {
    const TMapCell& c = LevelMap.At(x, y);
    return c.Object == 0 && !CreatureAt(x, y) && c.Item == 0;
  }

  void PutDebris(const Segment& s) const {
    // Deep down the odds of more debris run out: from depth 12 on one draw is made.
    const int k = std::max(1, 5 - Hero.Depth / 3);
    // Makes b - a + 1 draws when that is positive. At depth 0 k is 5, so a 3 and b 1 give none,
    // while a 0 and b 4 give five.
    const int a = Random(k), b = Random(k);
    for (int i = b - a + 1; i > 0; --i) {
      const MapPos p = PointIn(s);
      if (!BareFloorGlyph(p.x, p.y) || !Empty(p.x, p.y)) continue;
      LevelMap.At(p.x, p.y).Item = Random(2) == 1 ? DebrisDraw(true) : JunkDraw();
      LevelMap.At(p.x, p.y).ItemCount = 1;
    }
  }

  // Water comes to rooms when Random(20)+1 is a multiple of 4 in a prison (5 in 20) or of 6 in a
  // vault (3 in 20). Blood comes 1 in 30, in rooms only, in a vault, and 4 in 30 in any prison
  // segment. A corpse then follows 4 in 10 or 5 in 10 respectively.
  void PutStains(const Segment& s, SegmentKind kind) const {
    if (kind == kRoom && (Random(20) + 1) % (vault ? 6 : 4) == 0) {
      const MapPos p = PointIn(s);
      Puddle(p.x, p.y, 8, 2, Terrain::Floor_water);
    }
    if (vault ? kind == kRoom && (Random(30) + 1) % 25 == 0 : (Random(30) + 1) % 7 == 0) {
      const MapPos p = PointIn(s);
      if (IsStaircase(p.x, p.y) || (!vault && LevelMap.At(p.x, p.y).Item != 0)) return;
      Puddle(p.x, p.y, 9, 3, Terrain::Floor_blood);
      if (vault ? Random(10) % 3 == 0 : Random(10) % 2 == 0) PutCorpse(p);
    }
  }

  void PutSupplies(const Segment& s) const {
    // Supplies come 3 in 10 in a vault and 2 in 10 in a prison. A vault puts them on any point, a
    // prison only on bare floor with no object or item.
    if (vault ? Random(10) % 4 != 0 : (Random(10) + 1) % 4 != 0) return;
    for (int i = Random(Hero.Depth / 10) + 1; i > 0; --i) {
      const int item = SupplyWithoutJunk(Random(10));
      const MapPos p = PointIn(s);
      if (!vault && (!BareFloorGlyph(p.x, p.y) || LevelMap.At(p.x, p.y).Object != 0 || LevelMap.At(p.x, p.y).Item != 0))
        continue;
      // A zero draw becomes a stack of arrows.
      LevelMap.At(p.x, p.y).Item = item != 0 ? item : kArrows;
      LevelMap.At(p.x, p.y).ItemCount = item != 0 ? 1 : ArrowStack();
    }
  }

  // Picks where along a side a child branches. A corridor branches only at its first or last cell,
  // anything else at any cell along the side.
  static int Across(int from, int length, bool corridorEnd) {
    if (corridorEnd) return Random(10) % 2 == 1 ? from + length : from;
    return from + Random(length) + (length > 1 ? Random(2) : 0);
  }

  void Branch(const Segment& s, SegmentKind kind) {
    int side = 0;
    // Sides are 1 left, 2 top, 3 right and 4 bottom. A vertical corridor branches only from its
    // top and bottom ends, a horizontal one only from its left and right ends.
    if (kind == kVertical) side = Random(2) == 0 ? 2 : 4;
    else if (kind == kHorizontal) side = Random(2) == 0 ? 1 : 3;
    else side = Random(4) + 1;
    const int cy = Across(s.y, s.h, kind == kVertical);
    const int cx = Across(s.x, s.w, kind == kHorizontal);
    MapPos connection{}, child{}, direction{};
    switch (side) {
      case 1: connection = {s.x - 1, cy}, child = {s.x - 2, cy}, direction = {-1, 0}; break;
      case 3: connection = {s.x + s.w + 1, cy}, child = {s.x + s.w + 2, cy}, direction = {1, 0}; break;
      case 2: connection = {cx, s.y - 1}, child = {cx, s.y - 2}, direction = {0, -1}; break;
      default: connection = {cx, s.y + s.h + 1}, child = {cx, s.y + s.h + 2}, direction = {0, 1}; break;
    }
    // The connection must still be wall, so an opening made earlier is not reused.
    if (TileIs(connection.x, connection.y, Terrain::Wall)) Grow(child, connection, direction, kind);
  }

  // Each accepted segment turns wall into floor for good, so the growth ends.
  void Grow(MapPos at, std::optional<MapPos> connection, MapPos direction, int parent) {
    bool door = Random(10) % 2 == 1;
    const Shape shape = DrawShape(parent);
    if (shape.plainConnection) door = false;
    if (vault && parent == kRoom) door = true;
    Segment s{at.x, at.y, shape.w, shape.h};
    // A room, or any segment in a vault, is shifted across the branch direction by up to its size,
    // so the connection still touches it: at.x 40 with w 6 gives x in 35..40.
    const bool shiftsLikeRoom = shape.kind == kRoom || vault;
    if (direction.x == -1) s.x -= s.w;
    else if (direction.x == 0 && shiftsLikeRoom) s.x -= Random(s.w);
    if (direction.y == -1) s.y -= s.h;
    else if (direction.y == 0 && shiftsLikeRoom) s.y -= Random(s.h);
    if (!Fits(s)) return;
    if (connection) SetTile(connection->x, connection->y, door ? Terrain::Door : Terrain::Floor);
    for (int x = s.x; x <= s.x + s.w; ++x)
      for (int y = s.y; y <= s.y + s.h; ++y) SetTile(x, y, Terrain::Floor);
    SegmentList.push_back(s);
    if (!vault) PutDebris(s);
    PutStains(s, shape.kind);
    PutSupplies(s);
    for (int i = Random(10) + 8; i > 0; --i) Branch(s, shape.kind);
  }
};

bool HasInnerFloor() {
  for (int x = 2; x <= kMapWidth - 1; ++x)
    for (int y = 2; y <= kMapHeight - 1; ++y)
      if (TileIs(x, y, Terrain::Floor)) return true;
  return false;
}

// The first segment starts near the map centre. x = 50 - w0/2 + Random(5) - Random(10), which
// gives 36..54, and y likewise gives 11..29. Direction {1, 1} applies no shift, and no connection
// cell is opened.
void GrowFromCentre(bool vault) {
  Grower grower{vault};
  for (int i = 0; i < kStartAttempts && !HasInnerFloor(); ++i) {
    const int w0 = Random(10) + 1, h0 = Random(10) + 1;
    const int x = Random(5) + 50 - w0 / 2 - Random(10), y = Random(5) + 25 - h0 / 2 - Random(10);
    grower.Grow({x, y}, std::nullopt, {1, 1}, kVertical);
  }
}

void BuildPrisonOrVault(std::string_view name, bool vault) {
  BlankLevelMap(Terrain::Wall);
  SegmentList.clear();
  SetGeneratedHeader(name);
  GrowFromCentre(vault);
  // The gem count grows with the hero's level and luck. A prison also scatters gems over the whole
  // map, and both kinds put them in the segments.
  const int gems = Hero.Level / 3 + Hero.Luck / 10;
  if (!vault) ScatterItems(kFirstGem, GemTop(), 0, gems, 1);
  PlaceUpStairsInSegments();
  PlaceDownStairsInSegments();
  const MonsterCounts counts = CaveMonsters();
  PopulateMonstersInSegments(counts.lo, counts.hi, counts.minCount, counts.maxCount);
  ScatterArms(true);
  ScatterItemsInSegments(kFirstGem, GemTop(), 0, gems, 1);
  PlaceRareFind(true);
  PlaceTraps(Random(Hero.Depth * 2));
}

}  // namespace

void BuildPrison(std::string_view name) { BuildPrisonOrVault(name, false); }
void BuildVault(std::string_view name) { BuildPrisonOrVault(name, true); }
