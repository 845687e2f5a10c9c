#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "catalogue/items.h"
#include "catalogue/monsters.h"
#include "levelgen/encounter_parts.h"
#include "levelgen/furnishing.h"
#include "levelgen/laboratory.h"
#include "levelgen/monster_placing.h"
#include "world/map.h"
#include "world/random.h"

namespace {

constexpr int kRoadsideCoins = 601;
constexpr int kHouseCoins = 603;
// How far from the road finds may lie, and around a body the finds that follow it.
constexpr int kRoadsideReach = 10;
constexpr int kBodyReach = 5;
constexpr int kPlaceDraws = 1001;
// Finds lie off the exit ring and the edge beyond it.
constexpr int kFindLeft = 3, kFindRight = kMapWidth - 2, kFindTop = 3, kFindBottom = kMapHeight - 2;

struct Find {
  int item = 0, count = 0;
  Terrain object = Terrain::Nothing;
};

enum class FindKind : std::uint8_t {
  Junk, Debris, Medicine, Food, Melee, Ranged, RoadsideCoins, HouseCoins, Body, Skeleton, Previous,
};

// What each draw of Random(15) leaves by the road.
constexpr FindKind kRoadsideFinds[15] = {
    // Draw   Find
    /*  0 */ FindKind::Junk,
    /*  1 */ FindKind::Junk,
    /*  2 */ FindKind::Previous,
    /*  3 */ FindKind::Junk,
    /*  4 */ FindKind::Debris,
    /*  5 */ FindKind::Debris,
    /*  6 */ FindKind::Medicine,
    /*  7 */ FindKind::Melee,
    /*  8 */ FindKind::Junk,
    /*  9 */ FindKind::Ranged,
    /* 10 */ FindKind::RoadsideCoins,
    /* 11 */ FindKind::Body,
    /* 12 */ FindKind::Skeleton,
    /* 13 */ FindKind::Debris,
    /* 14 */ FindKind::Debris,
};

// What each draw of Random(15) leaves in and around a ruined house.
constexpr FindKind kHouseLoot[15] = {
    // Draw   Loot
    /*  0 */ FindKind::Junk,
    /*  1 */ FindKind::Junk,
    /*  2 */ FindKind::HouseCoins,
    /*  3 */ FindKind::Junk,
    /*  4 */ FindKind::Debris,
    /*  5 */ FindKind::Debris,
    /*  6 */ FindKind::Debris,
    /*  7 */ FindKind::Debris,
    /*  8 */ FindKind::Food,
    /*  9 */ FindKind::Food,
    /* 10 */ FindKind::Food,
    /* 11 */ FindKind::Medicine,
    /* 12 */ FindKind::Ranged,
    /* 13 */ FindKind::Melee,
    /* 14 */ FindKind::Medicine,
};

Find Piece(int item) { return {item, 1}; }
Terrain Either(Terrain fresh, Terrain examined) { return Random(2) == 1 ? fresh : examined; }

// A gun lies with what was left in its clip; a weapon without a clip is one piece.
Find RangedWeapon() {
  const int item = kFirstRangedWeapon + Random(4);
  const int clip = FindItem(item).ClipSize;
  const int rounds = Random(clip + 1);
  return {item, clip > 0 ? rounds : 1};
}

// previous is the item of the find before, for a second piece of the same (0: none yet).
Find MakeFind(FindKind kind, int previous) {
  switch (kind) {
    case FindKind::Junk: return Piece(kFirstJunk + Random(14));
    case FindKind::Debris: return Piece(kFirstBones + Random(6));
    case FindKind::Medicine: return Piece(kFirstMedicine + Random(7));
    case FindKind::Food: return Piece(kFirstFood + Random(10));
    case FindKind::Melee: return Piece(1 + Random(15));
    case FindKind::Ranged: return RangedWeapon();
    case FindKind::RoadsideCoins: return {kRoadsideCoins, Random(10) + 1};
    case FindKind::HouseCoins: return {kHouseCoins, Random(Hero.Level * 10 + 101)};
    case FindKind::Body: return {0, 0, Either(Terrain::Corpse, Terrain::Corpse_examined)};
    case FindKind::Skeleton: return {0, 0, Either(Terrain::Skeleton, Terrain::Skeleton_examined)};
    case FindKind::Previous: return previous != 0 ? Piece(previous) : Find{};
  }
  return {};
}

Find RoadsideFind(int previous) { return MakeFind(kRoadsideFinds[Random(15)], previous); }
Find HouseLoot() { return MakeFind(kHouseLoot[Random(15)], 0); }

bool Empty(const Find& find) { return find.item == 0 && find.object == Terrain::Nothing; }

MapPos ClampToFindArea(MapPos at) {
  return {std::clamp(at.x, kFindLeft, kFindRight), std::clamp(at.y, kFindTop, kFindBottom)};
}

bool TakesFind(MapPos at) { return !BlocksMoveAt(at.x, at.y) && LevelMap.At(at.x, at.y).Item == 0; }

// The area finds are sought in: a..c by b..e, widened by reach on every side.
struct FindArea {
  int a, c, b, e, reach;
};

// The cell is brought inside the find area before it is judged, so that nothing lands in a
// wall or on another find by the clamping.
std::optional<MapPos> PlaceIn(const FindArea& area) {
  const int m = area.reach;
  for (int i = 0; i < kPlaceDraws; ++i) {
    const int x = area.a + Random(area.c + 2 * m - area.a) - m;
    const int y = area.b + Random(area.e + 2 * m - area.b) - m;
    const MapPos at = ClampToFindArea({x, y});
    if (TakesFind(at)) return at;
  }
  return std::nullopt;
}

void Put(MapPos at, const Find& find) {
  TMapCell& cell = LevelMap.At(at.x, at.y);
  if (find.object != Terrain::Nothing) {
    SetObject(at.x, at.y, find.object);
    return;
  }
  cell.Item = find.item;
  cell.ItemCount = find.count;
}

FindArea AroundBody(MapPos body) {
  const MapPos low = ClampToFindArea({body.x - kBodyReach, body.y - kBodyReach});
  const MapPos high = ClampToFindArea({body.x + kBodyReach, body.y + kBodyReach});
  return {low.x, high.x, low.y, high.y, 0};
}

// A heap of no coins is no find; an empty gun still is.
void PutLoot(MapPos at, const Find& loot) {
  if (loot.count > 0 || FindItem(loot.item).ClipSize > 0) Put(at, loot);
}

struct House {
  int x0, y0, w, h;
};

bool SiteIsClear(const House& house) {
  if (house.x0 < 4 || house.x0 > 96 || house.y0 < 4 || house.y0 > 46) return false;
  for (int x = house.x0; x <= house.x0 + house.w; ++x)
    for (int y = house.y0; y <= house.y0 + house.h; ++y)
      if (BlocksMoveAt(x, y) || TileIs(x, y, Terrain::Road)) return false;
  return true;
}

void OuterWall(const House& house) {
  OutlineRect(house.x0 - 1, house.y0 - 1, house.x0 + house.w, house.y0 + house.h, Terrain::Wall);
}

// A stretch of straight wall with no door beside it may be broken through.
bool IsOpeningSite(int x, int y) {
  if (!TileIs(x, y, Terrain::Wall) || CountAround(x, y, Terrain::Door) > 0) return false;
  if (CountAround(x, y, Terrain::Wall) != 2) return false;
  const bool across = TileIs(x - 1, y, Terrain::Wall) && TileIs(x + 1, y, Terrain::Wall);
  const bool along = TileIs(x, y - 1, Terrain::Wall) && TileIs(x, y + 1, Terrain::Wall);
  return across || along;
}

std::vector<MapPos> OpeningSites(const House& house) {
  std::vector<MapPos> sites;
  const int left = house.x0 - 1, right = house.x0 + house.w, top = house.y0 - 1, bottom = house.y0 + house.h;
  for (int x = left; x <= right; ++x)
    for (int y = top; y <= bottom; ++y) {
      const bool onWall = x == left || x == right || y == top || y == bottom;
      if (onWall && IsOpeningSite(x, y)) sites.push_back({x, y});
    }
  return sites;
}

MapPos TakeRandom(std::vector<MapPos>& cells) {
  const auto pick = cells.begin() + Random(static_cast<int>(cells.size()));
  const MapPos at = *pick;
  cells.erase(pick);
  return at;
}

void Openings(const House& house) {
  std::vector<MapPos> sites = OpeningSites(house);
  if (sites.empty()) return;
  const MapPos door = TakeRandom(sites);
  SetTile(door.x, door.y, Terrain::Door);
  sites = OpeningSites(house);
  for (int i = Random(4); i > 0 && !sites.empty(); --i) {
    const MapPos window = TakeRandom(sites);
    SetTile(window.x, window.y, Terrain::Window);
  }
}

std::vector<MapPos> RoofAndFloor(const House& house) {
  std::vector<MapPos> floor;
  for (int x = house.x0 - 1; x <= house.x0 + house.w; ++x)
    for (int y = house.y0 - 1; y <= house.y0 + house.h; ++y) {
      LevelMap.At(x, y).Flags |= kFlagStructure;
      if (BlocksMoveAt(x, y) || TileIs(x, y, Terrain::Door)) continue;
      SetTile(x, y, Terrain::Floor);
      floor.push_back({x, y});
    }
  return floor;
}

void LootInside(std::vector<MapPos>& floor, int n) {
  if (Random(2) == 1 && !floor.empty()) {
    const MapPos body = TakeRandom(floor);
    SetObject(body.x, body.y, Either(Terrain::Corpse, Terrain::Corpse_examined));
  }
  for (int i = 0; i < n && !floor.empty(); ++i) {
    const MapPos at = floor[static_cast<std::size_t>(Random(static_cast<int>(floor.size())))];
    PutLoot(at, HouseLoot());
  }
}

int Stride(int size) { return Random(2) == 1 ? Random(size) + size : -Random(size); }

// What the people of the house dropped as they ran.
void LootOutside(const House& house, int n) {
  MapPos at{house.x0, house.y0};
  for (int i = 0; i < n; ++i) {
    at.x += Stride(house.w);
    at.y += Stride(house.h);
    if (OnMap(at.x, at.y) && TakesFind(at)) PutLoot(at, HouseLoot());
  }
}

void RuinedHouse() {
  House house{};
  house.w = Random(10) + 10;
  house.h = Random(10) + 10;
  house.x0 = Random(87 - (house.w - 10)) + 3;
  house.y0 = Random(37 - (house.h - 10)) + 3;
  if (!SiteIsClear(house)) return;
  DivideRooms(house.x0, house.x0 + house.w, house.y0, house.y0 + house.h, 10, 3, 3);
  OuterWall(house);
  Openings(house);
  std::vector<MapPos> floor = RoofAndFloor(house);
  const int n = Random(static_cast<int>(floor.size())) / 10;
  LootInside(floor, n);
  LootOutside(house, n);
}

}  // namespace

void RoadsideFinds(int a, int c, int b, int e) {
  FindArea area{a, c, b, e, kRoadsideReach};
  int previous = 0;
  for (int i = Random(7); i > 0; --i) {
    const Find find = RoadsideFind(previous);
    if (Empty(find)) continue;
    const std::optional<MapPos> at = PlaceIn(area);
    if (!at) continue;
    Put(*at, find);
    if (find.item != 0) previous = find.item;
    if (find.object == Terrain::Corpse || find.object == Terrain::Corpse_examined) area = AroundBody(*at);
  }
}

void MaybeRuinedHouse() {
  const int divisor = std::max(1, 10 - Hero.Luck);
  if ((Random(10) + 1) % divisor == 0) RuinedHouse();
}

// On the surface this comes to Random(Random(10) + 1) creatures; deeper it grows as in caves.
void AmbushMonsters() {
  const int depth = Hero.Depth;
  const int minCount = depth + Random(depth);
  const int maxCount = 2 * depth + Random(depth) + Random(10);
  const MonsterBand band = AmbushBand(Hero.Level);
  for (int i = minCount + Random(maxCount - minCount + 1); i > 0; --i) {
    const int number = band.lo + Random(band.hi - band.lo + 1);
    // A turret is built into a wall somewhere, not sent out onto the road.
    if (GetMonster(number).Intellect == AITurret) continue;
    const auto at = RandomOpenCellWhere([](int x, int y) { return !CreatureAt(x, y) && !IsStaircase(x, y); });
    if (!at) return;
    PlaceArmedMonster(number, at->x, at->y);
  }
}
