#include "levelgen/maze.h"

#include <array>
#include <vector>

#include "world/map.h"
#include "world/random.h"
#include "world/records.h"

namespace {

constexpr int kMazeWidth = 49;
constexpr int kMazeHeight = 24;
constexpr int kLongestRun = 50;

// Passage bits, in the order the directions are numbered: east, north, west, south.
constexpr int kEast = 1, kNorth = 2, kWest = 4, kSouth = 8;
constexpr int kDirections[4] = {kEast, kNorth, kWest, kSouth};
constexpr int kOnFrontier = 0x10;
constexpr int kInMaze = 0x30;

struct MazeCell {
  int frontierIndex = 0;
  int bits = 0;
};

struct Cell {
  int col, row;
};

class Maze {
 public:
  void Build() {
    JoinMaze(Put({Random(kMazeWidth) + 1, Random(kMazeHeight) + 1}));
    while (!frontier_.empty()) GrowRun(frontier_[static_cast<std::size_t>(Random(static_cast<int>(frontier_.size())))]);
  }

  bool Open(int col, int row, int direction) const { return At({col, row}).bits & direction; }

 private:
  MazeCell& At(Cell c) { return grid_[static_cast<std::size_t>(c.col - 1)][static_cast<std::size_t>(c.row - 1)]; }
  const MazeCell& At(Cell c) const {
    return grid_[static_cast<std::size_t>(c.col - 1)][static_cast<std::size_t>(c.row - 1)];
  }
  bool InMaze(Cell c) { return (At(c).bits & kInMaze) == kInMaze; }

  static bool Neighbour(Cell c, int direction, Cell& out) {
    out = c;
    switch (direction) {
      case kEast: ++out.col; break;
      case kNorth: --out.row; break;
      case kWest: --out.col; break;
      default: ++out.row; break;
    }
    return out.col >= 1 && out.col <= kMazeWidth && out.row >= 1 && out.row <= kMazeHeight;
  }
  static int Opposite(int direction) { return direction <= kNorth ? direction << 2 : direction >> 2; }

  void OpenPassage(Cell c, int direction) {
    Cell n{};
    Neighbour(c, direction, n);
    At(c).bits |= direction;
    At(n).bits |= Opposite(direction);
  }

  Cell Put(Cell c) {
    if ((At(c).bits & kInMaze) == 0) {
      frontier_.push_back(c);
      At(c).frontierIndex = static_cast<int>(frontier_.size());
      At(c).bits |= kOnFrontier;
    }
    return c;
  }

  // The last entry takes the removed one's place, so a removal costs the same at any size.
  void Remove(Cell c) {
    const auto index = static_cast<std::size_t>(At(c).frontierIndex);
    const Cell last = frontier_.back();
    frontier_[index - 1] = last;
    At(last).frontierIndex = static_cast<int>(index);
    frontier_.pop_back();
    At(c).frontierIndex = 0;
  }

  // Joins a cell to the maze; returns the directions that lead out of the maze.
  int JoinMaze(Cell c) {
    if ((At(c).bits & kInMaze) == kOnFrontier) Remove(c);
    At(c).bits |= kInMaze;
    int open = 0;
    for (const int direction : kDirections) {
      Cell n{};
      if (!Neighbour(c, direction, n) || InMaze(n)) continue;
      Put(n);
      open |= direction;
    }
    return open;
  }

  // A uniform choice among the directions for which test holds (drawing directions until one
  // fits gives the same odds); there is always one, as the callers know.
  template <class Test>
  int PickDirection(Test&& test) {
    int fitting[4], count = 0;
    for (const int direction : kDirections)
      if (test(direction)) fitting[count++] = direction;
    return fitting[Random(count)];
  }

  void GrowRun(Cell c) {
    // A frontier cell touches the maze, so some direction leads into it.
    OpenPassage(c, PickDirection([&](int d) {
                  Cell n{};
                  return Neighbour(c, d, n) && InMaze(n);
                }));
    for (int left = kLongestRun - 1;; --left) {
      const int open = JoinMaze(c);
      if (left <= 0 || frontier_.empty() || open == 0) return;
      const int direction = PickDirection([&](int d) { return (open & d) != 0; });
      OpenPassage(c, direction);
      Neighbour(c, direction, c);
    }
  }

  std::array<std::array<MazeCell, kMazeHeight>, kMazeWidth> grid_{};
  std::vector<Cell> frontier_;
};

void Carve(int x, int y) {
  SetTile(x, y, Terrain::Floor);
}

void DrawMaze(const Maze& maze) {
  for (int x = 1; x <= 2 * kMazeWidth; ++x)
    for (int y = 1; y <= 2 * kMazeHeight; ++y) {
      SetTile(x, y, Terrain::Wall);
      LevelMap.At(x, y).Remembered = 0;
      LevelMap.At(x, y).SeenNow = 0;
    }
  for (int col = 1; col <= kMazeWidth; ++col)
    for (int row = 1; row <= kMazeHeight; ++row) {
      const int x = 2 * col, y = 2 * row;
      Carve(x, y);
      if (maze.Open(col, row, kNorth)) Carve(x, y - 1);
      if (maze.Open(col, row, kWest)) Carve(x - 1, y);
      if (maze.Open(col, row, kEast)) Carve(x + 1, y);
      if (maze.Open(col, row, kSouth)) Carve(x, y + 1);
    }
}

}  // namespace

void BuildMaze() {
  Maze maze;
  maze.Build();
  DrawMaze(maze);
}
