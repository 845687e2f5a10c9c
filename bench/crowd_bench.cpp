// What a crowded level costs: a whole turn (the hero's step, his view, every monster's turn
// and what follows) on a deep level of the village's complex with 60 and with 100 monsters,
// and how many keys a restless player gets through in a second of play at depths 1 and 30.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/transitions.h"
#include "bench/bench_folder.h"
#include "app/turn.h"
#include "console/backends/headless.h"
#include "console/console.h"
#include "persist/level_files.h"
#include "tests/random_keys.h"
#include "world/hero_limits.h"
#include "world/live_monsters.h"
#include "world/map.h"
#include "world/position.h"
#include "world/random.h"
#include "world/records.h"
#include "world/trig.h"

namespace {

namespace fs = std::filesystem;

// A hero nothing can kill on a level of the village's complex, built from the seed, in a
// scratch folder; the records as they were on arrival can be put back.
class DeepLevel : public BenchFolder {
 public:
  DeepLevel(int depth, std::uint64_t seed) : BenchFolder("mg_bench_crowd", "village") {
    Hero.ViewRadius = 8;
    Hero.Glyph = '@';
    Hero.Color = kGreen;
    Hero.DisplayColor = kWhite;
    Keys("");
    LoadLevel();
    Hero.X = Hero.EntranceX = 12, Hero.Y = Hero.EntranceY = 6;
    Hero.ExpeditionSurface.Assign("village");
    Hero.Depth = depth - 1;
    // Below the first level the village's map stands for the level above, so that a climb
    // on the way finds it.
    if (depth > 1) Hero.Location.Assign("prison" + std::to_string(depth - 1));
    Hero.DungeonLevels = 40;
    Hero.Health = Hero.MaxHealth = kHealthBound;  // as much as a hero can have
    SeedRandom(seed);
    GoDown();
  }
  // Monsters summoned on free floor, spread over the level, or taken away, until it holds
  // that many; the newcomers are of the kinds already there.
  void Crowd(int count) {
    std::vector<std::int32_t> kinds;
    std::vector<MapPos> open;
    for (int x = 2; x < kMapWidth; ++x)
      for (int y = 2; y < kMapHeight; ++y) {
        if (CreatureAt(x, y))
          kinds.push_back(LevelMap.At(x, y).Monster.Number);
        else if (!BlocksMoveAt(x, y) && (x * 7 + y * 13) % 5 == 0 && (x != Hero.X || y != Hero.Y))
          open.push_back({x, y});
      }
    for (int x = kMapWidth; x >= 1 && static_cast<int>(kinds.size()) > count; --x)
      for (int y = kMapHeight; y >= 1 && static_cast<int>(kinds.size()) > count; --y)
        if (CreatureAt(x, y)) ClearMonsterBlock(x, y), kinds.pop_back();
    for (std::size_t i = 0; static_cast<int>(kinds.size()) < count && i < open.size(); ++i) {
      const MapPos at = open[(i * 37) % open.size()];
      if (CreatureAt(at.x, at.y)) continue;
      SummonMonster(at.x, at.y, kinds[i % kinds.size()], 0, 0);
      kinds.push_back(LevelMap.At(at.x, at.y).Monster.Number);
    }
  }
  // The records and the level files as they are now, to come back to: a climb or a fall
  // on the way changes the files.
  void Remember() {
    hero_ = std::make_unique<THero>(Hero);
    level_ = std::make_unique<TLevel>(LevelMap);
    fs::copy(Folder() / "data/levels", Folder() / "kept", fs::copy_options::recursive);
  }
  void PutBack() {
    Hero = *hero_;
    LevelMap = *level_;
    NoteLevelReplaced();
    fs::remove_all(Folder() / "data/levels");
    fs::copy(Folder() / "kept", Folder() / "data/levels", fs::copy_options::recursive);
  }
  // The crowd's blows and the disease its bites bring would wear down even the healthiest
  // hero in a few thousand keys: he is made whole again now and then, so that he never dies.
  static void Heal() {
    Hero.Health = Hero.MaxHealth;
    Hero.Disease = 0;
  }
  int Monsters() const {
    int count = 0;
    for (int x = 1; x <= kMapWidth; ++x)
      for (int y = 1; y <= kMapHeight; ++y) count += CreatureAt(x, y);
    return count;
  }

 private:
  std::unique_ptr<THero> hero_;
  std::unique_ptr<TLevel> level_;
};

// Turns in a row from the arrival, put back every 50 turns so that the crowd never thins.
void BM_TurnAtDepth30(benchmark::State& state) {
  DeepLevel level(30, 30);
  level.Crowd(static_cast<int>(state.range(0)));
  state.counters["monsters"] = level.Monsters();
  level.Remember();
  const std::string keys = RestlessKeys(2000, 7);
  int turns = 0;
  for (auto _ : state) {
    if (turns++ % 50 == 0) {
      state.PauseTiming();
      level.PutBack();
      level.Keys(keys);
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(PlayerTurn());
  }
}
BENCHMARK(BM_TurnAtDepth30)->Arg(60)->Arg(100)->Unit(benchmark::kMicrosecond);

// A few thousand random keys from the arrival; items per second are keys per second.
void BM_BotKeys(benchmark::State& state) {
  DeepLevel level(static_cast<int>(state.range(0)), 11);
  state.counters["monsters"] = level.Monsters();
  level.Remember();
  constexpr int kKeys = 3000;
  const std::string keys = RestlessKeys(kKeys, 5);
  for (auto _ : state) {
    state.PauseTiming();
    level.PutBack();
    level.Keys(keys);
    state.ResumeTiming();
    try {
      for (int turns = 1; PlayerTurn(); ++turns)
        if (turns % 50 == 0) DeepLevel::Heal();
    } catch (const console::WindowClosed&) {
    }
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_BotKeys)->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
