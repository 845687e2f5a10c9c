#include "levelgen/encounter.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp1251.h"
#include "levelgen/encounter_parts.h"
#include "levelgen/furnishing.h"
#include "levelgen/layout.h"
#include "persist/files.h"
#include "persist/level_files.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "world/map.h"
#include "world/random.h"
#include "world/records.h"
#include "world/records_aside.h"

namespace {

constexpr MapPos kSideSteps[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// The ring of exits lies one cell inside the map's edge.
constexpr int kRingLow = 2, kRingRight = kMapWidth - 1, kRingBottom = kMapHeight - 1;

// An arrival is drawn this many times before the fitting cells are listed instead.
constexpr int kArrivalDraws = 20000;

std::string EncounterFile() { return LevelFilePath("random", ".lev"); }

int CountNeighbours(int x, int y, Terrain type) {
  int count = 0;
  for (const MapPos step : kSideSteps) count += TileIs(x + step.x, y + step.y, type) ? 1 : 0;
  return count;
}

void ReadSides(EncounterSurroundings& around) {
  const int x = around.X, y = around.Y;
  const bool onRoad = TileIs(x, y, Terrain::Road);
  for (const EncounterSide side : kEncounterSides) {
    const int i = SideIndex(side);
    const int nx = x + kSideSteps[i].x, ny = y + kSideSteps[i].y;
    // Off the overland map there is no neighbour to face.
    if (!OnMap(nx, ny)) continue;
    around.MountainSide[i] = TileIs(nx, ny, Terrain::Mountain);
    around.WaterSide[i] = !around.MountainSide[i] && TileIs(nx, ny, Terrain::Water);
    around.RoadSide[i] = onRoad && (TileIs(nx, ny, Terrain::Road) || TileIs(nx, ny, Terrain::Entrace));
  }
}

void ClearSideMarks(EncounterSurroundings& around, std::initializer_list<EncounterSide> sides) {
  for (const EncounterSide side : sides) {
    around.MountainSide[SideIndex(side)] = false;
    around.WaterSide[SideIndex(side)] = false;
  }
}

// A road runs on through the encounter: nothing may wall it off across its way.
void ClearSidesAlongRoads(EncounterSurroundings& around) {
  using enum EncounterSide;
  if (around.RoadSide[SideIndex(West)]) ClearSideMarks(around, {West, North, South});
  if (around.RoadSide[SideIndex(East)]) ClearSideMarks(around, {East, North, South});
  if (around.RoadSide[SideIndex(North)] || around.RoadSide[SideIndex(South)]) ClearSideMarks(around, {North, South});
}

void DrawAmounts(EncounterSurroundings& around) {
  const int x = around.X, y = around.Y;
  const int nB = CountNeighbours(x, y, Terrain::Boloto), nW = CountNeighbours(x, y, Terrain::Water);
  const int nF = CountNeighbours(x, y, Terrain::Forest);
  const int swampNear = nB * Random(2);
  around.Swamp = swampNear + (TileIs(x, y, Terrain::Boloto) ? Random(5) : 0);
  around.Ponds = swampNear == 0 ? nW * Random(4) + Random(3) : 0;
  if (TileIs(x, y, Terrain::Water)) around.Ponds += Random(5);
  around.Trees = nB + 2 * nW + 3 * nF + Random(3) + (TileIs(x, y, Terrain::Forest) ? Random(5) : 0);
  around.Ground = Random(8);
}

void LayGrassAndRing() {
  BlankLevelMap(Terrain::Grass);
  SetGeneratedHeader("");
  OutlineRect(kRingLow, kRingLow, kRingRight, kRingBottom, Terrain::Global_exit);
}

bool ArrivalFits(int x, int y) {
  return (TileIs(x, y, Terrain::Ground) || TileIs(x, y, Terrain::Grass)) && !CreatureAt(x, y);
}

// Grass or ground inside the ring, off any monster. Trees, ponds and ranges can leave
// little of it, so after a while the fitting cells are listed; a map with none at all
// gets a patch of grass in its middle rather than a hero in a wall.
MapPos DrawArrival() {
  for (int i = 0; i < kArrivalDraws; ++i) {
    const int x = Random(94) + 3, y = Random(44) + 3;
    if (ArrivalFits(x, y)) return {x, y};
  }
  std::vector<MapPos> cells;
  for (int x = 3; x <= 96; ++x)
    for (int y = 3; y <= 46; ++y)
      if (ArrivalFits(x, y)) cells.push_back({x, y});
  if (!cells.empty()) return cells[static_cast<std::size_t>(Random(static_cast<int>(cells.size())))];
  const MapPos middle{kMapWidth / 2, kMapHeight / 2};
  TMapCell& cell = LevelMap.At(middle.x, middle.y);
  cell.Object = 0;
  cell.ObjectColor = 0;
  cell.Monster = {};
  SetTile(middle.x, middle.y, Terrain::Grass);
  return middle;
}

void PlaceArrival() {
  const MapPos at = DrawArrival();
  LevelMap.ArrivalX = at.x;
  LevelMap.ArrivalY = at.y;
  Hero.X = at.x;
  Hero.Y = at.y;
}

void FlagMarkedMountains(const MountainMarks& marks) {
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y)
      if (marks.Marked(x, y)) LevelMap.At(x, y).Flags |= kFlagStructure;
}

bool IsNight() { return Hero.Hour <= 4 || Hero.Hour >= 23; }

// Mountains show as "^" and houses as "#" in the memory of a day's look around; what lies
// inside them stays to be found.
char StructureOutline(int x, int y) {
  if (TileIs(x, y, Terrain::Mountain) || TileIs(x, y, Terrain::Floor_ground) || TileIs(x, y, Terrain::Rock)) return '^';
  if (TileIs(x, y, Terrain::Wall) || TileIs(x, y, Terrain::Door) || TileIs(x, y, Terrain::Window) ||
      TileIs(x, y, Terrain::Floor))
    return '#';
  return 0;
}

void RevealByDay() {
  if (IsNight()) return;
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) {
      TMapCell& cell = LevelMap.At(x, y);
      cell.Remembered = (cell.Flags & kFlagStructure) ? StructureOutline(x, y) : cell.Ground;
    }
}

void ReopenEncounter() {
  Hero.Location.Assign("random");
  LoadLevel();
  Hero.X = LevelMap.ArrivalX;
  Hero.Y = LevelMap.ArrivalY;
}

void ShowEncounter() {
  ClrScr();
  RedrawAll();
  RefreshView(Hero.DisplayColor);
}

}  // namespace

EncounterSurroundings ReadSurroundings(int x, int y) {
  EncounterSurroundings around;
  around.X = x;
  around.Y = y;
  ReadSides(around);
  ClearSidesAlongRoads(around);
  DrawAmounts(around);
  return around;
}

void OutlineRect(int left, int top, int right, int bottom, Terrain type) {
  for (int x = left; x <= right; ++x) {
    SetTile(x, top, type);
    SetTile(x, bottom, type);
  }
  for (int y = top; y <= bottom; ++y) {
    SetTile(left, y, type);
    SetTile(right, y, type);
  }
}

MonsterBand AmbushBand(int heroLevel) {
  // The strongest creature of the wilds; the rows after it are townsfolk.
  constexpr int kStrongestWildMonster = 42;
  const int level = std::max(1, heroLevel);
  const int top = (level - 1) / 3 + 8;
  // From level 14 the hero outgrows the band: the ambush then draws between the band's top
  // and his own level, so it stays a fight without ever naming a creature that is not there.
  if (level >= 14) return {top, std::min(level, kStrongestWildMonster)};
  return {level, top};
}

void BuildEncounterMap(const EncounterSurroundings& around, bool looking) {
  static MountainMarks marks;
  marks.Clear();
  LayGrassAndRing();
  // The status bar names the place the hero stands in, here too.
  LevelMap.Title.Assign(looking ? "Окрестности долины"_cp : "Место засады"_cp);
  Hero.OverlandX = around.X;
  Hero.OverlandY = around.Y;
  Hero.Location.Assign("random");
  RangesAndLakes(around, marks);
  LandscapeClusters(around);
  Roads(around, !looking);
  Shores();
  if (!looking) {
    MaybeRuinedHouse();
    AmbushMonsters();
  }
  PlaceArrival();
  FlagMarkedMountains(marks);
  RevealByDay();
}

namespace {

void OpenEncounter(int x, int y, bool looking) {
  if (LevelFileExists(EncounterFile())) {
    // The overland map keeps what happened on it while the hero looks around again.
    SaveCurrentLevel();
    ReopenEncounter();
    ShowEncounter();
    return;
  }
  InfoBox(looking ? "Осматриваемся вокруг..."_cp : "Кажется, поблизости кто-то есть. Осматриваемся..."_cp);
  const EncounterSurroundings around = ReadSurroundings(x, y);
  SaveCurrentLevel();
  BuildEncounterMap(around, looking);
  StoreLevel(EncounterFile(), LevelForm::Raw);
  ShowEncounter();
}

// The hero stays on the valley as he was, and is told why.
void CallOffEncounter(const RecordsAside& before, const std::string& reason) {
  before.PutBack();
  const std::string text = std::string("Не удалось осмотреться: "_cp) + reason;
  ErrorBox(text);
  DrawOverlandMemory();
  RefreshViewNear();
  AddMessage(text, MessageKind::Alarm);
}

}  // namespace

void EnterEncounter(int x, int y, bool looking) {
  // A look around that cannot be stored (a full disk) is called off and the game goes on:
  // the valley and the hero as they were before it are kept aside for that.
  const RecordsAside before;
  try {
    OpenEncounter(x, y, looking);
  } catch (const LevelFileError& error) {
    CallOffEncounter(before, error.what());
  }
}

bool AmbushDraw() { return (Random(100) + 1) % 20 == 0; }
