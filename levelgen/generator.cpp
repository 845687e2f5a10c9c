#include "levelgen/generator.h"

#include <string>

#include "catalogue/locations.h"
#include "console/console.h"
#include "levelgen/builders.h"
#include "persist/level_files.h"
#include "ui/screen.h"
#include "world/records.h"

namespace {

using Builder = void (*)(std::string_view);

struct KindBuilder {
  std::string_view kind;
  Builder build;
};

constexpr KindBuilder kBuilders[] = {
    // Kind         Builder
    {"mine",        BuildMine},
    {"cave",        BuildCave},
    {"labyrinth",   BuildLabyrinth},
    {"prison",      BuildPrison},
    {"vault",       BuildVault},
    {"shuttle",     BuildShuttle},
};

Builder BuilderOf(std::string_view kind) {
  for (const KindBuilder& row : kBuilders)
    if (row.kind == kind) return row.build;
  return nullptr;
}

// On the first level the hero still stands on the surface staircase; deeper, the expedition
// remembers where it went down.
const TSpecLoc* SpecialLevelBelow() {
  if (Hero.Depth == 1) return FindSpecLevel(Hero.Location.View(), 1, Hero.X, Hero.Y);
  return FindSpecLevel(Hero.ExpeditionSurface.View(), Hero.Depth, Hero.EntranceX, Hero.EntranceY);
}

// A prepared level stands in for a built one: the hero arrives where its row says.
void EnterPreparedLevel(const TSpecLoc& row) {
  LoadPristineLevel(std::string(row.Kind));
  Hero.X = row.ArrivalX;
  Hero.Y = row.ArrivalY;
  if (Hero.Depth == 1) Hero.ExpeditionSurface.Assign(Hero.Location.View());
  Hero.Location.Assign("prison" + std::to_string(Hero.Depth));
}

}  // namespace

bool IsDungeonKind(std::string_view kind) { return BuilderOf(kind) != nullptr; }

void BuildDungeonLevel(std::string_view kind, std::string_view name) {
  ++Hero.Depth;
  const Builder build = BuilderOf(kind);
  (build ? build : BuildMine)(name);
}

void GenerateDungeonLevel(std::string_view name, bool redraw) {
  ++Hero.Depth;
  const TSpecLoc* row = SpecialLevelBelow();
  const std::string_view kind = row && !row->Kind.empty() ? row->Kind : std::string_view("mine");
  if (const Builder build = BuilderOf(kind)) {
    build(name);
  } else {
    EnterPreparedLevel(*row);
  }
  SaveDungeonLevel();
  if (!redraw) return;
  RedrawAll();
  RefreshView(kWhite);
}
