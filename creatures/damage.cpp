/*
 * Lowers the health of the monster block on an on-map cell.
 */
#include "creatures/damage.h"

#include "world/map.h"
#include "world/records.h"

void DamageMonster(int x, int y, int damage) {
  if (!OnMap(x, y)) return;
  LevelMap.At(x, y).Monster.Health -= damage;
}
