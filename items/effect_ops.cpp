/*
 * Shared steps that item effects build on: healing, stanching, feeding and energising the hero,
 * each clamped at its ceiling and announced with a message, plus a status attack that adds to a
 * counter and the searches for a random cell. Each cell search gathers every qualifying cell into
 * a vector and lets PickOne draw one with Random, so a search that finds nothing yields no
 * position. Nothing here blocks or asks the player; callers decide what a refusal means.
 */
#include <algorithm>
#include <vector>

#include "console/cp1251.h"
#include "items/item_effects.h"
#include "ui/messages.h"
#include "world/map.h"
#include "world/random.h"
#include "world/records.h"

namespace {

// Satiety and Energy top out here; HeroSated, Feed and Energize compare against exactly these
// values.
constexpr std::int32_t kSated = 65535;
constexpr std::int32_t kFullEnergy = 65535;

// Read after Feed has added: satiety 400 plus 300 gives 700, the second band; anything from 10000
// to 59999 falls through to the last line.
std::string_view HungerText(std::int32_t satiety) {
  if (satiety < 500) return "Вы по-прежнему умираете от голода"_cp;
  if (satiety < 1000) return "Вы все еще чувствуете себя очень голодным"_cp;
  if (satiety <= 9999) return "Чувство голода все еще дает о себе знать"_cp;
  if (satiety > 59999) return "Вы чувствуете себя сытым"_cp;
  return "Чувство голода утихло"_cp;
}

// The hero's own cell is never vacant, so nothing lands on him.
bool Vacant(int x, int y) { return !BlocksMoveAt(x, y) && !CreatureAt(x, y) && (x != Hero.X || y != Hero.Y); }

// Only cells the hero has seen count, so a random jump never lands somewhere he has not mapped.
bool SeenByHero(int x, int y) { return LevelMap.At(x, y).Remembered != 0; }

std::optional<MapPos> PickOne(const std::vector<MapPos>& cells) {
  if (cells.empty()) return std::nullopt;
  return cells[static_cast<std::size_t>(Random(static_cast<int>(cells.size())))];
}

}  // namespace

bool HeroHurt() { return Hero.Health < Hero.MaxHealth; }
bool HeroSated() { return Hero.Satiety >= kSated; }

void NothingFelt() { AddMessage("Вы ничего не чувствуете"_cp, MessageKind::Plain); }

// At full health it says nothing. A gain that would pass the maximum clamps to it: health 95 of
// 100 with Heal(10) becomes 100 with the full-health message.
void Heal(int n) {
  if (Hero.Health >= Hero.MaxHealth) return;
  if (Hero.Health + n > Hero.MaxHealth) {
    Hero.Health = Hero.MaxHealth;
    AddMessage("Вы полностью здоровы"_cp, MessageKind::Plain);
  } else {
    Hero.Health += n;
    AddMessage("Вы чувствуете себя лучше"_cp, MessageKind::Plain);
  }
}

void StopBleeding(int n) {
  // Bleeding 3 with n 2 leaves 1 and says it goes on; n 3 or more stops it.
  if (Hero.Bleeding == 0) return;
  if (Hero.Bleeding - n <= 0) {
    Hero.Bleeding = 0;
    AddMessage("Кровотечение из раны прекратилось"_cp, MessageKind::Plain);
  } else {
    Hero.Bleeding -= n;
    AddMessage("Вы продолжаете истекать кровью"_cp, MessageKind::Plain);
  }
}

void Feed(int n) {
  // Satiety 65000 fed 1000 would pass the ceiling, so the else branch sets it to full.
  if (Hero.Satiety == kSated) return;
  if (Hero.Satiety + n <= kSated) {
    Hero.Satiety += n;
    AddMessage(HungerText(Hero.Satiety), MessageKind::Plain);
  } else {
    Hero.Satiety = kSated;
    AddMessage("Вы чувствуете себя сытым"_cp, MessageKind::Plain);
  }
}

// A stomach within a bite of full takes nothing more.
void Eat(int n) {
  if (Hero.Satiety < kSated - 5)
    Feed(n);
  else
    NothingFelt();
}

void Energize(int n) {
  if (Hero.Energy == kFullEnergy) return;
  // The message shows even when the gain is clipped at the ceiling.
  Hero.Energy = std::min(kFullEnergy, Hero.Energy + n);
  AddMessage("Вы чувствуете прилив энергии"_cp, MessageKind::Plain);
}

void StatusAttack(std::int32_t& counter, int resistance, std::string_view hitText, std::string_view resistText) {
  const int strength = Random(10) + 20;
  // A resistance equal to the strength still shows the hit text but adds nothing.
  if (strength - resistance < 0) {
    AddMessage(resistText, MessageKind::Plain);
    return;
  }
  AddMessage(hitText, MessageKind::Plain);
  counter += strength - resistance;
}

std::optional<MapPos> RandomFreeCell() {
  std::vector<MapPos> cells;
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y)
      if (Vacant(x, y) && SeenByHero(x, y)) cells.push_back({x, y});
  return PickOne(cells);
}

std::optional<MapPos> FreeNeighbour() {
  // A hero on the border row or column gets nothing, so the 3x3 scan never leaves the map. Unlike
  // Vacant, creatures are not checked here, only passability and an item-free cell.
  if (Hero.X < 2 || Hero.X > kMapWidth - 1 || Hero.Y < 2 || Hero.Y > kMapHeight - 1) return std::nullopt;
  std::vector<MapPos> cells;
  for (int y = Hero.Y - 1; y <= Hero.Y + 1; ++y)
    for (int x = Hero.X - 1; x <= Hero.X + 1; ++x)
      if ((x != Hero.X || y != Hero.Y) && !BlocksMoveAt(x, y) && LevelMap.At(x, y).Item == 0) cells.push_back({x, y});
  return PickOne(cells);
}

bool TeleportWithin(int left, int top, int right, int bottom) {
  std::vector<MapPos> cells;
  // The rectangle is clipped to the map, so bounds past its edges are allowed.
  for (int x = std::max(left, 1); x <= std::min(right, kMapWidth); ++x)
    for (int y = std::max(top, 1); y <= std::min(bottom, kMapHeight); ++y)
      if (Vacant(x, y)) cells.push_back({x, y});
  const std::optional<MapPos> to = PickOne(cells);
  // With no vacant cell the hero stays where he is and the caller learns it from false.
  if (!to) {
    AddMessage("Ничего не происходит - похоже, перенестись просто некуда"_cp, MessageKind::Plain);
    return false;
  }
  Hero.X = to->x;
  Hero.Y = to->y;
  return true;
}
