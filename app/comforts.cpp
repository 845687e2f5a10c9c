#include "app/comforts.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <vector>

#include "app/place_list.h"
#include "catalogue/locations.h"
#include "catalogue/monsters.h"
#include "console/command_keys.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "console/mouse.h"
#include "ui/messages.h"
#include "ui/targeting.h"
#include "world/backpack.h"
#include "world/map.h"
#include "world/paths.h"
#include "world/records.h"
#include "world/sight.h"

namespace {

// The pace of the steps in the window, so that the player sees the way go by.
constexpr int kStepPaceMs = 30;
// However long the way, one command takes no more steps than this.
constexpr int kMostSteps = 3000;

// A way out leaves an encounter by its edge, keeping ahead of the foes in sight.
enum class Mode { None, Run, Travel, Explore, WayOut };

struct Comfort {
  Mode mode = Mode::None;
  MapPos step;    // a run's last step
  MapPos target;  // a travel's goal
  bool firstStep = true;
  bool followRoad = false;
  int lastGroups = -1;  // a run's shape of the way around the hero one step ago
  int steps = 0;
  bool openingDoor = false;  // the step chosen last goes into a closed door: it opens, he stays
  std::vector<bool> tried;   // cells an explore has already made for, by index
};

Comfort gComfort;

bool OnOverland() { return Hero.Location == "main"; }
bool InEncounter() { return Hero.Location == "random"; }
MapPos Here() { return {Hero.X, Hero.Y}; }

// The eight neighbours in order around the hero, so that neighbours in the list touch.
constexpr MapPos kRing[8] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

char KeyOf(MapPos step) {
  for (char key = '1'; key <= '9'; ++key)
    if (const std::optional<MapPos> s = KeyDirection(key); s && *s == step) return key;
  return 0;
}

// Steps never reach the outer ring of a location; the valley's edge is its own.
bool InReach(int x, int y) {
  if (OnOverland()) return OnMap(x, y);
  return x >= 2 && x <= kMapWidth - 1 && y >= 2 && y <= kMapHeight - 1;
}

bool CreatureSeenAt(int x, int y) { return CreatureAt(x, y) && LevelMap.At(x, y).SeenNow != 0; }

// A closed door that a step opens: no code to ask for, and a key card the hero carries.
bool OpensByStep(int x, int y) {
  if (!TileIs(x, y, Terrain::Door)) return false;
  const TMapCell& cell = LevelMap.At(x, y);
  return cell.DoorCode == 0 && (cell.Link1 == 0 || Carries(cell.Link1));
}

// A cell a known way may lead over: seen, walked on as a plain step, no known trap, no
// deep water, no creature in sight (a townsman would be talked to, a foe struck).
bool WayCell(int x, int y) {
  if (!InReach(x, y) || !KnownCell(x, y) || CreatureSeenAt(x, y)) return false;
  if (TileIs(x, y, Terrain::Trap) || TileIs(x, y, Terrain::Water) || TileIs(x, y, Terrain::Boloto)) return false;
  return !BlocksMoveAt(x, y) || OpensByStep(x, y);
}

// A run goes only where a step moves at once; in the valley, along the road it set out on.
bool RunCell(int x, int y) {
  if (!WayCell(x, y) || TileIs(x, y, Terrain::Door)) return false;
  return !gComfort.followRoad || TileIs(x, y, Terrain::Road) || TileIs(x, y, Terrain::WoodBridge);
}

bool FoeSeenAt(int x, int y) { return CreatureSeenAt(x, y) && !IsTownsfolk(LevelMap.At(x, y).Monster.Number); }

std::vector<MapPos> FoeCells() {
  std::vector<MapPos> cells;
  for (const MapPos at : CellsSeenNow())
    if (FoeSeenAt(at.x, at.y)) cells.push_back(at);
  return cells;
}

// The foes in sight, each as its cell and its number: a foe that comes into view or moves
// shows up as an entry that was not there before.
std::vector<std::int32_t> FoesInView() {
  std::vector<std::int32_t> foes;
  for (const MapPos at : FoeCells())
    foes.push_back(PackPos(at.x, at.y) * 4096 + LevelMap.At(at.x, at.y).Monster.Number % 4096);
  return foes;
}

bool FoeBeside() {
  return std::any_of(std::begin(kRing), std::end(kRing),
                     [](MapPos d) { return OnMap(Hero.X + d.x, Hero.Y + d.y) && FoeSeenAt(Hero.X + d.x, Hero.Y + d.y); });
}

bool NewFoeInView(const std::vector<std::int32_t>& before) {
  for (const std::int32_t foe : FoesInView())
    if (std::find(before.begin(), before.end(), foe) == before.end()) return true;
  return false;
}

// Hunger, fatigue and the ailments as one number: a change in any of them stops.
int BodyState() {
  const auto band = [](int value) { return value < 100 ? 0 : value < 1000 ? 1 : value < 10000 ? 2 : 3; };
  int state = band(Hero.Satiety) * 4 + band(Hero.Energy);
  for (const int ailment : {Hero.Bleeding, Hero.Poison, Hero.Disease, Hero.Blindness, Hero.Paralysis, Hero.Fear,
                            Hero.Deafness, Hero.Concussion})
    state = state * 2 + (ailment > 0);
  return state;
}

void Stop() { gComfort = Comfort{}; }

void Say(std::string_view text) { AddMessage(text, MessageKind::Plain); }

// The way around the hero as runs of walkable neighbours: one in an open room, two in a
// corridor (behind and ahead), three or more where ways fork.
struct RingShape {
  std::array<bool, 8> open{};
  int groups = 0;
};

RingShape ShapeAround(MapPos at) {
  RingShape shape;
  for (int i = 0; i < 8; ++i) shape.open[i] = RunCell(at.x + kRing[i].x, at.y + kRing[i].y);
  for (int i = 0; i < 8; ++i) shape.groups += shape.open[i] && !shape.open[(i + 7) % 8];
  if (shape.groups == 0 && shape.open[0]) shape.groups = 1;  // open all round
  return shape;
}

int RingIndex(MapPos step) {
  for (int i = 0; i < 8; ++i)
    if (kRing[i] == step) return i;
  return 0;
}

// The members of the run of open neighbours that holds index i.
std::vector<int> GroupOf(const RingShape& shape, int i) {
  std::vector<int> members;
  int first = i;
  while (shape.open[(first + 7) % 8] && (first + 7) % 8 != i) first = (first + 7) % 8;
  for (int k = 0; k < 8 && shape.open[(first + k) % 8]; ++k) members.push_back((first + k) % 8);
  return members;
}

// In a corridor: the way ahead, the open neighbour nearest the last step's direction.
std::optional<MapPos> FollowCorridor(const RingShape& shape, int ahead, int behind) {
  int best = -1, bestTurn = 9;
  for (int i = 0; i < 8; ++i) {
    if (!shape.open[i] || i == behind) continue;
    if (!GroupOf(shape, behind).empty() && GroupOf(shape, behind) == GroupOf(shape, i)) continue;
    const int turn = std::min((i - ahead + 8) % 8, (ahead - i + 8) % 8);
    // Straight steps before diagonal ones at the same turn, so the corridor is kept to.
    if (turn < bestTurn || (turn == bestTurn && i % 2 == 0)) best = i, bestTurn = turn;
  }
  if (best < 0) return std::nullopt;
  return kRing[best];
}

bool Touch(MapPos a, MapPos b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)) <= 1; }

// How many ways the cells make, cells that touch being one way.
int WaysAmong(const std::vector<MapPos>& cells) {
  std::vector<std::size_t> way(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) way[i] = i;
  for (std::size_t i = 0; i < cells.size(); ++i)
    for (std::size_t j = i + 1; j < cells.size(); ++j)
      if (Touch(cells[i], cells[j]) && way[j] != way[i]) std::replace(way.begin(), way.end(), way[j], way[i]);
  std::sort(way.begin(), way.end());
  return static_cast<int>(std::unique(way.begin(), way.end()) - way.begin());
}

// A way one cell wide that forks beside a diagonal step brings a branch next to the cell
// the hero left, where the ring's runs take it for the way behind him. The neighbours this
// step alone brought beside him (none touches the cell he left) show the fork: two of them
// apart lead two ways.
bool NewWaysPart(MapPos here, MapPos left) {
  std::vector<MapPos> fresh;
  for (const MapPos d : kRing) {
    const MapPos at{here.x + d.x, here.y + d.y};
    if (RunCell(at.x, at.y) && !Touch(at, left)) fresh.push_back(at);
  }
  return WaysAmong(fresh) >= 2;
}

std::optional<MapPos> RunStep() {
  const MapPos here = Here();
  const RingShape shape = ShapeAround(here);
  const int ahead = RingIndex(gComfort.step);
  const int behind = (ahead + 4) % 8;
  const int lastGroups = gComfort.lastGroups;
  gComfort.lastGroups = shape.groups;
  if (shape.groups >= 3) return std::nullopt;  // a fork
  if (shape.groups == 2 && shape.open[behind]) {
    const std::size_t back = GroupOf(shape, behind).size();
    int aheadSize = 0;
    for (int i = 0; i < 8; ++i) aheadSize += shape.open[i];
    aheadSize -= static_cast<int>(back);
    if (back <= 3 && aheadSize <= 3) {
      if (NewWaysPart(here, {here.x - gComfort.step.x, here.y - gComfort.step.y})) return std::nullopt;
      return FollowCorridor(shape, ahead, behind);
    }
  }
  // In the open: straight on while the walls beside keep their shape.
  if (lastGroups >= 0 && lastGroups != shape.groups) return std::nullopt;
  if (!shape.open[ahead]) return std::nullopt;
  return gComfort.step;
}

WalkableCells WayCells() {
  WalkableCells cells{};
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) cells[x - 1][y - 1] = WayCell(x, y);
  return cells;
}

std::optional<PathFound> WayTo(const std::function<bool(int, int)>& goal) {
  return ShortestPath(Here(), WayCells(), goal);
}

// An encounter's edge is a way out all round, seen or not: the way there may cross ground
// the hero has not seen yet, and is found again at every step as he sees more of it.
bool OnEncounterEdge(int x, int y) {
  if (KnownCell(x, y)) return TileIs(x, y, Terrain::Global_exit);
  return (x == 2 || x == kMapWidth - 1 || y == 2 || y == kMapHeight - 1) && InReach(x, y);
}

WalkableCells WayOutCells() {
  WalkableCells cells = WayCells();
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) cells[x - 1][y - 1] = cells[x - 1][y - 1] || (!KnownCell(x, y) && InReach(x, y));
  return cells;
}

// How soon the foes in sight could stand beside a cell. A monster takes one step a turn,
// after the hero's: a cell a foe is n steps from is safe to reach in fewer than n - 1 steps,
// for then the foe is still not beside it when its turn after that step is over.
StepLimits AheadOfTheFoes() {
  StepLimits limits;
  for (auto& column : limits) column.fill(kMapWidth);
  for (const MapPos foe : FoeCells())
    for (int x = 1; x <= kMapWidth; ++x)
      for (int y = 1; y <= kMapHeight; ++y) {
        const int steps = std::max(std::abs(x - foe.x), std::abs(y - foe.y)) - 1;
        limits[x - 1][y - 1] = static_cast<std::int16_t>(std::min<int>(limits[x - 1][y - 1], steps));
      }
  return limits;
}

// The nearest way out the foes in sight cannot cut off; when there is none, the nearest.
std::optional<MapPos> WayOutStep() {
  if (TileIs(Hero.X, Hero.Y, Terrain::Global_exit)) return std::nullopt;
  const WalkableCells cells = WayOutCells();
  const StepLimits limits = AheadOfTheFoes();
  std::optional<PathFound> way = ShortestPath(Here(), cells, OnEncounterEdge, &limits);
  if (!way) way = ShortestPath(Here(), cells, OnEncounterEdge);
  if (!way) {
    Say("Туда не пройти"_cp);
    return std::nullopt;
  }
  return way->firstStep;
}

std::optional<MapPos> TravelStep() {
  if (Here() == gComfort.target) return std::nullopt;
  const MapPos target = gComfort.target;
  const std::optional<PathFound> way = WayTo([target](int x, int y) { return MapPos{x, y} == target; });
  if (!way) {
    Say("Туда не пройти"_cp);
    return std::nullopt;
  }
  return way->firstStep;
}

bool UnknownAround(int x, int y) {
  for (const MapPos d : kRing)
    if (OnMap(x + d.x, y + d.y) && !KnownCell(x + d.x, y + d.y)) return true;
  return false;
}

int CellIndex(int x, int y) { return (x - 1) * kMapHeight + (y - 1); }

std::optional<MapPos> ExploreStep() {
  std::vector<bool>& tried = gComfort.tried;
  tried[CellIndex(Hero.X, Hero.Y)] = true;
  const std::optional<PathFound> way =
      WayTo([&tried](int x, int y) { return !tried[CellIndex(x, y)] && WayCell(x, y) && UnknownAround(x, y); });
  if (!way) {
    Say("Здесь больше нечего исследовать"_cp);
    return std::nullopt;
  }
  return way->firstStep;
}

// A known way off the map of the kind: ">" leads in or down, "<" out or up. A passage of a
// place is drawn "$" whichever way it leads: the one that climbs back out (the ladder out
// of the dark place) is a way up.
bool KnownExitOfKind(char kind, int x, int y) {
  if (!KnownCell(x, y)) return false;
  if (TileIs(x, y, Terrain::Entrace)) return (kind == '<') == (!OnOverland() && LeadsUpAt(Hero.Location.View(), x, y));
  if (kind == '>') return TileIs(x, y, Terrain::PrisonDown);
  return TileIs(x, y, Terrain::Global_exit) || TileIs(x, y, Terrain::PrisonUp);
}

bool AnyCell(const std::function<bool(int, int)>& test) {
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y)
      if (test(x, y)) return true;
  return false;
}

void StartWayOut() {
  Stop();
  gComfort.mode = Mode::WayOut;
}

// The nearest known way of the kind over known ground. One the hero knows but cannot reach
// so (a creature in the only passage, stairs a device marked on the map) is told apart
// from none known.
void StartTravelToStairs(char kind) {
  if (kind == '<' && InEncounter()) return StartWayOut();
  const auto exit = [kind](int x, int y) { return KnownExitOfKind(kind, x, y); };
  if (const std::optional<PathFound> way = WayTo(exit)) return StartTravel(way->goal);
  if (AnyCell(exit)) return Say("Туда не пройти"_cp);
  Say(kind == '>' ? "Не знаю дороги вниз"_cp : "Не знаю дороги наверх"_cp);
}

void StartRun(MapPos step) {
  Stop();
  gComfort.mode = Mode::Run;
  gComfort.step = step;
  gComfort.followRoad = OnOverland() && TileIs(Hero.X, Hero.Y, Terrain::Road);
}

void StartExplore() {
  Stop();
  gComfort.mode = Mode::Explore;
  gComfort.tried.assign(static_cast<std::size_t>(kMapWidth * kMapHeight), false);
}

// What the hero has come to that a run stops at.
bool WorthAStop() {
  const int x = Hero.X, y = Hero.Y;
  if (LevelMap.At(x, y).Item != 0) return true;
  for (const Terrain object : {Terrain::Readable, Terrain::Richag, Terrain::Richag_2, Terrain::Teleportator,
                               Terrain::CameraTerminal, Terrain::Terminal, Terrain::Corpse, Terrain::Skeleton})
    if (TileIs(x, y, object)) return true;
  if (TileIs(x, y, Terrain::Door_open) || TileIs(x, y, Terrain::Entrace) || TileIs(x, y, Terrain::PrisonDown) ||
      TileIs(x, y, Terrain::PrisonUp) || TileIs(x, y, Terrain::Global_exit))
    return true;
  for (const MapPos d : kRing)
    if (TileIs(x + d.x, y + d.y, Terrain::Trap) || TileIs(x + d.x, y + d.y, Terrain::Entrace) ||
        TileIs(x + d.x, y + d.y, Terrain::Door) || TileIs(x + d.x, y + d.y, Terrain::Chest))
      return true;
  return false;
}

// What an explore stops at as it passes: a find, something to read.
bool WorthALook() { return LevelMap.At(Hero.X, Hero.Y).Item != 0 || ObjectIs(Hero.X, Hero.Y, Terrain::Readable); }

std::optional<MapPos> ChooseStep() {
  switch (gComfort.mode) {
    case Mode::Run:
      if (gComfort.firstStep) return gComfort.step;
      return RunStep();
    case Mode::Travel:
      return TravelStep();
    case Mode::Explore:
      return ExploreStep();
    case Mode::WayOut:
      return WayOutStep();
    case Mode::None:
      break;
  }
  return std::nullopt;
}

}  // namespace

bool IsComfortKey(char key) { return key == static_cast<char>(kRunKey) || key == kTravelKey || key == kExploreKey; }

void StartComfort(char key) {
  if (key == kExploreKey) return StartExplore();
  if (key == static_cast<char>(kRunKey)) {
    if (const std::optional<MapPos> step = KeyDirection(static_cast<char>(ReadCommandKey()))) StartRun(*step);
    return;
  }
  // Where the map has known passages, the player may pick one by its name.
  if (KnowsAPlace()) {
    const PlaceChoice place = ChoosePlace();
    if (place.place) return StartTravel(*place.place);
    if (place.key == '<' || place.key == '>') return StartTravelToStairs(place.key);
    if (place.key != static_cast<char>(kKeyEnter)) return;
  }
  const TravelChoice choice = ChooseTravelCell();
  if (choice.stairs != 0)
    StartTravelToStairs(choice.stairs);
  else if (choice.cell && *choice.cell != Here())
    StartTravel(*choice.cell);
}

void StartTravel(MapPos target) {
  Stop();
  if (!WayCell(target.x, target.y)) return Say("Туда не пройти"_cp);
  gComfort.mode = Mode::Travel;
  gComfort.target = target;
}

void StopComfort() { Stop(); }

bool ComfortRunning() { return gComfort.mode != Mode::None; }

std::optional<char> NextComfortKey() {
  if (gComfort.mode == Mode::None) return std::nullopt;
  if (!gComfort.firstStep) {
    // Only a key that comes during the pause counts: the mailbox still shows the last one read.
    KeyReady = false;
    Delay(kStepPaceMs);
    if (KeyPressed()) {
      Stop();
      return std::nullopt;
    }
  }
  const std::optional<MapPos> step = ChooseStep();
  if (!step || *step == MapPos{} || ++gComfort.steps > kMostSteps) {
    Stop();
    return std::nullopt;
  }
  gComfort.firstStep = false;
  gComfort.step = *step;
  gComfort.openingDoor = TileIs(Hero.X + step->x, Hero.Y + step->y, Terrain::Door);
  return KeyOf(*step);
}

StepWatch WatchStep() {
  return {Here(), Hero.Depth, Hero.Health, WarningsShown, BodyState(), Hero.Location.Str(), FoesInView()};
}

void JudgeStep(const StepWatch& before) {
  if (gComfort.mode == Mode::None) return;
  const bool doorOpened = gComfort.openingDoor && gComfort.mode != Mode::Run &&
                          TileIs(Hero.X + gComfort.step.x, Hero.Y + gComfort.step.y, Terrain::Door_open);
  const bool moved = Here() != before.at || doorOpened;
  const bool elsewhere = Hero.Location.Str() != before.location || Hero.Depth != before.depth;
  if (!moved || elsewhere || Hero.Health < before.health || WarningsShown != before.warnings ||
      BodyState() != before.body)
    return Stop();
  // Leaving, the hero knows the foes are there: only one that can strike stops him.
  if (gComfort.mode == Mode::WayOut) {
    if (FoeBeside() || TileIs(Hero.X, Hero.Y, Terrain::Global_exit)) Stop();
    return;
  }
  if (NewFoeInView(before.foesInView)) return Stop();
  if (gComfort.mode == Mode::Run && WorthAStop()) return Stop();
  if (gComfort.mode == Mode::Explore && WorthALook()) return Stop();
  if (gComfort.mode == Mode::Travel && Here() == gComfort.target) return Stop();
}
