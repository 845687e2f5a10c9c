#include "world/map.h"

#include <array>

#include "catalogue/terrain.h"
#include "world/records.h"

namespace {

// A look answers to every type drawn that way: a swamp is also "Poison".
bool LookIs(char glyph, std::int32_t color, Terrain type) {
  const TKletType& row = KletOf(type);
  return row.Glyph == glyph && row.Color == color;
}

// The terrain row of a look. Most cells of a level share a few looks and every turn asks
// about thousands of them, so the last answer is kept; the table never changes.
int RowOfLook(char glyph, std::int32_t color) {
  static char lastGlyph = 0;
  static std::int32_t lastColor = 0;
  static int lastRow = FindKletByLook(0, 0);
  if (glyph != lastGlyph || color != lastColor) {
    lastRow = FindKletByLook(glyph, color);
    lastGlyph = glyph;
    lastColor = color;
  }
  return lastRow;
}

std::uint32_t PropsOf(char glyph, std::int32_t color) { return KletTypes[RowOfLook(glyph, color)].Props; }

std::uint32_t GroundProps(const TMapCell& cell) { return PropsOf(cell.Ground, cell.GroundColor); }
std::uint32_t ObjectProps(const TMapCell& cell) { return PropsOf(cell.Object, cell.ObjectColor); }
std::uint32_t VisibleProps(const TMapCell& cell) { return cell.Object != 0 ? ObjectProps(cell) : GroundProps(cell); }

// The ground decides first; an object counts only on ground of a known type.
bool LayersBlock(int x, int y, std::uint32_t property) {
  if (!OnMap(x, y)) return false;
  const TMapCell& cell = LevelMap.At(x, y);
  const int groundRow = RowOfLook(cell.Ground, cell.GroundColor);
  if (groundRow == 0) return false;
  if (KletTypes[groundRow].Props & property) return true;
  return cell.Object != 0 && (ObjectProps(cell) & property);
}

}  // namespace

bool OnMap(int x, int y) { return x >= 1 && x <= kMapWidth && y >= 1 && y <= kMapHeight; }

bool TileIs(int x, int y, Terrain type) {
  if (!OnMap(x, y)) return false;
  const TMapCell& cell = LevelMap.At(x, y);
  return cell.Object != 0 ? LookIs(cell.Object, cell.ObjectColor, type) : LookIs(cell.Ground, cell.GroundColor, type);
}

bool GroundIs(int x, int y, Terrain type) {
  return OnMap(x, y) && LookIs(LevelMap.At(x, y).Ground, LevelMap.At(x, y).GroundColor, type);
}

bool ObjectIs(int x, int y, Terrain type) {
  return OnMap(x, y) && LookIs(LevelMap.At(x, y).Object, LevelMap.At(x, y).ObjectColor, type);
}

void SetTile(int x, int y, Terrain type) {
  if (!OnMap(x, y)) return;
  LevelMap.At(x, y).Ground = KletOf(type).Glyph;
  LevelMap.At(x, y).GroundColor = KletOf(type).Color;
}

void SetObject(int x, int y, Terrain type) {
  if (!OnMap(x, y)) return;
  LevelMap.At(x, y).Object = KletOf(type).Glyph;
  LevelMap.At(x, y).ObjectColor = KletOf(type).Color;
}

void SetVisible(int x, int y, Terrain type) {
  if (OnMap(x, y) && LevelMap.At(x, y).Object != 0) SetObject(x, y, type);
  else SetTile(x, y, type);
}

bool BlocksMoveAt(int x, int y) { return LayersBlock(x, y, BlocksMove); }
bool BlocksSightAt(int x, int y) { return LayersBlock(x, y, BlocksSight); }

bool IsStainable(int x, int y) { return OnMap(x, y) && (VisibleProps(LevelMap.At(x, y)) & Stainable); }

bool IsStained(int x, int y) { return OnMap(x, y) && (LevelMap.At(x, y).Flags & kFlagBlood) && IsStainable(x, y); }

void SetStain(int x, int y, bool on) {
  if (!OnMap(x, y)) return;
  if (on && IsStainable(x, y)) LevelMap.At(x, y).Flags |= kFlagBlood;
  else if (IsStained(x, y)) LevelMap.At(x, y).Flags &= ~kFlagBlood;
}

bool ObjectRemembered(int x, int y) { return OnMap(x, y) && (ObjectProps(LevelMap.At(x, y)) & Remembered); }

bool IsPushable(int x, int y) {
  return OnMap(x, y) && LevelMap.At(x, y).Object != 0 && (ObjectProps(LevelMap.At(x, y)) & Pushable);
}

bool IsRemembered(int x, int y) {
  if (!OnMap(x, y)) return false;
  const TMapCell& cell = LevelMap.At(x, y);
  return (cell.Object != 0 && (ObjectProps(cell) & Remembered)) || (GroundProps(cell) & Remembered);
}

char RememberedGlyph(int x, int y) {
  if (!OnMap(x, y)) return FloorGlyph();
  const TMapCell& cell = LevelMap.At(x, y);
  if (cell.Object != 0 && (ObjectProps(cell) & Remembered)) return cell.Object;
  if (GroundProps(cell) & Remembered) return cell.Ground;
  return FloorGlyph();
}

char FloorGlyph() {
  return KletOf(Terrain::Floor).Glyph;
}

bool IsOpenFloor(int x, int y) {
  static constexpr std::array<Terrain, 6> kOpenFloors = {Terrain::Floor,        Terrain::Floor_water,
                                                         Terrain::Floor_blood,  Terrain::Floor_ground,
                                                         Terrain::Grass,        Terrain::Ground};
  for (Terrain type : kOpenFloors)
    if (GroundIs(x, y, type)) return true;
  return false;
}

bool GroundIsDoor(int x, int y) { return GroundIs(x, y, Terrain::Door); }

bool IsHeap(int x, int y) { return ObjectIs(x, y, Terrain::Litter) || ObjectIs(x, y, Terrain::Litter_land) || TileIs(x, y, Terrain::Land); }

bool IsRoofed(int x, int y) { return OnMap(x, y) && (LevelMap.At(x, y).Flags & kFlagRoofed); }

bool CreatureAt(int x, int y) {
  return OnMap(x, y) && LevelMap.At(x, y).Monster.Number >= 1 && LevelMap.At(x, y).Monster.Health >= 1;
}

int CountAround(int x, int y, Terrain type) {
  int count = 0;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if ((dx != 0 || dy != 0) && TileIs(x + dx, y + dy, type)) ++count;
  return count;
}

std::string_view DescribeCell(int x, int y) {
  if (!OnMap(x, y)) return {};
  const TMapCell& cell = LevelMap.At(x, y);
  const int row = cell.Object != 0 ? FindKletByLook(cell.Object, cell.ObjectColor)
                                   : FindKletByLook(cell.Ground, cell.GroundColor);
  return KletTypes[row].Caption;
}
