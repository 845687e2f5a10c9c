// What the comforts cost: the shortest way across a level of long walls (the whole map
// flooded), and a travel of 50 steps played through the command loop.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/comforts.h"
#include "app/turn.h"
#include "console/backends/headless.h"
#include "console/console.h"
#include "ui/screen.h"
#include "world/map.h"
#include "world/paths.h"
#include "world/records.h"
#include "world/trig.h"

namespace {

// Walls from the top and from the bottom by turns, every fourth column: the way winds
// through all of them.
void LayWindingLevel() {
  ClearGameRecords();
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y)
      SetTile(x, y, x == 1 || y == 1 || x == kMapWidth || y == kMapHeight ? Terrain::Wall : Terrain::Floor);
  for (int x = 4; x <= 96; x += 4)
    for (int y = 2; y <= 45; ++y) SetTile(x, (x / 4) % 2 ? y : kMapHeight + 1 - y, Terrain::Wall);
}

void BM_ShortestWayAcrossTheLevel(benchmark::State& state) {
  LayWindingLevel();
  WalkableCells walkable{};
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) walkable[x - 1][y - 1] = !BlocksMoveAt(x, y);
  const MapPos goal{99, 49};
  for (auto _ : state)
    benchmark::DoNotOptimize(ShortestPath({2, 2}, walkable, [goal](int x, int y) { return MapPos{x, y} == goal; }));
}
BENCHMARK(BM_ShortestWayAcrossTheLevel)->Unit(benchmark::kMicrosecond);

// A known open field crossed by a click: 50 steps, each one a key of the command loop
// with the way searched again before it.
void BM_TravelOf50Steps(benchmark::State& state) {
  BuildTrigTables();
  bool arrived = true;
  for (auto _ : state) {
    state.PauseTiming();
    LayWindingLevel();
    for (int x = 1; x <= kMapWidth; ++x)
      for (int y = 1; y <= kMapHeight; ++y) {
        if (x > 2 && x < 99 && y > 2 && y < 49) SetTile(x, y, Terrain::Floor);
        LevelMap.At(x, y).Remembered = RememberedGlyph(x, y);
      }
    Hero.Location.Assign("field");
    Hero.X = 25, Hero.Y = 25;
    Hero.Health = Hero.MaxHealth = 1000000;
    Hero.Satiety = Hero.Energy = 65535;
    Hero.ViewRadius = 8;
    Hero.Glyph = '@';
    Hero.Year = 2286, Hero.Month = 2, Hero.Day = 1, Hero.Hour = 12;
    Hero.DeathAge = 80;
    auto backend = std::make_unique<console::HeadlessBackend>(console::ParseKeyScript("{Click:75,25}"));
    AttachConsole(backend.get(), {});
    FormCreate();
    GotoXY(Hero.X, Hero.Y);
    state.ResumeTiming();
    try {
      while (PlayerTurn()) {
      }
    } catch (const console::WindowClosed&) {
    }
    state.PauseTiming();
    arrived = arrived && Hero.X == 75;
    AttachConsole(nullptr, {});
    state.ResumeTiming();
  }
  if (!arrived) state.SkipWithError("the travel did not arrive");
}
BENCHMARK(BM_TravelOf50Steps)->Unit(benchmark::kMillisecond);

}  // namespace
