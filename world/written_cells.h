// The cells of the level in which a rule has written one of its fields since it last set
// that field back everywhere. Setting it back in those cells alone leaves the level as a
// walk over the whole map would: a field is written in few cells a turn and set back in all
// of them every turn. A whole level put in place (loaded, made, cleared) may hold the field
// anywhere, so the first setting back after it walks the whole map.
#pragma once

#include <cstdint>
#include <vector>

#include "world/map.h"
#include "world/position.h"
#include "world/records.h"

class WrittenCells {
 public:
  void Note(int x, int y) {
    bool& listed = listed_[x - 1][y - 1];
    if (listed) return;
    listed = true;
    cells_.push_back({x, y});
  }
  // keep(cell) for every cell that may hold the field; the cells for which it answers false
  // are taken off the list.
  template <class Keep>
  void Sweep(Keep keep) {
    if (level_ != LevelsReplaced()) {
      for (const MapPos at : cells_) listed_[at.x - 1][at.y - 1] = false;
      cells_.clear();
      for (int x = 1; x <= kMapWidth; ++x)
        for (int y = 1; y <= kMapHeight; ++y)
          if (keep(LevelMap.At(x, y))) Note(x, y);
      level_ = LevelsReplaced();
      return;
    }
    std::erase_if(cells_, [&](MapPos at) {
      if (keep(LevelMap.At(at.x, at.y))) return false;
      listed_[at.x - 1][at.y - 1] = false;
      return true;
    });
  }
  // reset(cell) for every cell that may hold the field; afterwards none is listed.
  template <class Reset>
  void ResetAll(Reset reset) {
    Sweep([&](TMapCell& cell) {
      reset(cell);
      return false;
    });
  }
  // visit(x, y) for the cells that may hold the field, column by column as the record keeps
  // them; false, visiting none, when a level put in place since means that any cell may.
  template <class Visit>
  bool VisitInOrder(Visit visit) const {
    if (level_ != LevelsReplaced()) return false;
    for (int x = 1; x <= kMapWidth; ++x)
      for (int y = 1; y <= kMapHeight; ++y)
        if (listed_[x - 1][y - 1]) visit(x, y);
    return true;
  }

 private:
  bool listed_[kMapWidth][kMapHeight] = {};
  std::vector<MapPos> cells_;
  std::uint64_t level_ = ~std::uint64_t{0};
};
