// An explosion: the direct hit, then rings drawn outwards with their pauses, each ring
// hurting what stands on it, blowing corpses apart and knocking down what can fall.
#include <cstdlib>

#include "console/console.h"
#include "creatures/damage.h"
#include "ui/screen.h"
#include "world/map.h"
#include "world/chronicle.h"
#include "world/records.h"

namespace {

struct BlastWave {
  int rx, ry;  // the reference cell
  int power;
};

bool IndestructibleLayer(char glyph, std::int32_t color) {
  return (KletTypes[FindKletByLook(glyph, color)].Props & Indestructible) != 0;
}

bool ObjectBlocksMove(const TMapCell& cell) {
  return cell.Object != 0 && (KletTypes[FindKletByLook(cell.Object, cell.ObjectColor)].Props & BlocksMove);
}

// A ring's share of the blast. The centre is a ring of one cell, whose creature (or the
// hero) the direct hit has already struck with the whole power: it takes nothing more.
int Share(int power, int length) { return length / 2 == 0 ? 0 : power / (length / 2); }

void BlastCell(const BlastWave& wave, int x, int y, int length, std::int32_t color) {
  if (!OnMap(x, y)) return;
  DrawCell(x, y, color);
  PutCell(x, y, color, '*');
  TMapCell& cell = LevelMap.At(x, y);
  NoteLookChange();
  const int share = Share(wave.power, length);
  if (CreatureAt(x, y) || ObjectIs(x, y, Terrain::Corpse) || ObjectIs(x, y, Terrain::Corpse_examined)) {
    if (CreatureAt(x, y)) DamageMonster(x, y, share);
    if (!CreatureAt(x, y)) {
      cell.Object = 0;
      cell.ObjectColor = kWhite;
      BloodSplash(x, y);
    }
  }
  if (ObjectBlocksMove(cell) && !IndestructibleLayer(cell.Object, cell.ObjectColor)) {
    cell.Object = 0;
    cell.ObjectColor = kWhite;
  } else if (BlocksMoveAt(x, y) && !IndestructibleLayer(cell.Ground, cell.GroundColor)) {
    cell.Ground = FloorGlyph();
    cell.GroundColor = kWhite;
  } else if (x == wave.rx && y == wave.ry) {
    Hero.Health -= share;
    NoteHarm(Harm::Blast);
  }
}

// The four sides of a square ring, each on its own: corners take the blast twice.
void BlastRing(const BlastWave& wave, int cx, int cy, int r, std::int32_t color) {
  const int length = 2 * r + 1;
  for (int side = 0; side < 4; ++side) {
    const bool row = side < 2;
    const int fixed = (side % 2 == 0 ? -r : r) + (row ? cy : cx);
    if (row ? (fixed < 1 || fixed > kMapHeight) : (fixed < 1 || fixed > kMapWidth)) continue;
    for (int i = -r; i <= r; ++i) {
      if (row) BlastCell(wave, cx + i, fixed, length, color);
      else BlastCell(wave, fixed, cy + i, length, color);
    }
  }
}

}  // namespace

void Blast(int cx, int cy, int radius, int rx, int ry, int power) {
  if (std::abs(cx - rx) <= 1 && std::abs(cy - ry) <= 1) {
    Hero.Health -= power;
    NoteHarm(Harm::Blast);
  } else if (CreatureAt(rx, ry)) DamageMonster(rx, ry, power);
  const BlastWave wave{rx, ry, power};
  for (int k = 1; k <= radius - 1; ++k) {
    if (k > 1) BlastRing(wave, cx, cy, k - 2, kLightRed);
    BlastRing(wave, cx, cy, k - 1, kYellow);
    BlastRing(wave, cx, cy, k, kLightRed);
    Delay(150);
  }
}
