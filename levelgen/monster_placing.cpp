/*
 * Draws a monster's weapon and ammunition from its number, then places it armed at (x, y).
 */
#include "levelgen/monster_placing.h"

#include "world/live_monsters.h"

void PlaceArmedMonster(std::int32_t number, int x, int y) {
  const MonsterArms arms = EquipMonster(number);
  PlaceMonster(number, x, y, arms.ammunition, arms.weapon);
}
