// The cells of the level in which a rule has written one of its fields since it last set
// that field back everywhere. Setting it back in those cells alone leaves the level as a
// walk over the whole map would: a field is written in few cells a turn and set back in all
// of them every turn. A whole level put in place (loaded, made, cleared) may hold the field
// anywhere, so the first setting back after it walks the whole map.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "world/map.h"
#include "world/position.h"
#include "world/records.h"

class WrittenCells {
 public:
  void Note(int x, int y) {
    std::uint64_t& column = listed_[x - 1];
    const std::uint64_t bit = std::uint64_t{1} << (y - 1);
    if (column & bit) return;
    column |= bit;
    cells_.push_back({x, y});
  }
  // keep(cell) for every cell that may hold the field; the cells for which it answers false
  // are taken off the list.
  template <class Keep>
  void Sweep(Keep keep) {
    if (level_ != LevelsReplaced()) {
      for (std::uint64_t& column : listed_) column = 0;
      cells_.clear();
      for (int x = 1; x <= kMapWidth; ++x)
        for (int y = 1; y <= kMapHeight; ++y)
          if (keep(LevelMap.At(x, y))) Note(x, y);
      level_ = LevelsReplaced();
      return;
    }
    std::erase_if(cells_, [&](MapPos at) {
      if (keep(LevelMap.At(at.x, at.y))) return false;
      listed_[at.x - 1] &= ~(std::uint64_t{1} << (at.y - 1));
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
      for (std::uint64_t column = listed_[x - 1]; column != 0; column &= column - 1)
        visit(x, std::countr_zero(column) + 1);
    return true;
  }

 private:
  // A column's cells are the low bits of its word, row 1 the lowest.
  static_assert(kMapHeight <= 64);
  std::uint64_t listed_[kMapWidth] = {};
  std::vector<MapPos> cells_;
  std::uint64_t level_ = ~std::uint64_t{0};
};
