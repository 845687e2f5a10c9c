#include "creatures/monster_turns.h"

#include <array>
#include <bit>
#include <cstdlib>
#include <vector>
#include <string>

#include "catalogue/items.h"
#include "catalogue/monsters.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "creatures/behaviours.h"
#include "creatures/damage.h"
#include "creatures/monster_text.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "world/live_monsters.h"
#include "world/map.h"
#include "world/position.h"
#include "world/random.h"
#include "world/chronicle.h"
#include "world/records.h"
#include "world/sight.h"

namespace {

bool NextToHero(int x, int y) { return std::abs(x - Hero.X) <= 1 && std::abs(y - Hero.Y) <= 1; }

// Armour soaks part of a blow: a random share and a fixed share, by where it is worn.
struct ArmourShare {
  EquipSlot slot;
  int randomDiv, randomMul;  // Random((P div randomDiv) * randomMul)
  int fixedDiv;              // P below it counts whole, else P div fixedDiv
  int fixedTimes;
};

// clang-format off
constexpr ArmourShare kArmourShares[] = {
    // slot     randomDiv randomMul fixedDiv fixedTimes
    {kShield,   2,        1,        2,       1},
    {kHead,     3,        2,        3,       1},
    {kFeet,     3,        2,        3,       1},
    {kArmour,   3,        1,        3,       2},
    {kBack,     2,        1,        2,       1},
    {kLegs,     2,        1,        2,       1},
    {kHands,    2,        1,        2,       1},
};
// clang-format on

int WornPower(EquipSlot slot) { return FindItem(Hero.Equipment[slot]).Power; }

// Blanks over the start of row 51 where the blow's colour was set.
void BlankStrikeRow() {
  GotoXY(1, 51);
  while (WhereX() < 45) ConWrite(" ");
}

void RollIllness(const TMonster& row) {
  if (Random(255) <= row.Chance_bolen) {
    if (Hero.Disease < 255 && ++Hero.Disease == 1) {
      RefreshConditionLine();
      AddMessage("Вам становится плохо... похоже, вы заболели"_cp, MessageKind::Notice, true);
    }
  } else if (Random(255) <= row.Chance_blood) {
    if (Hero.Bleeding < 255 && ++Hero.Bleeding == 1) {
      RefreshConditionLine();
      AddMessage("Кровотечение из раны не прекращается..."_cp, MessageKind::Notice, true);
    }
  }
}

std::uint64_t sweepsStarted = 0;
std::uint64_t sweepUnderWay = 0;

// The living of a level by rows, one bit a column, for a sweep to visit row by row; and the
// cells whose marks of having acted the sweep takes off at its end. A monster comes into a
// cell in a sweep only by a move, which marks it as having acted, or by being placed, which
// is counted: the rows are read again after a placing.
class SweepRows {
 public:
  void Read() {
    for (auto& row : rows_) row = {};
    for (const auto [x, y] : CellsThatMayHoldCreatures()) {
      const TLiveMonster& block = LevelMap.At(x, y).Monster;
      if (block.Number >= 1 && block.Health >= 1) rows_[y - 1][(x - 1) / 64] |= std::uint64_t{1} << ((x - 1) % 64);
      if (block.Acted != 0) marked_.push_back({x, y});
    }
    placed_ = CreaturesPlaced();
  }
  // After a monster's turn: a creature placed meanwhile may stand further on.
  void Follow() {
    if (placed_ != CreaturesPlaced()) Read();
  }
  // The first column from x on in row y that held a creature, or 0.
  int Next(int y, int x) const {
    for (; x <= kMapWidth; x = (x - 1) / 64 * 64 + 65) {
      const std::uint64_t word = rows_[y - 1][(x - 1) / 64] >> ((x - 1) % 64);
      if (word != 0) return x + std::countr_zero(word);
    }
    return 0;
  }
  void Mark(int x, int y) { marked_.push_back({x, y}); }
  void ClearMarks() {
    for (const MapPos at : marked_) LevelMap.At(at.x, at.y).Monster.Acted = 0;
    marked_.clear();
  }

 private:
  std::array<std::array<std::uint64_t, (kMapWidth + 63) / 64>, kMapHeight> rows_{};
  std::vector<MapPos> marked_;
  std::uint64_t placed_ = 0;
};

SweepRows sweepRows;

}  // namespace

MonsterSweep::MonsterSweep() { sweepUnderWay = ++sweepsStarted; }
MonsterSweep::~MonsterSweep() { sweepUnderWay = 0; }
std::uint64_t CurrentSweep() { return sweepUnderWay; }

void NoteActedAt(int x, int y) {
  if (sweepUnderWay != 0) sweepRows.Mark(x, y);
}

void MonsterTurns() {
  // A sweep cut short (the hero killed, the window closed) leaves no monster marked.
  struct ClearMarksAfter {
    ~ClearMarksAfter() { sweepRows.ClearMarks(); }
  } clearMarks;
  const MonsterSweep sweep;
  sweepRows.Read();
  for (int y = 1; y <= kMapHeight; ++y)
    for (int x = sweepRows.Next(y, 1); x != 0; x = x < kMapWidth ? sweepRows.Next(y, x + 1) : 0) {
      TLiveMonster& block = LevelMap.At(x, y).Monster;
      if (!CreatureAt(x, y) || block.Acted != 0) continue;
      RunBehaviour(x, y);
      if (block.Number != 0) {
        block.Acted = 1;
        sweepRows.Mark(x, y);
      }
      sweepRows.Follow();
    }
}

void RedrawSeenCells() {
  // Drawing a seen cell marks it seen again and lists no new cell.
  for (const auto [x, y] : CellsSeenNow())
    if (!(x == Hero.X && y == Hero.Y)) DrawCell(x, y, Hero.InfraredGlasses ? kRed : kWhite);
  GotoXY(Hero.X, Hero.Y);
}

int MonstersInView() {
  int count = 0;
  for (const auto [x, y] : CellsSeenNow()) count += CreatureAt(x, y);
  return count;
}

bool SeesHero(int x, int y) { return LevelMap.At(x, y).SeenNow != 0 && Hero.Invisibility <= 0; }

bool BadlyWounded(int x, int y) {
  const TLiveMonster& block = LevelMap.At(x, y).Monster;
  return block.Health < GetMonster(block.Number).Health / 3 && Hero.Invisibility <= 0;
}

int SmellSource(int x, int y) {
  const TMapCell& cell = LevelMap.At(x, y);
  return cell.Scent >= GetMonster(cell.Monster.Number).Nyuh ? cell.ScentSource : 0;
}

int NoiseSource(int x, int y) {
  const TMapCell& cell = LevelMap.At(x, y);
  return cell.Noise >= GetMonster(cell.Monster.Number).Sluh ? cell.NoiseSource : 0;
}

void MonsterStrikesHero(std::int32_t number, int x, int y) {
  const TMonster row = GetMonster(number);
  if (Random(100) < row.Rasseyannost) {
    AddMessage(WhoAnd(row, x, y, " промахнулся"_cp, " промахнулась"_cp, " промахнулось"_cp), MessageKind::Alarm);
    return;
  }
  if (row.Strength == 0 || !NextToHero(x, y)) return;
  GotoXY(1, 51);
  TextColor(kLightRed);
  const int damage = Random(MonsterMeleePower(number));
  if (damage <= 0)
    AddMessage("Вы перенсли ранение без последствий"_cp, MessageKind::Alarm, true);
  else
    AddMessage(WhoAnd(row, x, y, " ранил вас на "_cp, " ранила вас на "_cp, " ранило вас на "_cp) + DamageUnits(damage),
               MessageKind::Alarm, true);
  BlankStrikeRow();
  GotoXY(Hero.X, Hero.Y);
  Hero.Health -= damage;
  if (damage > 0) NoteHarm(Harm::Creature, row.Name);
  RollIllness(row);
}

int MonsterMeleePower(std::int32_t number) {
  int power = GetMonster(number).Strength;
  for (const ArmourShare& share : kArmourShares) {
    const int p = WornPower(share.slot);
    power -= Random((p / share.randomDiv) * share.randomMul);
    power -= share.fixedTimes * (p < share.fixedDiv ? p : p / share.fixedDiv);
  }
  return power < 0 ? 0 : power;
}

void NeighboursStrikeHero() {
  static constexpr int kOrder[8][2] = {{-1, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {1, 0}, {0, -1}, {0, 1}};
  for (const auto& o : kOrder) {
    const int x = Hero.X + o[0], y = Hero.Y + o[1];
    if (CreatureAt(x, y) && !IsTownsfolk(LevelMap.At(x, y).Monster.Number))
      MonsterStrikesHero(LevelMap.At(x, y).Monster.Number, x, y);
  }
}

void MonsterFires(int x, int y) {
  const TLiveMonster& block = LevelMap.At(x, y).Monster;
  const std::int32_t weapon = block.Weapon;
  const TMonster row = GetMonster(block.Number);
  const int shots = FindItem(weapon).Shots;
  for (int i = 0; i < shots; ++i) {
    // A blast of its own rocket may have killed the shooter.
    if (!CreatureAt(x, y) || block.Ammo <= 0) return;
    LevelMap.At(x, y).Monster.Ammo -= 1;
    FireProjectile(x, y, Hero.X, Hero.Y, weapon, row.Strength, row.Rasseyannost, false, IsExplosive(weapon),
                   TrailColor(weapon));
  }
}
