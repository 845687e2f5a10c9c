// What looking around costs: an encounter map built in memory from a cell of the valley
// with a road through it, mountains to the north and a lake to the south, looked at and
// ambushed.
#include <benchmark/benchmark.h>

#include "levelgen/encounter.h"
#include "levelgen/layout.h"
#include "world/map.h"
#include "world/random.h"
#include "world/records.h"

namespace {

constexpr int kX = 50, kY = 25;

void LayValley() {
  ClearGameRecords();
  BlankLevelMap(Terrain::Grass);
  for (const int x : {kX - 1, kX, kX + 1}) SetTile(x, kY, Terrain::Road);
  SetTile(kX, kY - 1, Terrain::Mountain);
  SetTile(kX, kY + 1, Terrain::Water);
  Hero.Location.Assign("main");
  Hero.Level = 5;
  Hero.Hour = 12;
}

void BM_EncounterMap(benchmark::State& state, bool looking) {
  std::uint64_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    LayValley();
    SeedRandom(seed++);
    state.ResumeTiming();
    BuildEncounterMap(ReadSurroundings(kX, kY), looking);
  }
}
BENCHMARK_CAPTURE(BM_EncounterMap, looking, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EncounterMap, ambush, false)->Unit(benchmark::kMicrosecond);

}  // namespace
