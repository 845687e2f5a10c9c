#include <array>
#include <cstdint>
#include <string_view>

#include "catalogue/items.h"
#include "console/cp1251.h"
#include "items/backpack.h"
#include "items/item_effects.h"
#include "ui/messages.h"
#include "world/hero_limits.h"
#include "world/random.h"
#include "world/records.h"

namespace {

// What a technobracelet adds or takes.
constexpr std::int32_t kBraceletPower = 10;

// clang-format off
// The hero field of each HeroStat, by its number (0 unused).
constexpr std::array<std::int32_t THero::*, StatResistPoison + 1> kStatFields = {{
    // Field                   Stat
    nullptr,
    &THero::Strength,          // StatStrength
    &THero::Luck,              // StatLuck
    &THero::Intellect,         // StatIntellect
    &THero::Accuracy,          // StatAccuracy
    &THero::Focus,             // StatFocus
    &THero::ProtectBase,       // StatProtectBase
    &THero::ProtectFire,       // StatProtectFire
    &THero::ProtectElectric,   // StatProtectElectric
    &THero::ProtectPsi,        // StatProtectPsi
    &THero::ResistBlindness,   // StatResistBlindness
    &THero::ResistFear,        // StatResistFear
    &THero::ResistConcussion,  // StatResistConcussion
    &THero::ResistParalysis,   // StatResistParalysis
    &THero::ResistPoison,      // StatResistPoison
}};

struct TImplantStat {
  std::int32_t THero::*field;
  std::string_view message;
};

// The nine implant lines, each in three tiers: an implant raises the field of its line.
constexpr TImplantStat kImplantStats[] = {
    // Field                  Message
    {&THero::Strength,        "Установлено! Вы чувствуете себя сильнее..."_cp},
    {&THero::Intellect,       "Установлено! Вы чувствуете нечто необычное. Как будто кто-то щекочет вам мозг..."_cp},
    {&THero::ProtectBase,     "Установлено! Вы чувствуете, что ваша кожа стала заметно грубее"_cp},
    {&THero::ProtectFire,     "Установлено!"_cp},
    {&THero::ProtectElectric, "Установлено!"_cp},
    {&THero::ProtectPsi,      "Установлено!"_cp},
    {&THero::Focus,           "Установлено!"_cp},
    {&THero::Endurance,       "Установлено! Вы чувствуете, что ваш рюкзак стал легче..."_cp},
    {&THero::Accuracy,        "Установлено! Вы видите перед собой то, что не могли разглядеть раньше"_cp},
};
// clang-format on
constexpr int kImplantLines = static_cast<int>(std::size(kImplantStats));
constexpr int kImplantPlaces = kImplantLines * 4;

// A damaged row names no field: the bracelet then does nothing at all.
std::int32_t* StatField(int stat) {
  if (stat < StatStrength || stat > StatResistPoison) return nullptr;
  return &(Hero.*kStatFields[static_cast<std::size_t>(stat)]);
}

std::int32_t* CurseStore(int hand) {
  if (hand == kRightHand) return &Hero.RightBraceletCurse;
  if (hand == kLeftHand) return &Hero.LeftBraceletCurse;
  return nullptr;
}

// A curse leaves at least 1 of a field worth something and never drives it below zero.
std::int32_t CurseTakes(std::int32_t value) {
  if (value >= kBraceletPower + 2) return kBraceletPower;
  if (value <= 0) return 0;
  return value - 1;
}

}  // namespace

void RaiseStat(int, int, int stat) {
  if (std::int32_t* field = StatField(stat)) *field += kBraceletPower;
}

void LowerStat(int, int, int stat) {
  if (std::int32_t* field = StatField(stat)) *field -= kBraceletPower;
}

void CurseStat(int, int hand, int stat) {
  std::int32_t* field = StatField(stat);
  std::int32_t* store = CurseStore(hand);
  if (field == nullptr || store == nullptr) return;
  if (*field <= 0) *field = 0;
  const std::int32_t taken = CurseTakes(*field);
  *field -= taken;
  *store = taken;
}

// The store empties as it is given back, so a curse can never be lifted twice.
void LiftCurse(int, int hand, int stat) {
  std::int32_t* field = StatField(stat);
  std::int32_t* store = CurseStore(hand);
  if (field == nullptr || store == nullptr) return;
  *field += *store;
  *store = 0;
}

void InfravisionOn(int, int, int) { Hero.Infravision = 1; }
void InfravisionOff(int, int, int) { Hero.Infravision = 0; }

void NanoHeal(int, int, int) {
  if (!HeroHurt() && Hero.Bleeding <= 0) return NothingFelt();
  Heal(Random(12) + 13);
  StopBleeding(1);
}

void TurnInvisible(int, int, int) {
  if (Hero.Invisibility <= 0) AddMessage("Ваши очертания становятся все более расплывчатыми..."_cp, MessageKind::Plain);
  const int gain = Random(Hero.Luck + 30);
  // A script's luck may be vast; the turns of invisibility still stop at their bound.
  Hero.Invisibility = WithinLimit(std::int64_t{Hero.Invisibility} + gain + Hero.Luck, kCounterBound);
}

// The hero's body stays where it lies with its health kept; the command loop hands it back
// when the clone dies or "O" ends the scouting.
void LaunchScout(int, int, int) {
  if (Hero.ScoutMode) return;
  Hero.ScoutMode = 1;
  Hero.ScoutX = Hero.X;
  Hero.ScoutY = Hero.Y;
  Hero.ScoutHealth = Hero.Health;
  Hero.Health = 1;
}

void InstallImplant(int amount, int place, int) {
  if (place < 1 || place > kImplantPlaces) return;
  const int index = place - 1;
  if (place > kImplantLines && !Hero.ImplantInstalled[index - kImplantLines]) {
    AddMessage("Не установлен имплантант, необходимый для установки данного имплантанта"_cp, MessageKind::Alarm);
    return;
  }
  const TImplantStat& stat = kImplantStats[index % kImplantLines];
  Hero.*stat.field += amount;
  AddMessage(stat.message, MessageKind::Plain);
  Hero.ImplantInstalled[index] = 1;
}
