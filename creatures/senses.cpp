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
#include "world/map.h"
#include "world/position.h"
#include "world/records.h"

namespace {

// A ray never runs longer than the map is wide, and a louder noise leaves what this one
// leaves: its cost stays bounded whatever a script or a damaged record makes of a strength.
constexpr int kLoudestNoise = kMapWidth;

// What one noise leaves in the cells it reaches. A cell keeps a deposit no weaker than what
// it holds, or any deposit over the hero's own (source -1) noise; so of all the deposits a
// noise makes in a cell only the strongest and the last can count, and laying those two
// leaves the cell as laying them all in their order would.
class NoiseTrace {
 public:
  void Start(MapPos from, int strength) {
    from_ = from;
    strength_ = strength;
    changes_ = LookChanges();
    sweep_ = CurrentSweep();
    marks_.clear();
    pass_ = ++passes_;
  }
  bool Matches(MapPos from, int strength) const {
    return from_.x == from.x && from_.y == from.y && strength_ == strength && changes_ == LookChanges() &&
           sweep_ == CurrentSweep();
  }
  // A deposit in a cell the noise reaches; true when the cell turns it back. Rows 1..49
  // carry noise, the last row never does. Rays cross most cells many times: what a cell
  // does to a noise is asked of the map only the first time.
  bool Reach(int x, int y, int value) {
    if (x < 1 || x > kMapWidth || y < 1 || y > kMapHeight - 1) return !OnMap(x, y) || BlocksSightAt(x, y);
    int& slot = Slot[x - 1][y - 1];
    if (SlotPass[x - 1][y - 1] != pass_) {
      SlotPass[x - 1][y - 1] = pass_;
      slot = static_cast<int>(marks_.size());
      const bool blocks = BlocksSightAt(x, y);
      marks_.push_back({&LevelMap.At(x, y), value, value, blocks});
      return blocks;
    }
    Mark& mark = marks_[static_cast<std::size_t>(slot)];
    if (value > mark.strongest) mark.strongest = value;
    mark.last = value;
    return mark.blocks;
  }
  void Lay(int source) const {
    for (const Mark& mark : marks_) {
      TMapCell& cell = *mark.cell;
      if (mark.strongest >= cell.Noise || cell.NoiseSource == -1) {
        cell.Noise = source == -1 ? mark.last : mark.strongest;
        cell.NoiseSource = source;
      }
    }
  }

 private:
  struct Mark {
    TMapCell* cell;
    int strongest, last;
    bool blocks;
  };
  // Which mark a cell has in the trace being made: valid only where its pass is this one's.
  static inline int Slot[kMapWidth][kMapHeight];
  static inline std::uint32_t SlotPass[kMapWidth][kMapHeight];
  static inline std::uint32_t passes_ = 0;
  MapPos from_{};
  int strength_ = -1;
  std::uint64_t changes_ = 0, sweep_ = 0;
  std::uint32_t pass_ = 0;
  std::vector<Mark> marks_;
};

// One ray of a noise: its strength falls by one a cell, and it comes back off walls.
// major/minor name the ray's long and short axes; the loops are the same for both.
void CastNoiseRay(NoiseTrace& trace, MapPos from, int a, int b, int strength) {
  int x = from.x, y = from.y;
  const int px = from.x, py = from.y;
  int i = 0;
  auto reachBlocked = [&] { return trace.Reach(x, y, strength - i++); };
  if (std::abs(a) == std::abs(b)) {
    while (y > 1 && x > 1 && i <= strength)
      for (int k = 0; k < std::abs(b); ++k) {
        x += Sign(a);
        y += Sign(b);
        if (reachBlocked()) {
          a = -a;
          b = -b;
        }
      }
    return;
  }
  const bool horizontal = std::abs(b) < std::abs(a);
  int& major = horizontal ? x : y;
  int& minor = horizontal ? y : x;
  const int majorStart = horizontal ? px : py;
  int& majorStep = horizontal ? a : b;
  int& minorStep = horizontal ? b : a;
  int run = std::abs(majorStep);
  while (y > 1 && x > 1 && i <= strength) {
    for (int k = 0; k < run; ++k) {
      if (std::abs(major - majorStart) < strength) {
        major += Sign(majorStep);
        if (reachBlocked()) majorStep = -majorStep;
      }
    }
    run = std::abs(majorStep) - 1;
    minor += Sign(minorStep);
    if (reachBlocked()) minorStep = -minorStep;
  }
}

void TraceNoise(NoiseTrace& trace, MapPos from, int strength) {
  trace.Start(from, strength);
  for (int k = 1; k <= strength; ++k) {
    const int rays[12][2] = {{k, 1},  {k, -1},  {-k, 1}, {-k, -1}, {1, k},  {1, -k},
                             {-1, k}, {-1, -k}, {1, 1},  {1, -1},  {-1, 1}, {-1, -1}};
    // The four diagonals are the same ray for every k: cast again, they would leave the
    // same values from the same source, so they go once.
    const int count = k == 1 ? 12 : 8;
    for (int r = 0; r < count; ++r) CastNoiseRay(trace, from, rays[r][0], rays[r][1], strength);
  }
}

// During a sweep of monster turns every hunter's voice spreads from the hero's cell, most
// with one of a few strengths: each is traced once and laid again for the next voices.
NoiseTrace& TraceFor(MapPos from, int strength) {
  static std::vector<NoiseTrace> traces(8);
  static std::size_t next = 0;
  if (CurrentSweep() != 0)
    for (NoiseTrace& trace : traces)
      if (trace.Matches(from, strength)) return trace;
  NoiseTrace& trace = traces[next++ % traces.size()];
  TraceNoise(trace, from, strength);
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
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y)
      if (CreatureAt(x, y) && LevelMap.At(x, y).Monster.Number > 60000) return true;
  return false;
}

}  // namespace

std::string MonsterName(int number) { return std::string(GetMonster(number).Name); }

void ClearNoise() {
  for (auto& column : LevelMap.Cells)
    for (TMapCell& cell : column) cell.Noise = cell.NoiseSource = 0;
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

void FadeScent() {
  for (auto& column : LevelMap.Cells)
    for (TMapCell& cell : column)
      if (cell.Scent > 0 && --cell.Scent == 0) cell.ScentSource = 0;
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
  for (int y = 1; y <= kMapHeight; ++y)
    for (int x = 1; x <= kMapWidth; ++x) {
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
  if (PersonOnLevel()) return;
  const TMapCell& here = LevelMap.At(Hero.X, Hero.Y);
  const int source = here.ScentSource;
  if (source < 60000 && source != -1 && here.Scent > 500 - 2 * std::int64_t{Hero.Focus} && source != Hero.SmelledMonster) {
    AddMessage(std::string("Вы чуете "_cp) + MonsterName(source), MessageKind::Plain, true, false);
    Hero.SmelledMonster = source;
  } else if (source != Hero.SmelledMonster) {
    Hero.SmelledMonster = 0;
  }
}
