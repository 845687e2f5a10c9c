#include "creatures/senses.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "catalogue/monsters.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "creatures/monster_turns.h"
#include "ui/messages.h"
#include "world/live_monsters.h"
#include "world/map.h"
#include "world/position.h"
#include "world/records.h"
#include "world/written_cells.h"

namespace {

// A ray never runs longer than the map is wide, and a louder noise leaves what this one
// leaves: its cost stays bounded whatever a script or a damaged record makes of a strength.
constexpr int kLoudestNoise = kMapWidth;
// Enough for a voice from every creature of a crowded level, and the hero's noises.
constexpr std::size_t kKeptTraces = 160;

WrittenCells noiseWritten;
WrittenCells scentLeft;

// What one noise leaves in the cells it reaches. A cell keeps a deposit no weaker than what
// it holds, or any deposit over the hero's own (source -1) noise; so of all the deposits a
// noise makes in a cell only the strongest and the last can count, and laying those two
// leaves the cell as laying them all in their order would.
//
// Where the rays go depends on nothing but which of the cells they reach turn them back: a
// trace whose cells all turn back a noise as they did when it was made is laid again as it
// is, however many turns ago that was.
class NoiseTrace {
 public:
  void Make(MapPos from, int strength);
  bool Is(MapPos from, int strength) const { return from_.x == from.x && from_.y == from.y && strength_ == strength; }
  // True when every cell the trace asked still answers as it did. During one sweep nothing
  // but the rules' own edits changes a look, and those are counted.
  bool StillHolds() {
    if (sweep_ != 0 && sweep_ == CurrentSweep() && changes_ == LookChanges()) return true;
    for (const Mark& mark : marks_)
      if (BlocksSightAt(mark.x, mark.y) != mark.blocks) return false;
    for (const Asked& edge : edges_)
      if (BlocksSightAt(edge.x, edge.y) != edge.blocks) return false;
    Stamp();
    return true;
  }
  // The work grid holds a border a cell wide round the map: a ray never goes further off the
  // map than that, as every cell off it turns the ray back.
  static constexpr int kGridRows = kMapHeight + 2;
  static int GridIndex(int x, int y) { return x * kGridRows + y; }
  // A deposit in the cell at a grid index; true when the cell turns the noise back. Rays
  // cross most cells many times: what a cell does to a noise is asked of the map only the
  // first time.
  bool Reach(int at, int value) {
    Reached& cell = Cells[at];
    if (cell.pass != pass_) [[unlikely]]
      return FirstReach(at, value);
    cell.strongest = std::max(cell.strongest, static_cast<std::int16_t>(value));
    cell.last = static_cast<std::int16_t>(value);
    return cell.blocks;
  }
  void Lay(int source) const {
    for (const Mark& mark : marks_) {
      TMapCell& cell = *mark.cell;
      if (mark.strongest >= cell.Noise || cell.NoiseSource == -1) {
        cell.Noise = source == -1 ? mark.last : mark.strongest;
        cell.NoiseSource = source;
        noiseWritten.Note(mark.x, mark.y);
      }
    }
  }

 private:
  struct Mark {
    TMapCell* cell;
    int strongest, last;
    std::int16_t x, y;
    bool blocks;
  };
  // A cell of the last row, which takes no deposit but may turn a ray back.
  struct Asked {
    std::int16_t x, y;
    bool blocks;
  };
  // Rows 1..49 carry noise, the last row never does; the border and the last row never
  // take this pass, so every ray that reaches them comes here.
  bool FirstReach(int at, int value) {
    const int x = at / kGridRows, y = at % kGridRows;
    if (x < 1 || x > kMapWidth || y < 1 || y >= kMapHeight) return Edge(x, y);
    Reached& cell = Cells[at];
    cell = {pass_, static_cast<std::int16_t>(value), static_cast<std::int16_t>(value), BlocksSightAt(x, y)};
    order_.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), cell.blocks});
    return cell.blocks;
  }
  bool Edge(int x, int y) {
    if (!OnMap(x, y)) return true;
    const bool blocks = BlocksSightAt(x, y);
    if (EdgePass[x - 1] != pass_) {
      EdgePass[x - 1] = pass_;
      edges_.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), blocks});
    }
    return blocks;
  }
  void Stamp() {
    changes_ = LookChanges();
    sweep_ = CurrentSweep();
  }
  // What the trace being made has left in each cell so far: valid only where the pass is
  // this one's. The cells are listed in the order the rays first reached them. A ray's
  // values never pass twice the loudest noise either way, and the small cells of the grid
  // keep it in the nearest cache.
  struct Reached {
    std::uint16_t pass;
    std::int16_t strongest, last;
    bool blocks;
  };
  static_assert(sizeof(Reached) == 8);
  static void NextPass() {
    if (++passes_ != 0) return;
    for (Reached& cell : Cells) cell.pass = 0;
    for (std::uint16_t& pass : EdgePass) pass = 0;
    passes_ = 1;
  }
  static inline Reached Cells[(kMapWidth + 2) * kGridRows];
  static inline std::vector<Asked> order_;
  static inline std::uint16_t EdgePass[kMapWidth];
  static inline std::uint16_t passes_ = 0;
  MapPos from_{};
  int strength_ = -1;
  std::uint64_t changes_ = 0, sweep_ = 0;
  std::uint16_t pass_ = 0;
  std::vector<Mark> marks_;
  std::vector<Asked> edges_;
};

// One ray of a noise: its strength falls by one a cell, and it comes back off walls. A
// diagonal ray moves both ways at once; any other runs along its long axis (major) and
// steps aside (minor) once a run.
void CastDiagonalRay(NoiseTrace& trace, MapPos from, int a, int b, int strength) {
  int x = from.x, y = from.y, dx = Sign(a), dy = Sign(b), i = 0;
  int at = NoiseTrace::GridIndex(x, y), step = dx * NoiseTrace::kGridRows + dy;
  const int steps = std::abs(b);
  while (y > 1 && x > 1 && i <= strength)
    for (int k = 0; k < steps; ++k) {
      x += dx;
      y += dy;
      at += step;
      if (trace.Reach(at, strength - i++)) {
        dx = -dx;
        dy = -dy;
        step = -step;
      }
    }
}

template <bool kHorizontal>
void CastStraightRay(NoiseTrace& trace, MapPos from, int majorStep, int minorStep, int strength) {
  constexpr int kMajorStride = kHorizontal ? NoiseTrace::kGridRows : 1;
  constexpr int kMinorStride = kHorizontal ? 1 : NoiseTrace::kGridRows;
  int major = kHorizontal ? from.x : from.y, minor = kHorizontal ? from.y : from.x;
  int at = NoiseTrace::GridIndex(from.x, from.y);
  const int start = major, length = std::abs(majorStep);
  int majorDir = Sign(majorStep), minorDir = Sign(minorStep), i = 0;
  // The first run is the whole step long, every later one a cell shorter; a ray that has
  // gone as far along its axis as the noise is strong only steps aside.
  for (int run = length; major > 1 && minor > 1 && i <= strength; run = length - 1) {
    for (int k = 0; k < run && std::abs(major - start) < strength; ++k) {
      major += majorDir;
      at += majorDir * kMajorStride;
      if (trace.Reach(at, strength - i++)) majorDir = -majorDir;
    }
    minor += minorDir;
    at += minorDir * kMinorStride;
    if (trace.Reach(at, strength - i++)) minorDir = -minorDir;
  }
}

void CastNoiseRay(NoiseTrace& trace, MapPos from, int a, int b, int strength) {
  if (std::abs(a) == std::abs(b)) CastDiagonalRay(trace, from, a, b, strength);
  else if (std::abs(b) < std::abs(a)) CastStraightRay<true>(trace, from, a, b, strength);
  else CastStraightRay<false>(trace, from, b, a, strength);
}

void NoiseTrace::Make(MapPos from, int strength) {
  from_ = from;
  strength_ = strength;
  Stamp();
  order_.clear();
  edges_.clear();
  NextPass();
  pass_ = passes_;
  // The rules make noise only on the map; a ray from anywhere else would leave the grid.
  const int rayCount = OnMap(from.x, from.y) ? strength : 0;
  for (int k = 1; k <= rayCount; ++k) {
    const int rays[12][2] = {{k, 1},  {k, -1},  {-k, 1}, {-k, -1}, {1, k},  {1, -k},
                             {-1, k}, {-1, -k}, {1, 1},  {1, -1},  {-1, 1}, {-1, -1}};
    // The four diagonals are the same ray for every k: cast again, they would leave the
    // same values from the same source, so they go once.
    const int count = k == 1 ? 12 : 8;
    for (int r = 0; r < count; ++r) CastNoiseRay(*this, from, rays[r][0], rays[r][1], strength);
  }
  marks_.clear();
  for (const Asked& at : order_) {
    const Reached& cell = Cells[GridIndex(at.x, at.y)];
    marks_.push_back({&LevelMap.At(at.x, at.y), cell.strongest, cell.last, at.x, at.y, cell.blocks});
  }
}

// Every hunter's voice in a sweep spreads from the hero's cell, most with one of a few
// strengths, and a listening hero hears every creature from where it stands, most of them
// where they stood the last time: the traces are kept and laid again while they hold.
NoiseTrace& TraceFor(MapPos from, int strength) {
  static std::vector<NoiseTrace> traces(kKeptTraces);
  static std::size_t next = 0;
  for (NoiseTrace& trace : traces)
    if (trace.Is(from, strength)) {
      if (!trace.StillHolds()) trace.Make(from, strength);
      return trace;
    }
  NoiseTrace& trace = traces[next++ % traces.size()];
  trace.Make(from, strength);
  return trace;
}

// The creature heard at the hero's cell, or 0: no person, not the hero himself, and only
// a noise stronger than the threshold (which a keen or a dull ear may put past any noise).
int HeardSource(std::int64_t threshold) {
  const TMapCell& here = LevelMap.At(Hero.X, Hero.Y);
  const int source = here.NoiseSource;
  if (source >= 60000 || source == -1 || source == 0 || here.Noise <= threshold) return 0;
  return source;
}

bool PersonOnLevel() {
  return std::ranges::any_of(CellsThatMayHoldCreatures(), [](MapPos at) {
    return CreatureAt(at.x, at.y) && LevelMap.At(at.x, at.y).Monster.Number > 60000;
  });
}

}  // namespace

std::string MonsterName(int number) { return std::string(GetMonster(number).Name); }

void ClearNoise() {
  noiseWritten.ResetAll([](TMapCell& cell) { cell.Noise = cell.NoiseSource = 0; });
}

void LeaveHeroTraces() {
  TMapCell& here = LevelMap.At(Hero.X, Hero.Y);
  here.Scent = Hero.ScentValue;
  here.ScentSource = -1;
  here.Noise = Hero.NoiseValue;
  here.NoiseSource = -1;
  noiseWritten.Note(Hero.X, Hero.Y);
  scentLeft.Note(Hero.X, Hero.Y);
}

void MakeNoise(int /*x*/, int /*y*/, int source, int strength) {
  SpreadNoise({Hero.X, Hero.Y}, strength < 0 ? 1 : strength, source);
}

void HeroAttackNoise(int /*x*/, int /*y*/) {
  const int strength = (100 - Hero.Stealth) / 4;
  SpreadNoise({Hero.X, Hero.Y}, strength < 0 ? 1 : strength, -1);
}

void SpreadNoise(MapPos from, int strength, int source) {
  if (Hero.Location == "main") return;
  TraceFor(from, std::min(strength, kLoudestNoise)).Lay(source);
}

void NoteScentAt(int x, int y) { scentLeft.Note(x, y); }

void FadeScent() {
  scentLeft.Sweep([](TMapCell& cell) {
    if (cell.Scent > 0 && --cell.Scent == 0) cell.ScentSource = 0;
    return cell.Scent > 0;
  });
}

void PassiveHearing() {
  if (Hero.Deafness > 0) return;
  const int source = HeardSource(15 - std::int64_t{Hero.Focus});
  if (source == 0 || source == Hero.HeardMonster) return;
  Hero.HeardMonster = source;
  // A creature in plain view needs no ears.
  if (MonstersInView() == 0)
    AddMessage(std::string("Вы слышите: поблизости "_cp) + MonsterName(source), MessageKind::Plain, false, false);
}

void ListenCommand() {
  const int heroX = Hero.X, heroY = Hero.Y;
  // The creatures raise their voices row by row; a noise moves none of them.
  std::vector<MapPos> voices = CellsThatMayHoldCreatures();
  std::ranges::stable_sort(voices, {}, &MapPos::y);
  for (const auto [x, y] : voices) {
    const TLiveMonster& monster = LevelMap.At(x, y).Monster;
    if (!CreatureAt(x, y) || IsTownsfolk(monster.Number)) continue;
    // Every noise spreads from where the hero stands: he is put in the creature's place
    // for its voice, and back.
    Hero.X = x;
    Hero.Y = y;
    MakeNoise(x, y, monster.Number, GetMonster(monster.Number).VoiceStrength);
    Hero.X = heroX;
    Hero.Y = heroY;
  }
  const int source = HeardSource(12 - std::int64_t{Hero.Focus});
  if (source == 0) return;
  Hero.HeardMonster = source;
  AddMessage(std::string("Вы слышите: поблизости "_cp) + MonsterName(source), MessageKind::Plain, true, false);
}

void SniffCommand() {
  const TMapCell& here = LevelMap.At(Hero.X, Hero.Y);
  if (here.ScentSource < 60000 && here.ScentSource != -1 && here.Scent > 500 - 5 * std::int64_t{Hero.Focus}) {
    Hero.SmelledMonster = here.ScentSource;
    AddMessage(std::string("Вы чуете "_cp) + MonsterName(here.ScentSource), MessageKind::Plain, true, false);
  } else {
    AddMessage("Вы не чувствуете ничего особенного"_cp, MessageKind::Plain, true, false);
    Hero.SmelledMonster = 0;
  }
}

void ScentCheck() {
  const TMapCell& here = LevelMap.At(Hero.X, Hero.Y);
  const int source = here.ScentSource;
  const bool smelled =
      source < 60000 && source != -1 && here.Scent > 500 - 2 * std::int64_t{Hero.Focus} && source != Hero.SmelledMonster;
  // Most turns nothing is smelled and nothing was: then a person on the level changes
  // nothing either, and the level need not be searched for one.
  if (!smelled && (source == Hero.SmelledMonster || Hero.SmelledMonster == 0)) return;
  if (PersonOnLevel()) return;
  if (smelled) {
    AddMessage(std::string("Вы чуете "_cp) + MonsterName(source), MessageKind::Plain, true, false);
    Hero.SmelledMonster = source;
  } else if (source != Hero.SmelledMonster) {
    Hero.SmelledMonster = 0;
  }
}
