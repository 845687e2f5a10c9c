/*
 * Decides what a trap in a map cell, held as TrapKind and TrapStrength, does when the hero steps
 * on it, looks around or tries to disarm it. A trap counts as seen only once its cell's object is
 * the trap terrain; TrapKind alone leaves it hidden. Stepping rolls Notices. A miss runs
 * TriggerTrap, which applies the kind through GoOff and then clears a one-shot trap or reveals a
 * lasting one. A hit only reveals the trap. Disarming works on seen traps alone, and a failed try
 * sets the trap off. TrapOutcome::Fell is handed back so the caller can drop the hero a level.
 */
#include "creatures/traps.h"

#include <array>
#include <cstdlib>

#include "catalogue/items.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "world/map.h"
#include "world/random.h"
#include "world/chronicle.h"
#include "world/records.h"

namespace {

// A keen hero beats the draw: a modulus of 0 or 1 always wins, and past that the
// modulus grows again, so the keenest eyes succeed only half of the time.
bool BeatsTheOdds(int modulus) {
  modulus = std::abs(modulus);
  if (modulus <= 1) return true;
  return (Random(20) + 1) % modulus == 0;
}

// Focus 0 gives modulus 10. Focus 27 gives 1 and Focus 30 gives 0, and both always win. Focus 36
// gives -2, which is taken as 2.
bool Notices() { return BeatsTheOdds(10 - Hero.Focus / 3); }
// Disarming needs less. Focus 12 gives modulus 1 and Focus 18 gives -1, and both always win. Focus
// 21 gives -2.
bool Disarms() { return BeatsTheOdds(5 - Hero.Focus / 3); }

// A trap is seen when its cell shows the trap terrain. Reveal sets that terrain and a successful
// disarm clears it.
bool ShowsTrap(int x, int y) { return TileIs(x, y, Terrain::Trap); }

void Reveal(int x, int y) { SetObject(x, y, Terrain::Trap); }

void Pain(int strength) {
  Hero.Health -= strength + Random(FindItem(Hero.Equipment[kShield]).Power);
  NoteHarm(Harm::Trap);
}

// A weak trap troubles the hero a little; a strong one for as long as it beats his resistance.
void Afflict(std::int32_t& counter, int strength, int resistance) {
  // Example: strength 5 against resistance 3 stays under 6 and adds only a small draw. Strength 10
  // adds 10 - 3 + 3 = 10. At strength equal to resistance + 3 the gain jumps to 6.
  if (strength < resistance + 3) counter += Random(3);
  else counter += strength - resistance + 3;
}

void Poison(int strength) {
  Pain(strength);
  // Checked before the poison is raised, so the alarm appears only when the hero was not already
  // poisoned.
  if (Hero.Poison <= 0) AddMessage("Вы отравлены!"_cp, MessageKind::Alarm, true);
  // Each hit adds at least 1. Strength 10 against resistance 2 adds 5 - 2 + 1 = 4; strength 3
  // against 2 adds 1.
  if (strength / 2 < Hero.ResistPoison) Hero.Poison += 1;
  else Hero.Poison += strength / 2 - Hero.ResistPoison + 1;
}

void Teleport() {
  // Every cell that does not block movement and holds no creature, packed into one number. The
  // array is sized for the whole map, so it can hold them all.
  std::array<std::int32_t, kMapWidth * kMapHeight> free;
  int count = 0;
  // Map coordinates run from 1 to the width and height inclusive.
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y)
      if (!BlocksMoveAt(x, y) && !CreatureAt(x, y)) free[static_cast<std::size_t>(count++)] = PackPos(x, y);
  // With nowhere to go the trap does nothing, not even the message.
  if (count == 0) return;
  AddMessage("Вы попали в ловушку! Вы чувствуете, как летите куда-то сквозь пространство..."_cp, MessageKind::Alarm, true);
  // Each free cell is equally likely.
  const std::int32_t to = free[static_cast<std::size_t>(Random(count))];
  Hero.X = PackedX(to);
  Hero.Y = PackedY(to);
  RedrawAll();
  RefreshView(kWhite);
}

// The effect of the kind; true when the hero falls through.
bool GoOff(int kind, int strength) {
  // kind arrives with the one-shot bit already removed. A kind outside the list has no effect and
  // gives false.
  switch (kind) {
    case kTrapPain:
      AddMessage("Вы попали в ловушку! Вы чувствуете боль"_cp, MessageKind::Alarm, true);
      Pain(strength);
      break;
    case kTrapPoison:
      AddMessage("Вы попали в отравленную ловушку! Вы чувствуете боль"_cp, MessageKind::Alarm, true);
      Poison(strength);
      break;
    case kTrapFlash:
      AddMessage("Вы попали в ловушку! Яркая вспышка ослепляет вас..."_cp, MessageKind::Alarm, true);
      Afflict(Hero.Blindness, strength, Hero.ResistBlindness);
      break;
    case kTrapThunder:
      AddMessage("Вы попали в ловушку! Нестерпимый грохот откуда-то неподалеку оглушает вас..."_cp, MessageKind::Alarm,
                 true);
      Afflict(Hero.Deafness, strength, Hero.ResistDeafness);
      break;
    case kTrapBlow:
      AddMessage("Вы попали в ловушку! От сильного удара по голове у вас начинается контузия..."_cp,
                 MessageKind::Alarm, true);
      Afflict(Hero.Concussion, strength, Hero.ResistConcussion);
      break;
    // Teleport writes its own message, and only when it found a free cell.
    case kTrapTeleport: Teleport(); break;
    case kTrapDoor:
      AddMessage("Вы попали в ловушку! Земля уходит у вас из-под ног, вы летите вниз..."_cp, MessageKind::Alarm, true);
      // The fall itself is left to the caller through TrapOutcome::Fell.
      return true;
    default: break;
  }
  return false;
}

}  // namespace

TrapOutcome CheckTrapUnderfoot(int x, int y) {
  // Off the map nothing happens. TriggerTrap reads its cell without this check.
  if (!OnMap(x, y)) return TrapOutcome::None;
  const TMapCell& cell = LevelMap.At(x, y);
  // A TrapKind of 0 is no trap.
  if (cell.TrapKind == 0) return TrapOutcome::None;
  // An unnoticed trap fires and, unless it is one-shot, becomes visible.
  if (!Notices()) return TriggerTrap(x, y, cell.TrapKind, cell.TrapStrength, true);
  // A noticed trap never fires here. A seen one is passed; a hidden one is revealed, and the hero
  // stands on it unharmed.
  if (ShowsTrap(x, y)) {
    AddMessage("Вы успешно миновали ловушку"_cp, MessageKind::Plain, true);
  } else {
    AddMessage("Обнаружена ловушка!"_cp, MessageKind::Plain, true);
    Reveal(x, y);
  }
  return TrapOutcome::None;
}

void SpotTrapsAround(int x, int y) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      const int nx = x + dx, ny = y + dy;
      if ((dx == 0 && dy == 0) || !OnMap(nx, ny)) continue;
      // The checks run in this order so that only hidden traps cost a Notices roll, and each
      // hidden trap around gets its own roll.
      if (LevelMap.At(nx, ny).TrapKind == 0 || ShowsTrap(nx, ny) || !Notices()) continue;
      AddMessage("Обнаружена ловушка!"_cp, MessageKind::Plain, true);
      Reveal(nx, ny);
    }
}

TrapOutcome DisarmTrap(int x, int y) {
  if (!OnMap(x, y)) return TrapOutcome::None;
  // Only a seen trap can be disarmed. A hidden one in the given cell gets the nothing-to-disarm
  // message.
  if (!ShowsTrap(x, y)) {
    AddMessage("Здесь нечего обезвреживать"_cp, MessageKind::Plain, true, true);
    return TrapOutcome::None;
  }
  TMapCell& cell = LevelMap.At(x, y);
  if (!Disarms()) {
    AddMessage("Обезвреживание не удалось"_cp, MessageKind::Alarm, true, true);
    // A failed attempt sets the trap off without revealing it again, since it is already shown.
    return TriggerTrap(x, y, cell.TrapKind, cell.TrapStrength, false);
  }
  AddMessage("Ловушка обезврежена"_cp, MessageKind::Plain, true, true);
  // Clearing both the tile and the cell's trap data removes the trap for good.
  SetObject(x, y, Terrain::Nothing);
  cell.TrapKind = cell.TrapStrength = 0;
  return TrapOutcome::None;
}

TrapOutcome TriggerTrap(int x, int y, std::int32_t kind, int strength, bool reveal) {
  // The one-shot bit is stripped before the effect, so kind 65537 acts once as kTrapPain.
  const bool fell = GoOff(kind & ~kOneShotTrap, strength);
  // The cell is read without a map check, so callers must pass a cell on the map.
  TMapCell& cell = LevelMap.At(x, y);
  // A one-shot trap loses its kind and strength. A lasting one is revealed only when asked.
  if (kind & kOneShotTrap) cell.TrapKind = cell.TrapStrength = 0;
  else if (reveal) Reveal(x, y);
  return fell ? TrapOutcome::Fell : TrapOutcome::None;
}

TrapOutcome DisarmCommand() {
  // The eight neighbours, sides first and corners after. A trap is counted only when it is seen.
  static constexpr int kOrder[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
  int traps = 0;
  int only = 0;
  for (int i = 0; i < 8; ++i)
    if (ShowsTrap(Hero.X + kOrder[i][0], Hero.Y + kOrder[i][1]) && traps++ == 0) only = i;
  if (traps == 0) {
    AddMessage("Поблизости не видно ловушек"_cp, MessageKind::Plain);
    return TrapOutcome::None;
  }
  // A single seen trap is tried without asking for a direction.
  if (traps == 1) return DisarmTrap(Hero.X + kOrder[only][0], Hero.Y + kOrder[only][1]);
  AddMessage("Ловушку в каком направлении попытаться обезвредить?"_cp, MessageKind::Notice);
  // Indexed by the digit in numeric keypad layout. Key 8 steps y - 1, key 2 steps y + 1, key 7
  // steps both by -1 and key 3 both by +1. Entries 0 and 5 are never used.
  static constexpr int kKeys[10][2] = {{0, 0}, {-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  for (;;) {
    const char key = static_cast<char>(ReadKey());
    if (key == static_cast<char>(kKeyEsc)) {
      AddMessage("", MessageKind::Plain);
      return TrapOutcome::None;
    }
    // Any direction may be chosen, with or without a trap there; DisarmTrap then reports that
    // there is nothing to disarm. Other keys are ignored and the loop waits again.
    if (key >= '1' && key <= '9' && key != '5')
      return DisarmTrap(Hero.X + kKeys[key - '0'][0], Hero.Y + kKeys[key - '0'][1]);
  }
}
