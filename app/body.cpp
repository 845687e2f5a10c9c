/*
 * Runs the hero's body one turn at a time and keeps the game clock in step. BodyTurn runs once per
 * turn: it shows any floor message, wears down invisibility and satiety, mends ailments, then
 * applies hunger, bleeding, fatigue and disease in that order. Hunger can end the game and fatigue
 * can make the hero faint. NormaliseClock carries seconds up through to years, applying the daily
 * disease when the hours pass midnight and checking the birthday last. Faint and Sleep let the
 * monsters act while the hero is out, then move the clock on and redraw the screen.
 */
#include "app/body.h"

#include <algorithm>
#include <array>
#include <limits>

#include "catalogue/locations.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "creatures/monster_turns.h"
#include "creatures/senses.h"
#include "items/backpack.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/wording.h"
#include "world/count_ending.h"
#include "world/calendar.h"
#include "world/chronicle.h"
#include "world/hero_limits.h"
#include "world/places.h"
#include "world/random.h"
#include "world/records.h"
#include "world/sight.h"

namespace {

// Years past the age of death, 0 before it.
int OldAgeExcess() { return Hero.Age >= Hero.DeathAge ? Hero.Age - Hero.DeathAge : 0; }

// Health gained or lost stays within what the record may hold, however sick or tough the hero.
void ChangeHealth(std::int64_t change) { Hero.Health = WithinLimit(std::int64_t{Hero.Health} + change, kHealthBound); }

// An ailment a step worse, never past its bound.
void Worsen(std::int32_t& counter) { counter = std::min(counter + 1, kCounterBound); }

// Ailments mend a step a turn; past the age of death only now and then.
bool Recovers() { return Hero.Age < Hero.DeathAge || Hero.Age - Hero.DeathAge < Random(20); }

// A counter that mends, with the word said when it is gone.
void Mend(std::int32_t& counter, std::string_view healed) {
  if (counter <= 0) return;
  if (Recovers()) --counter;
  // Counters at zero return early, so the healed message is said only on the turn the counter
  // reaches zero.
  if (counter == 0) AddMessage(healed, MessageKind::Plain);
}

void MendAilments() {
  Mend(Hero.Blindness, "Вы снова можете видеть"_cp);
  Mend(Hero.Deafness, "Вы снова можете слышать"_cp);
  if (Hero.Poison > 0) {
    if (Recovers()) --Hero.Poison;
    if (Hero.Poison == 0) {
      AddMessage("Яд полностью вышел из организма"_cp, MessageKind::Plain);
    } else if ((Random(10) + 1) % 9 == 0) {
      AddMessage("Яд дает о себе знать - вас рвет"_cp, MessageKind::Plain);
      Hero.Health -= Random(10);
      NoteHarm(Harm::Poison);
    }
  }
  Mend(Hero.Concussion, "Вы больше не контужены"_cp);
  // Paralysis wears off every turn at any age, unlike the ailments mended through Recovers.
  if (Hero.Paralysis > 0 && --Hero.Paralysis == 0) AddMessage("Вы снова можете двигаться"_cp, MessageKind::Plain);
}

void Hunger() {
  // The checks test for equality, so each warning is said once as satiety counts down past it one
  // step a turn.
  if (Hero.Satiety == 10000) AddMessage("Вы чувствуете голод"_cp, MessageKind::Warning, true);
  if (Hero.Satiety == 1000) AddMessage("Чувство голода многократно усилилось"_cp, MessageKind::Alarm, true);
  if (Hero.Satiety == 100) AddMessage("Вы валитесь с ног от голода..."_cp, MessageKind::Danger, true);
  // Satiety at zero or below ends the game.
  if (Hero.Satiety >= 1) return;
  NoteHarm(Harm::Hunger);
  GameOver("В Ы    У Б И Т Ы . . ."_cp);
}

void Bleed() {
  // Scout mode stops bleeding from doing anything at all.
  if (Hero.ScoutMode || Hero.Bleeding <= 0) return;
  ChangeHealth(-std::int64_t{Hero.Bleeding});
  NoteHarm(Harm::Bleeding);
  // A draw of 0 eases the bleeding, 2 worsens it, and 1 leaves it as it is.
  const int r = Random(3);
  if (r == 0) {
    if (Recovers()) --Hero.Bleeding;
  } else if (r == 2) {
    Worsen(Hero.Bleeding);
    // Past the age of death there is a second chance of worsening in the same turn.
    if (Random(20) < Hero.Age - Hero.DeathAge && Random(2) == 0) Worsen(Hero.Bleeding);
    if (Hero.Bleeding == 5) AddMessage("Кровотечение усиливается..."_cp, MessageKind::Alarm, true);
    if (Hero.Bleeding == 10) AddMessage("Вы истекаете кровью!"_cp, MessageKind::Danger, true);
  }
  if (Hero.Bleeding < 1) {
    AddMessage("Внезапно кровотечение остановилось"_cp, MessageKind::Good, true);
    Hero.Bleeding = 0;
  }
}

// What the hero carries beyond ten times his endurance, as a draw the generator can make.
int Overload() {
  const std::int64_t over = BodyLoad() - 10 * std::int64_t{Hero.Endurance};
  // Clamped so the draw is never negative and always fits an int; for example, a load of 150 with
  // endurance 10 gives 50.
  return static_cast<int>(std::clamp<std::int64_t>(over, 0, std::numeric_limits<int>::max()));
}

void Tire() {
  const int e = OldAgeExcess();
  const int g = Random(Overload());
  // Fatigue costs 1 a turn unless the overload draw exceeds 40. For example, a draw of 85 costs
  // 85/40+1 = 3, or 4 past the age of death.
  const int spent = g > 40 && !Hero.ScoutMode ? g / 40 + 1 + (Hero.Age >= Hero.DeathAge ? 1 : 0) : 1;
  // A hero spent far past fainting faints all the same: the energy stops at its bound.
  Hero.Energy = std::max(Hero.Energy - spent, -kCounterBound);
  // The thresholds rise with the years past the age of death: at 2 such years the first warning
  // comes at 12000 and fainting at 2.
  if (Hero.Energy == e * 1000 + 10000) AddMessage("Вы чувствуете усталость..."_cp, MessageKind::Warning, true);
  if (Hero.Energy == e * 100 + 1000) AddMessage("Ваши ноги подкашиваются от усталости"_cp, MessageKind::Alarm, true);
  if (Hero.Energy == e * 10 + 100) AddMessage("Кажется, сейчас вы упадете в обморок..."_cp, MessageKind::Danger, true);
  if (Hero.Energy <= e) Faint();
}

void Sicken() {
  const int e = OldAgeExcess();
  if (Hero.Disease > 0 && (e < 1 || e < Random(20))) {
    const int before = Hero.Health;
    // The factor is endurance/5 - 10. With endurance 20 and disease 2 the change is 2*(4-10)*3 =
    // -36; endurance 50 makes it 0, and higher endurance turns it into a gain.
    ChangeHealth(std::int64_t{Hero.Disease} * (Hero.Endurance / 5 - 10) * 3);
    const int lost = before - Hero.Health;
    // Disease can take a weak hero's health in a few turns: each turn's loss is told, or
    // the death that follows comes unexplained.
    if (lost > 0)
      AddMessage(Concat({"Болезнь отнимает "_cp, std::to_string(lost), " единиц"_cp, CountEnding(lost), " здоровья"_cp}),
                 MessageKind::Alarm, false, true);
  }
  // Levels 1 to 4 can ease or worsen; from level 5 on, the disease can only worsen, on about half
  // the turns.
  if (Hero.Disease >= 1 && Hero.Disease <= 4) {
    const int t = Random(3);
    // Disease eases here only before the age of death.
    if (t == 0 && Hero.Age < Hero.DeathAge) --Hero.Disease;
    else if (t == 2 && (e == 0 || Random(20) < e)) Worsen(Hero.Disease);
  } else if (Hero.Disease >= 5 && Random(2) == 0) {
    Worsen(Hero.Disease);
  }
}

void DailyDisease() {
  if (Hero.Disease > 0) {
    AddMessage("Болезнь дает о себе знать - вы чувствуете себя хуже"_cp, MessageKind::Warning, true);
    // Runs when the clock passes midnight, with the same scale as Sicken's per-turn change but
    // always as a loss.
    ChangeHealth(-std::int64_t{10 - Hero.Endurance / 5} * Hero.Disease * 3);
    NoteHarm(Harm::Disease);
  }
  if (Hero.Disease >= 1 && Hero.Disease <= 4) {
    const int b = Random(3);
    if (b == 0 && Recovers()) {
      if (--Hero.Disease == 0) AddMessage("Вы чувствуете себя здоровым - похоже, болезнь отступила"_cp, MessageKind::Notice, true);
    } else if (b == 2) {
      Worsen(Hero.Disease);
    }
  } else if (Hero.Disease >= 5 && Random(2) == 0) {
    Worsen(Hero.Disease);
  }
}

void CarryMonth() {
  static constexpr std::array<int, 13> kDays = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A month number outside 1 to 12 is treated as 31 days.
  const int length = Hero.Month == 2 && IsLeapYear(Hero.Year) ? 29 : Hero.Month >= 1 && Hero.Month <= 12 ? kDays[Hero.Month] : 31;
  // Only one month's length is carried per call.
  if (Hero.Day > length) {
    ++Hero.Month;
    Hero.Day -= length;
  }
  if (Hero.Month > 12) {
    // For example, month 13 becomes month 1 of the next year.
    Hero.Year += Hero.Month / 12;
    Hero.Month %= 12;
  }
}

void Birthday() {
  // The flag is cleared on every other day, so the next birthday counts again. It also keeps
  // repeated calls on the birthday itself from adding a second year.
  if (Hero.Month != Hero.BirthMonth || Hero.Day != Hero.BirthDay) {
    Hero.BirthdayHandled = 0;
    return;
  }
  if (Hero.BirthdayHandled) return;
  Hero.BirthdayHandled = 1;
  ++Hero.Age;
  if (Hero.Age >= Hero.DeathAge) {
    AddMessage("Еще одна седая прядь на голове. Вы чувствуете, что лучшие молодые годы явно остались позади..."_cp, MessageKind::Plain,
               true);
    const int x = Hero.Age - Hero.DeathAge;
    // The maximum health shrinks by the years past the age of death while it can. Once it cannot,
    // the hero dies past 20 such years, or is otherwise pinned at 1.
    if (x < Hero.MaxHealth) Hero.MaxHealth -= x;
    else if (x > 20) {
      NoteHarm(Harm::OldAge);
      GameOver("Годы взяли свое - вы умерли от старости."_cp);
    } else {
      Hero.MaxHealth = 1;
    }
  }
  // The current health is cut back to the new maximum.
  Hero.Health = std::min(Hero.Health, Hero.MaxHealth);
}

std::string Number(int value) { return std::to_string(value); }

}  // namespace

void BodyTurn() {
  TMapCell& here = LevelMap.At(Hero.X, Hero.Y);
  // A number with no message behind it says nothing.
  if (const std::string_view text = here.FloorMessage != 0 ? FloorMessage(here) : ""; !text.empty())
    AddMessage(text, MessageKind::Plain);
  if (Hero.Invisibility > 0) --Hero.Invisibility;
  --Hero.Satiety;
  // Scout mode skips mending, but hunger and the rest below still run.
  if (!Hero.ScoutMode) MendAilments();
  Hunger();
  Bleed();
  Tire();
  Sicken();
  // Fear fades with time, a step every turn, as the other ailments do.
  if (Hero.Fear > 0) --Hero.Fear;
}

void NormaliseClock() {
  if (Hero.Second >= 60) {
    // For example, 75 seconds become one more minute and 15 seconds.
    Hero.Minute += Hero.Second / 60;
    Hero.Second %= 60;
  }
  if (Hero.Minute >= 60) {
    Hero.Hour += Hero.Minute / 60;
    Hero.Minute %= 60;
  }
  if (Hero.Hour > 23) {
    // The daily disease is applied before the hours are folded into days.
    DailyDisease();
    Hero.Day += Hero.Hour / 24;
    Hero.Hour %= 24;
  }
  // The month carry runs before Birthday, so the birthday is compared against the carried date.
  CarryMonth();
  Birthday();
}

void Faint() {
  Hero.Asleep = 1;
  ClrScr();
  ConWrite("От усталости вы упали в обморок..."_cp);
  ReadKey();
  ClrScr();
  const int a = Random(5);
  // The faint lasts a hours, with 20 monster turns each. For example, a = 3 gives 60 monster
  // turns, 300 energy and 3 hours.
  for (int i = 0; i < 20 * a; ++i) MonsterTurns();
  ClrScr();
  ConWrite("Вы очнулись..."_cp);
  ReadKey();
  Hero.Asleep = 0;
  Hero.Energy += 100 * a;
  Hero.Hour += a;
  NormaliseClock();
  RedrawAll();
  RefreshView(Hero.DisplayColor);
}

void Sleep() {
  // Sleeping ends any invisibility.
  Hero.Invisibility = 0;
  ClrScr();
  ConWrite("Вы легли поспать..."_cp);
  ReadKey();
  Hero.Asleep = 1;
  const int n = 20 * Random(10);
  int c = 1;  // each monster turn is three minutes of sleep
  // c ends one above n, because it starts at 1.
  for (int i = 0; i < n; ++i, ++c) MonsterTurns();
  ClrScr();
  // For example, n = 60 gives c = 61: 3 hours plus 1 leftover turn, which adds 3 minutes.
  const int h = c / 20;
  // The word ending is chosen from the last two digits of the hour count.
  const std::string_view ending = (h % 100 >= 10 && h % 100 <= 20) ? "ов"_cp : h % 10 == 1 ? "а"_cp : "ов"_cp;
  ConWrite(std::string("Похоже, Вы проспали около "_cp) + Number(h) + std::string(" час"_cp) + std::string(ending) +
           "...");
  Hero.Hour += h;
  Hero.Minute += (c % 20) * 3;
  Hero.Second += Random(60);
  NormaliseClock();
  ReadKey();
  Hero.Asleep = 0;
  // Each hour slept restores 1000 energy, capped at 65535.
  Hero.Energy = std::min(Hero.Energy + 1000 * h, 65535);
  // On a lit level the daylight follows the new hour, so the shadows are computed again.
  if (LevelMap.Lit) {
    Hero.DaylightHour = Hero.Hour;
    ComputeShadows(Hero.Hour);
  }
  ClrScr();
  RedrawAll();
  RefreshView(Hero.DisplayColor);
}
