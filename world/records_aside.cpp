/*
 * Copies both global records into heap blocks on construction and copies them back on PutBack,
 * which also counts as a level replacement.
 */
#include "world/records_aside.h"

#include <cstring>

#include "world/map.h"

RecordsAside::RecordsAside() : hero_(std::make_unique<THero>()), level_(std::make_unique<TLevel>()) {
  std::memcpy(hero_.get(), &Hero, sizeof(THero));
  std::memcpy(level_.get(), &LevelMap, sizeof(TLevel));
}

void RecordsAside::PutBack() const {
  std::memcpy(&Hero, hero_.get(), sizeof(THero));
  std::memcpy(&LevelMap, level_.get(), sizeof(TLevel));
  NoteLevelReplaced();
}
