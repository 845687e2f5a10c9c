// What a new dungeon level costs: each kind built in memory, and the whole descent from the
// village's stairs into a level never built before (building, storing, drawing) and back up.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/transitions.h"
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
class Village {
 public:
  Village() {
    folder_ = fs::temp_directory_path() / "mg_bench_descent";
    fs::create_directories(folder_ / "data/levels");
    fs::copy_file(std::string(MG_GAME_DIR) + "/data/levels/village.lev.dat", folder_ / "data/levels/village.lev.dat",
                  fs::copy_options::overwrite_existing);
    previous_ = fs::current_path();
    fs::current_path(folder_);
    ClearGameRecords();
    Hero.Location.Assign("village");
    Hero.Year = 2286, Hero.Month = 2, Hero.Day = 1, Hero.Hour = 12;
    Hero.Health = Hero.MaxHealth = 50;
    Hero.Satiety = Hero.Energy = 65535;
    Hero.ViewRadius = 8;
    backend_ = std::make_unique<console::HeadlessBackend>("");
    AttachConsole(backend_.get(), {});
    FormCreate();
    LoadLevel();
    Hero.X = 12, Hero.Y = 6;
  }
  // The save on the way up tells of itself and waits for a key.
  void Keys(const std::string& keys) {
    backend_ = std::make_unique<console::HeadlessBackend>(keys);
    AttachConsole(backend_.get(), {});
  }
  ~Village() {
    AttachConsole(nullptr, {});
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }

 private:
  fs::path folder_, previous_;
  std::unique_ptr<console::HeadlessBackend> backend_;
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
