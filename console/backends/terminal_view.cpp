/*
 * Maps between terminal positions and 1-based console cells, using the terminal size and an
 * optional focus cell, in one of three modes: whole and centred, split, or too small. In split
 * mode the map rows scroll to keep the focus near the middle, while the lower kLowerConsoleRows
 * rows stay pinned beneath them at the left edge. CellAt and PlaceOf are inverses over the cells
 * shown, and both answer nothing outside them.
 */
#include "console/backends/terminal_view.h"

#include <algorithm>

#include "console/console.h"

namespace console {

namespace {

constexpr int kMapRows = kConsoleRows - kLowerConsoleRows;

// The first of `shown` cells out of `total`, keeping `focus` near the middle.
int WindowStart(int focus, int shown, int total) {
  // Clamping keeps the window inside 1..total: focus 95 with 80 of 100 shown gives 95 - 40 = 55,
  // clamped to 21, so 21..100 show.
  return std::clamp(focus - shown / 2, 1, std::max(1, total - shown + 1));
}

}  // namespace

TerminalView::TerminalView(int columns, int rows, std::optional<ConsoleCell> focus) : columns_(columns), rows_(rows) {
  if (columns >= kConsoleColumns && rows >= kConsoleRows) {
    // Spare cells split evenly and an odd one goes to the right or bottom: 101 columns give offset
    // 0.
    offsetX_ = (columns - kConsoleColumns) / 2;
    offsetY_ = (rows - kConsoleRows) / 2;
    return;
  }
  if (columns < kTerminalMinColumns || rows < kTerminalMinRows) {
    tooSmall_ = true;
    return;
  }
  split_ = true;
  // The map gets whatever rows the lower part leaves: 24 rows give 14.
  mapRows_ = std::min(rows, kConsoleRows) - kLowerConsoleRows;
  const int shownColumns = std::min(columns, kConsoleColumns);
  left_ = focus ? WindowStart(focus->column, shownColumns, kConsoleColumns) : 1;
  // A focus in the lower part leaves the map scrolled to its top.
  top_ = focus && focus->row <= kMapRows ? WindowStart(focus->row, mapRows_, kMapRows) : 1;
}

std::optional<ConsoleCell> TerminalView::CellAt(int x, int y) const {
  if (tooSmall_ || x < 0 || y < 0 || x >= columns_ || y >= rows_) return std::nullopt;
  ConsoleCell cell{x - offsetX_ + 1, y - offsetY_ + 1};
  if (split_) {
    // From row mapRows_ down the terminal shows the lower part, starting at console row kMapRows +
    // 1, without horizontal scroll.
    const bool lower = y >= mapRows_;
    cell.column = lower ? x + 1 : x + left_;
    cell.row = lower ? kMapRows + 1 + (y - mapRows_) : y + top_;
  }
  if (cell.column < 1 || cell.column > kConsoleColumns || cell.row < 1 || cell.row > kConsoleRows) return std::nullopt;
  return cell;
}

std::optional<std::pair<int, int>> TerminalView::PlaceOf(ConsoleCell cell) const {
  if (tooSmall_) return std::nullopt;
  int x = cell.column - 1 + offsetX_, y = cell.row - 1 + offsetY_;
  if (split_) {
    const bool lower = cell.row > kMapRows;
    x = lower ? cell.column - 1 : cell.column - left_;
    y = lower ? mapRows_ + cell.row - kMapRows - 1 : cell.row - top_;
    // Map cells scrolled out vertically are hidden; the bounds check below handles horizontal
    // clipping.
    if (!lower && (y < 0 || y >= mapRows_)) return std::nullopt;
  }
  if (x < 0 || y < 0 || x >= columns_ || y >= rows_) return std::nullopt;
  return std::pair{x, y};
}

std::string TerminalView::TooSmallText() const {
  return "Нужен терминал не меньше " + std::to_string(kTerminalMinColumns) + " x " + std::to_string(kTerminalMinRows) +
         " (100 x 60 для всего экрана), сейчас " + std::to_string(columns_) + " x " + std::to_string(rows_);
}

}  // namespace console
