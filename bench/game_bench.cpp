// What a turn costs: a step inside the hamlet with its view update, a full redraw, a
// strong noise, and storing plus loading a level file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/turn.h"
#include "bench/bench_folder.h"
#include "console/backends/headless.h"
#include "console/console.h"
#include "creatures/monster_turns.h"
#include "creatures/senses.h"
#include "persist/arc.h"
#include "persist/level_files.h"
#include "ui/screen.h"
#include "world/live_monsters.h"
#include "world/map.h"
#include "world/records.h"
#include "world/trig.h"

namespace {

namespace fs = std::filesystem;

// The hamlet loaded as the player finds it, in a scratch folder.
class Hamlet : public BenchFolder {
 public:
  Hamlet() : BenchFolder("mg_bench", "soya") {
    Hero.Health = Hero.MaxHealth = 50;
    Hero.ViewRadius = 8;
    Hero.Glyph = '@';
    Hero.DeathAge = 80;
    Keys("");
    FormCreate();
    LoadLevel();
    Hero.X = 80, Hero.Y = 22;
    GotoXY(Hero.X, Hero.Y);
  }
};

// The hero is put back as he came with every new round of keys: in the tens of thousands of
// steps a quick build takes, his clock would otherwise reach a day that stops for a key.
void BM_StepInTheHamlet(benchmark::State& state) {
  Hamlet hamlet;
  const THero start = Hero;
  const std::string keys = "464646464646464646464646464646464646464646464646464646464646464646464646";
  hamlet.Keys(keys);
  std::size_t used = 0;
  for (auto _ : state) {
    if (used == keys.size()) {
      state.PauseTiming();
      Hero = start;
      hamlet.Keys(keys);
      used = 0;
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(PlayerTurn());
    ++used;
  }
}
BENCHMARK(BM_StepInTheHamlet)->Unit(benchmark::kMicrosecond);

void BM_RedrawAll(benchmark::State& state) {
  Hamlet hamlet;
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) LevelMap.At(x, y).Remembered = LevelMap.At(x, y).Ground;
  for (auto _ : state) RedrawAll();
}
BENCHMARK(BM_RedrawAll)->Unit(benchmark::kMicrosecond);

void BM_SpreadNoise50(benchmark::State& state) {
  Hamlet hamlet;
  for (auto _ : state) {
    ClearNoise();
    SpreadNoise({Hero.X, Hero.Y}, 50, 17);
  }
}
BENCHMARK(BM_SpreadNoise50)->Unit(benchmark::kMicrosecond);

void BM_StoreAndLoadLevel(benchmark::State& state) {
  Hamlet hamlet;
  for (auto _ : state) {
    SaveCurrentLevel();
    LoadLevel();
  }
}
BENCHMARK(BM_StoreAndLoadLevel)->Unit(benchmark::kMillisecond);

// The floor under a level change: packing and unpacking the record, nothing else.
void BM_BareBzip2OfALevel(benchmark::State& state) {
  Hamlet hamlet;
  const char* bytes = reinterpret_cast<const char*>(&LevelMap);
  const std::vector<char> record(bytes, bytes + sizeof(TLevel));
  for (auto _ : state) benchmark::DoNotOptimize(DecompressBytes(CompressBytes(record)));
}
BENCHMARK(BM_BareBzip2OfALevel)->Unit(benchmark::kMillisecond);

// An open walled field with the hero in its middle, seen whole: no console keys, so a
// message that waits would end the run.
class OpenField {
 public:
  OpenField() : backend_(std::make_unique<console::HeadlessBackend>("")) {
    ClearGameRecords();
    BuildTrigTables();
    AttachConsole(backend_.get(), {});
    FormCreate();
    for (int x = 1; x <= kMapWidth; ++x)
      for (int y = 1; y <= kMapHeight; ++y)
        SetTile(x, y, x == 1 || y == 1 || x == kMapWidth || y == kMapHeight ? Terrain::Wall : Terrain::Floor);
    Hero.Location.Assign("field");
    Hero.X = 50, Hero.Y = 25;
    Hero.Health = Hero.MaxHealth = 1000000;
    Hero.ViewRadius = 100;
    Hero.Glyph = '@';
    GotoXY(Hero.X, Hero.Y);
  }
  ~OpenField() { AttachConsole(nullptr, {}); }

 private:
  std::unique_ptr<console::HeadlessBackend> backend_;
};

// 100 rats that see the hero and close in on him: one whole sweep of their turns. The
// field is put back between sweeps, so every sweep hunts from the same places.
void BM_SweepOf100Hunters(benchmark::State& state) {
  OpenField field;
  for (int i = 0; i < 100; ++i) SummonMonster(5 + (i % 10) * 9, 3 + (i / 10) * 5, 6, 0, 0);
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) LevelMap.At(x, y).Monster.Health = LevelMap.At(x, y).Monster.Number ? 12 : 0;
  RefreshView(kWhite, ViewOptions::Still());
  const auto start = std::make_unique<TLevel>(LevelMap);
  for (auto _ : state) {
    MonsterTurns();
    state.PauseTiming();
    LevelMap = *start;
    NoteLevelReplaced();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SweepOf100Hunters)->Unit(benchmark::kMicrosecond);

// The path search on a level of long walls: a monster in a corridor between two of them,
// its target 11 steps up the corridor; it is taken away again after each step.
void BM_PathSearchAroundWalls(benchmark::State& state) {
  OpenField field;
  for (int x = 10; x <= 90; x += 4)
    for (int y = 2; y <= 45; ++y) SetTile(x, (x / 4) % 2 ? y : kMapHeight + 1 - y, Terrain::Wall);
  for (auto _ : state) {
    SummonMonster(48, 25, 6, 0, 0);
    LevelMap.At(48, 25).Monster.Target = PackPos(48, 14);
    ChaseTarget(48, 25);
    for (int x = 47; x <= 49; ++x)
      for (int y = 24; y <= 26; ++y) ClearMonsterBlock(x, y);
  }
}
BENCHMARK(BM_PathSearchAroundWalls)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
