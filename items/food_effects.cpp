/*
 * The procedures of food, drink and medical items. Most first check whether they would change
 * anything and fall back to NothingFelt, then heal, feed, stanch or energise through the shared
 * helpers. Water and cola leave an empty bottle with the hero. The three int parameters follow the
 * common procedure signature; only the eating procedures read the third, as the amount.
 */
#include "console/cp1251.h"
#include "items/backpack.h"
#include "items/item_effects.h"
#include "items/skills.h"
#include "ui/messages.h"
#include "world/random.h"
#include "world/records.h"

namespace {

constexpr int kEmptyBottleItem = 1013;

// The bottle is the hero's to keep; with no room in the backpack it goes down beside him.
void KeepEmptyBottle() {
  if (!AddToBackpack(kEmptyBottleItem, 1)) DropNear(Hero.X, Hero.Y, kEmptyBottleItem, 1);
}

bool HurtOrBleeding() { return HeroHurt() || Hero.Bleeding > 0; }

int MedicineSkill() { return HeroSkill(ItemSkill::Medicine); }

}  // namespace

void DrinkWater(int, int, int) {
  AddMessage("Вы утолили жажду"_cp, MessageKind::Plain);
  if (Random(10) % 4 == 0) StopBleeding(2);
  KeepEmptyBottle();
}

void EatFood(int, int, int amount) { Eat(amount); }

void EatMould(int, int, int amount) {
  Eat(amount);
  // A roll divisible by 3 spares the hero; otherwise Disease grows and the message depends on
  // whether he was already ill.
  if (Random(10) % 3 == 0) return;
  const bool wasIll = Hero.Disease > 0;
  Hero.Disease += Random(5) + 5;
  AddMessage(
      wasIll ? "Вы чувствуете себя хуже - болезнь усиливается"_cp : "Вам становится плохо... похоже, вы заболели"_cp,
      MessageKind::Plain);
}

void ApplyBandage(int, int, int) {
  if (!HurtOrBleeding()) return NothingFelt();
  Heal(Random(5) + 6);
  // Stanching grows with medicine skill: skill 8 stops 8 / 4 + 2 = 4 points.
  StopBleeding(MedicineSkill() / 4 + 2);
}

void EatChocolateBar(int, int, int) {
  if (HeroSated() && !HeroHurt()) return NothingFelt();
  Heal(Random(3) + 2);
  Feed(Random(500) + 500);
}

void DrinkCola(int, int, int) {
  if (HeroSated() && !HeroHurt()) {
    NothingFelt();
  } else {
    // Draws in a fixed order, so that a seed replays the same game on any compiler.
    const int first = Random(2);
    const int second = Random(2);
    Heal(first + second + Random(2));
    Feed(Random(300) + 200);
  }
  KeepEmptyBottle();
}

void DrinkEnergyDrink(int, int, int) {
  // Only an unhurt hero who is not bleeding and whose energy is already above that level feels
  // nothing.
  if (Hero.Bleeding == 0 && Hero.Energy > 65529 && !HeroHurt()) return NothingFelt();
  StopBleeding(Random(2) + 1);
  Energize(Random(5000) + 15000);
  Heal(Random(3) + 7);
}

void UseFieldKit(int, int, int) {
  if (!HurtOrBleeding()) return NothingFelt();
  const int base = Random(25);
  Heal(base + Random(MedicineSkill()) + 25);
  StopBleeding(Random(2) + 2);
}

void UseMedKit(int, int, int) {
  if (!HurtOrBleeding()) return NothingFelt();
  const int base = Random(50);
  Heal(base + Random(MedicineSkill()) + 50);
  StopBleeding(Random(3) + 4);
}

void UseDoctorBag(int, int, int) {
  if (!HeroHurt()) return NothingFelt();
  // Asks for the whole shortfall plus 2, which Heal clamps: health 40 of 100 gets Heal(62) and
  // ends at 100 with the full-health message. Bleeding alone does not make the bag work; only a
  // hurt hero passes the check.
  Heal(Hero.MaxHealth - Hero.Health + 2);
  StopBleeding(10000);
}
