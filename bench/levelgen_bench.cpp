// What a new dungeon level costs: each kind built in memory, and the whole descent from the
// village's stairs into a level never built before (building, storing, drawing) and back up.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/transitions.h"
#include "bench/bench_folder.h"
#include "console/backends/headless.h"
#include "console/console.h"
#include "levelgen/catalog.h"
#include "levelgen/generator.h"
#include "persist/level_files.h"
#include "world/random.h"
#include "world/records.h"

namespace {

namespace fs = std::filesystem;

void BM_BuildLevel(benchmark::State& state, const char* kind) {
  std::uint64_t seed = 1;
  for (auto _ : state) BuildCatalogLevel(seed++, kind, 5);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_BuildLevel, mine, "mine")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildLevel, cave, "cave")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildLevel, labyrinth, "labyrinth")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildLevel, prison, "prison")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildLevel, vault, "vault")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildLevel, shuttle, "shuttle")->Unit(benchmark::kMicrosecond);

// Jack's village in a scratch folder, the hero on the stairs into the complex.
class Village : public BenchFolder {
 public:
  Village() : BenchFolder("mg_bench_descent", "village") {
    Hero.Health = Hero.MaxHealth = 50;
    Hero.ViewRadius = 8;
    Keys("");
    FormCreate();
    LoadLevel();
    Hero.X = 12, Hero.Y = 6;
  }
};

void BM_GoDownIntoANewLevel(benchmark::State& state) {
  Village village;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    SeedRandom(seed++);
    GoDown();
    state.PauseTiming();
    village.Keys(std::string(10, ' '));
    GoUp();  // ends the expedition, so the next descent builds anew
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GoDownIntoANewLevel)->Unit(benchmark::kMillisecond);

}  // namespace
