// Where the 100 x 60 console goes in a terminal of any size. Large enough, it is drawn
// whole and centred. Smaller, the map part follows the focus cell (the hero) while the
// status bar and message lines stay at the bottom; below the minimum only a line saying
// the size the game needs is shown.
#pragma once

#include <optional>
#include <string>

namespace console {

inline constexpr int kTerminalMinColumns = 80;
inline constexpr int kTerminalMinRows = 24;
// The rows under the map (status bar and messages) that a small terminal always shows.
inline constexpr int kLowerConsoleRows = 10;

struct ConsoleCell {
  int column = 0, row = 0;  // 1-based console coordinates
};

class TerminalView {
 public:
  TerminalView() = default;
  // A terminal of columns x rows, following focus (a console cell) when it is set.
  TerminalView(int columns, int rows, std::optional<ConsoleCell> focus);

  bool TooSmall() const { return tooSmall_; }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  // The console cell shown at a terminal position (0-based), if any.
  std::optional<ConsoleCell> CellAt(int x, int y) const;
  // The terminal position (0-based x, y) of a console cell, if it is shown.
  std::optional<std::pair<int, int>> PlaceOf(ConsoleCell cell) const;
  // The one line a terminal below the minimum shows (UTF-8).
  std::string TooSmallText() const;

  bool operator==(const TerminalView&) const = default;

 private:
  int columns_ = 0, rows_ = 0;
  bool tooSmall_ = false;
  // Console column and row shown at terminal x = 0 and y = 0 (whole console), or of the
  // map part and the lower part in a small terminal.
  int left_ = 1, top_ = 1;
  int offsetX_ = 0, offsetY_ = 0;
  bool split_ = false;
  int mapRows_ = 0;
};

}  // namespace console
