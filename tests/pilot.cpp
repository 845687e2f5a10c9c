/*
 * Plays a whole new game from a list of named stages, each a function that returns the next keys
 * to press from the live game state. PilotBackend hands the game those keys one per wait. When the
 * keys run out it calls the current stage again, and it moves to the next stage only when a stage
 * returns no keys. When every stage is spent or the key limit is reached it throws WindowClosed,
 * which ends the game. The stage builders rest on StepToNearest, a breadth-first search over
 * walkable cells that returns the first key of a shortest path.
 */
#include "tests/pilot.h"

#include <array>
#include <cstdlib>
#include <deque>
#include <stdexcept>

#include "catalogue/monsters.h"
#include "console/backend.h"
#include "console/backends/headless.h"
#include "console/console.h"
#include "console/mouse.h"
#include "tests/new_game.h"
#include "world/map.h"
#include "world/position.h"
#include "world/records.h"

namespace {

// Hands the game the stages' keys one at a time, asking for more when it runs out.
class PilotBackend : public console::Backend {
 public:
  PilotBackend(std::vector<std::pair<std::string, Stage>>& stages, int keyLimit)
      : stages_(stages), keyLimit_(keyLimit) {}
  // Pumps that do not wait do nothing; each waiting pump delivers exactly one key, and that key
  // counts against the limit.
  void PumpMessages(bool wait) override {
    if (!wait) return;
    // The limit is checked before delivering, so at most keyLimit keys reach the game.
    if (pressed_ >= keyLimit_) throw console::WindowClosed{};
    while (!keys_.DeliverNext())
      if (!Refill()) throw console::WindowClosed{};
    ++pressed_;
  }
  // Busy-key questions go straight to the current script queue.
  bool TakeBusyKey(std::uint32_t look) override { return keys_.TakeBusyKey(look); }
  bool EndsWhileBusy(std::uint32_t look) override { return keys_.EndsAt(look); }
  void Present() override {}
  void Sleep(int) override {}
  // The name of the stage still running, or empty once every stage has returned no keys.
  std::string StageReached() const { return next_ < stages_.size() ? stages_[next_].first : std::string(); }
  int Pressed() const { return pressed_; }

 private:
  // A stage returning an empty script is finished; the loop moves on, so several spent stages can
  // pass within one refill.
  bool Refill() {
    while (next_ < stages_.size()) {
      keys_ = console::ScriptQueue(console::ParseKeyScript(stages_[next_].second()));
      if (keys_.Size() > 0) return true;
      ++next_;
    }
    return false;
  }
  // Borrowed from the Pilot, which outlives the backend made in each Fly call.
  std::vector<std::pair<std::string, Stage>>& stages_;
  std::size_t next_ = 0;
  console::ScriptQueue keys_;
  int keyLimit_;
  int pressed_ = 0;
};

struct KeyStep {
  char key;
  int dx, dy;
};
// clang-format off
constexpr std::array<KeyStep, 8> kSteps = {{
    // Key  Step (north is y - 1)
    {'4',   -1,  0},
    {'6',    1,  0},
    {'8',    0, -1},
    {'2',    0,  1},
    {'7',   -1, -1},
    {'9',    1, -1},
    {'1',   -1,  1},
    {'3',    1,  1},
}};
// clang-format on

// Where the hero's own step can take him: the walk never asks for a push, a climb through a
// window, a swim or a disarming, and never talks to a townsman by bumping into him.
bool Walkable(int x, int y) {
  // Cells with x or y below 2, or past the map's size, never count.
  if (x < 2 || x > kMapWidth - 1 || y < 2 || y > kMapHeight - 1) return false;
  if (BlocksMoveAt(x, y) || TileIs(x, y, Terrain::Water) || TileIs(x, y, Terrain::Boloto) ||
      TileIs(x, y, Terrain::Trap))
    return false;
  // A cell holding a creature that is not townsfolk still counts as walkable, so a path may lead
  // the hero into it.
  return !CreatureAt(x, y) || !IsTownsfolk(LevelMap.At(x, y).Monster.Number);
}

std::string Place(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

}  // namespace

// first[x][y] holds the first key of the path that reached the cell; the hero's cell gets '5', a
// key used by no step. Because a cell is tested when first found, in breadth-first order, the path
// is shortest in steps, with ties going to kSteps order. Example: the target two cells east; the
// east neighbour gets '6', the next cell inherits it, so "6" is returned.
std::string StepToNearest(const std::function<bool(int, int)>& arrived, const std::string& what) {
  if (arrived(Hero.X, Hero.Y)) return "";
  // Sized one past the map, so the largest coordinates index directly.
  std::array<std::array<char, kMapHeight + 1>, kMapWidth + 1> first{};  // 0: not reached
  std::deque<MapPos> frontier{{Hero.X, Hero.Y}};
  first[static_cast<std::size_t>(Hero.X)][static_cast<std::size_t>(Hero.Y)] = '5';
  while (!frontier.empty()) {
    const MapPos at = frontier.front();
    frontier.pop_front();
    for (const KeyStep& step : kSteps) {
      const int x = at.x + step.dx, y = at.y + step.dy;
      if (!Walkable(x, y)) continue;
      char& seen = first[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
      if (seen != 0) continue;
      const char from = first[static_cast<std::size_t>(at.x)][static_cast<std::size_t>(at.y)];
      // Cells next to the hero take their own step key; farther cells inherit the key of the cell
      // they were reached from.
      seen = from == '5' ? step.key : from;
      if (arrived(x, y)) return std::string(1, seen);
      frontier.push_back({x, y});
    }
  }
  throw std::runtime_error("no way from " + Place(Hero.X, Hero.Y) + " to " + what + " on " + Hero.Location.Str());
}

// Returns the Pilot, so calls chain.
Pilot& Pilot::Then(std::string name, Stage stage) {
  stages_.emplace_back(std::move(name), std::move(stage));
  return *this;
}

std::string Pilot::Fly(std::uint64_t seed, int keyLimit) { return FlyRecorded(seed, "", keyLimit); }

std::string Pilot::FlyRecorded(std::uint64_t seed, const std::string& recordTo, int keyLimit) {
  PilotBackend backend(stages_, keyLimit);
  PlayNewGameOn(backend, seed, recordTo);
  // Keeps the number of keys delivered for later checks.
  pressed_ = backend.Pressed();
  return backend.StageReached();
}

// Starts at the terminal scene and the main menu, so the stages must steer through them too.
std::string Pilot::FlyFromMenu(std::uint64_t seed, int keyLimit) {
  PilotBackend backend(stages_, keyLimit);
  PlayFromMenuOn(backend, seed);
  pressed_ = backend.Pressed();
  return backend.StageReached();
}

std::string StepTowards(int x, int y) {
  return StepToNearest([x, y](int cx, int cy) { return cx == x && cy == y; }, Place(x, y));
}

Stage WalkTo(int x, int y) {
  return [x, y] { return StepTowards(x, y); };
}

// Any of the eight neighbours counts, but not the cell itself.
Stage WalkNextTo(int x, int y) {
  const auto beside = [x, y](int cx, int cy) {
    return std::abs(cx - x) <= 1 && std::abs(cy - y) <= 1 && (cx != x || cy != y);
  };
  return [beside, x, y] { return StepToNearest(beside, "beside " + Place(x, y)); };
}

std::string LeaveEncounter() {
  // Already on an exit tile: '<' leaves.
  if (TileIs(Hero.X, Hero.Y, Terrain::Global_exit)) return "<";
  return StepToNearest([](int x, int y) { return TileIs(x, y, Terrain::Global_exit); }, "the edge");
}

Stage TravelTo(int x, int y) {
  // In an encounter, the stage first walks out; only then does it walk towards the target.
  return [x, y] { return Hero.Location == "random" ? LeaveEncounter() : StepTowards(x, y); };
}

Stage Bump(int x, int y) {
  // Gives the step key once; the second call returns nothing, which ends the stage. It throws if
  // the hero is not next to the cell.
  return [x, y, done = false]() mutable {
    if (done) return std::string();
    done = true;
    for (const KeyStep& step : kSteps)
      if (Hero.X + step.dx == x && Hero.Y + step.dy == y) return std::string(1, step.key);
    throw std::runtime_error("the hero at " + Place(Hero.X, Hero.Y) + " is not beside " + Place(x, y));
  };
}

Stage Press(std::string keys) {
  return [keys, done = false]() mutable {
    if (done) return std::string();
    done = true;
    return keys;
  };
}

// Runs the change on the first call only and never returns keys, so the refill moves straight on
// to the next stage.
Stage Do(std::function<void()> change) {
  return [change, done = false]() mutable {
    if (!done) change();
    done = true;
    return std::string();
  };
}

Stage PressUntil(std::string keys, std::function<bool()> done, int times) {
  return [keys, done, times]() mutable {
    // done is checked before the count, so finishing early spends no turn. With times 3, keys are
    // returned at most three times.
    if (done() || times-- <= 0) return std::string();
    return keys;
  };
}
