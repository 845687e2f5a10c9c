#include "world/map.h"

#include <array>

#include "catalogue/terrain.h"
#include "world/records.h"

namespace {

constexpr std::uint8_t kBlocksMoveBit = 1, kBlocksSightBit = 2;

// A look answers to every type drawn that way: a swamp is also "Poison".
bool LookIs(char glyph, std::int32_t color, Terrain type) {
  const TKletType& row = KletOf(type);
  return row.Glyph == glyph && row.Color == color;
}

// The terrain row of a look. Most cells of a level share a few looks and every turn asks
// about thousands of them, so the last answer for each glyph is kept; the table never
// changes.
int RowOfLook(char glyph, std::int32_t color) {
  struct Answer {
    std::int32_t color;
    int row;  // -1 until asked
  };
  static std::array<Answer, 256> answers = [] {
    std::array<Answer, 256> all{};
    for (Answer& answer : all) answer.row = -1;
    return all;
  }();
  Answer& answer = answers[static_cast<std::uint8_t>(glyph)];
  if (answer.row < 0 || answer.color != color) answer = {color, FindKletByLook(glyph, color)};
  return answer.row;
}

std::uint32_t PropsOf(char glyph, std::int32_t color) { return KletTypes[RowOfLook(glyph, color)].Props; }

// What a look means to the rules beside blocking: three of its terrain row's properties.
constexpr std::uint8_t kRememberedTrait = 1, kStainableTrait = 2, kPushableTrait = 4;
constexpr std::uint8_t kKnownBit = 0x80, kTraitsKnownBit = 0x40;

std::uint8_t TraitsOf(std::uint32_t props) {
  return static_cast<std::uint8_t>(((props & Remembered) ? kRememberedTrait : 0) |
                                   ((props & Stainable) ? kStainableTrait : 0) |
                                   ((props & Pushable) ? kPushableTrait : 0));
}

// What a cell's look means, kept with the look it was worked out from. Most cells keep their
// look for a whole level; a cell whose look has changed in any way (a door opened, a wall
// blown away, another level loaded) is worked out again the first time it is asked about.
// A level generator asks what blocks of every cell it makes; the traits, asked mostly of
// the cells in view, are worked out the first time they are asked for. Twelve bytes a cell
// keep the memo of a whole level near at hand.
struct LookMemo {
  std::int32_t groundColor, objectColor;
  char ground, object;
  std::uint8_t blocks;  // what blocks, and kKnownBit and kTraitsKnownBit
  // The ground's traits in the low half, the object's (even when the cell has none) in the
  // high one.
  std::uint8_t traits;
  bool Ground(std::uint8_t trait) const { return (traits & trait) != 0; }
  bool Object(std::uint8_t trait) const { return ((traits >> 4) & trait) != 0; }
  bool Visible(std::uint8_t trait) const { return object != 0 ? Object(trait) : Ground(trait); }
};
static_assert(sizeof(LookMemo) == 12);
LookMemo Looks[kMapWidth][kMapHeight];

// The ground decides what blocks; an object counts only on ground of a known type.
LookMemo WorkOutLook(const TMapCell& cell) {
  LookMemo memo{cell.GroundColor, cell.ObjectColor, cell.Ground, cell.Object, kKnownBit, 0};
  const int groundRow = RowOfLook(cell.Ground, cell.GroundColor);
  if (groundRow == 0) return memo;
  const std::uint32_t props =
      KletTypes[groundRow].Props | (cell.Object != 0 ? PropsOf(cell.Object, cell.ObjectColor) : 0);
  memo.blocks |= static_cast<std::uint8_t>(((props & BlocksMove) ? kBlocksMoveBit : 0) |
                                           ((props & BlocksSight) ? kBlocksSightBit : 0));
  return memo;
}

// What the look of a cell on the map means.
LookMemo& LookAt(int x, int y) {
  const TMapCell& cell = LevelMap.At(x, y);
  LookMemo& memo = Looks[x - 1][y - 1];
  if (!(memo.blocks & kKnownBit) || memo.ground != cell.Ground || memo.object != cell.Object ||
      memo.groundColor != cell.GroundColor || memo.objectColor != cell.ObjectColor)
    memo = WorkOutLook(cell);
  return memo;
}

const LookMemo& TraitsAt(int x, int y) {
  LookMemo& memo = LookAt(x, y);
  if (!(memo.blocks & kTraitsKnownBit)) {
    memo.traits = static_cast<std::uint8_t>(TraitsOf(PropsOf(memo.ground, memo.groundColor)) |
                                            TraitsOf(PropsOf(memo.object, memo.objectColor)) << 4);
    memo.blocks |= kTraitsKnownBit;
  }
  return memo;
}

std::uint64_t Changes = 0;
std::uint64_t Replacements = 0;

}  // namespace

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

void NoteLookChange() { ++Changes; }
std::uint64_t LookChanges() { return Changes; }
void NoteLevelReplaced() {
  ++Replacements;
  NoteLookChange();
}
std::uint64_t LevelsReplaced() { return Replacements; }

void SetTile(int x, int y, Terrain type) {
  if (!OnMap(x, y)) return;
  NoteLookChange();
  LevelMap.At(x, y).Ground = KletOf(type).Glyph;
  LevelMap.At(x, y).GroundColor = KletOf(type).Color;
}

void SetObject(int x, int y, Terrain type) {
  if (!OnMap(x, y)) return;
  NoteLookChange();
  LevelMap.At(x, y).Object = KletOf(type).Glyph;
  LevelMap.At(x, y).ObjectColor = KletOf(type).Color;
}

void SetVisible(int x, int y, Terrain type) {
  if (OnMap(x, y) && LevelMap.At(x, y).Object != 0)
    SetObject(x, y, type);
  else
    SetTile(x, y, type);
}

bool BlocksMoveAt(int x, int y) { return OnMap(x, y) && (LookAt(x, y).blocks & kBlocksMoveBit); }
bool BlocksSightAt(int x, int y) { return OnMap(x, y) && (LookAt(x, y).blocks & kBlocksSightBit); }

bool IsStainable(int x, int y) { return OnMap(x, y) && TraitsAt(x, y).Visible(kStainableTrait); }

bool IsStained(int x, int y) { return OnMap(x, y) && (LevelMap.At(x, y).Flags & kFlagBlood) && IsStainable(x, y); }

void SetStain(int x, int y, bool on) {
  if (!OnMap(x, y)) return;
  if (on && IsStainable(x, y))
    LevelMap.At(x, y).Flags |= kFlagBlood;
  else if (IsStained(x, y))
    LevelMap.At(x, y).Flags &= ~kFlagBlood;
}

bool ObjectRemembered(int x, int y) { return OnMap(x, y) && TraitsAt(x, y).Object(kRememberedTrait); }

bool IsPushable(int x, int y) {
  return OnMap(x, y) && LevelMap.At(x, y).Object != 0 && TraitsAt(x, y).Object(kPushableTrait);
}

bool IsRemembered(int x, int y) {
  if (!OnMap(x, y)) return false;
  const LookMemo& look = TraitsAt(x, y);
  return (look.object != 0 && look.Object(kRememberedTrait)) || look.Ground(kRememberedTrait);
}

char RememberedGlyph(int x, int y) {
  if (!OnMap(x, y)) return FloorGlyph();
  const LookMemo& look = TraitsAt(x, y);
  if (look.object != 0 && look.Object(kRememberedTrait)) return look.object;
  if (look.Ground(kRememberedTrait)) return look.ground;
  return FloorGlyph();
}

char FloorGlyph() { return KletOf(Terrain::Floor).Glyph; }

bool IsOpenFloor(int x, int y) {
  static constexpr std::array<Terrain, 6> kOpenFloors = {Terrain::Floor,       Terrain::Floor_water,
                                                         Terrain::Floor_blood, Terrain::Floor_ground,
                                                         Terrain::Grass,       Terrain::Ground};
  for (Terrain type : kOpenFloors)
    if (GroundIs(x, y, type)) return true;
  return false;
}

bool GroundIsDoor(int x, int y) { return GroundIs(x, y, Terrain::Door); }

bool IsHeap(int x, int y) {
  return ObjectIs(x, y, Terrain::Litter) || ObjectIs(x, y, Terrain::Litter_land) || TileIs(x, y, Terrain::Land);
}

bool IsRoofed(int x, int y) { return OnMap(x, y) && (LevelMap.At(x, y).Flags & kFlagRoofed); }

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
  const int row =
      cell.Object != 0 ? FindKletByLook(cell.Object, cell.ObjectColor) : FindKletByLook(cell.Ground, cell.GroundColor);
  return KletTypes[row].Caption;
}
