/*
 * Holds the hero, the current level and the save-keeping flag, and wipes them for a new game.
 */
#include <cstring>

#include "world/chronicle.h"
#include "world/map.h"
#include "world/records.h"

THero Hero;
TLevel LevelMap;
bool KeepSaves = false;

void ClearGameRecords() {
  std::memset(&Hero, 0, sizeof Hero);
  std::memset(&LevelMap, 0, sizeof LevelMap);
  HeroChronicle = TChronicle{};
  NoteLevelReplaced();
}
