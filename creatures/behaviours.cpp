/*
 * Decides a monster's turn. RunBehaviour reads the row of the live block at (x, y) and dispatches
 * on its Intellect to one model. Each model weighs its senses (sight of the hero, heard noise,
 * smelled scent, a remembered Target) to choose between firing, striking, fleeing, chasing,
 * reloading or a random step. Every model works on the block in LevelMap by position, so it must
 * be called with the cell the monster stands on. Several models end the game through KilledInSleep
 * when a monster that sees the hero acts while he sleeps.
 */
#include "creatures/behaviours.h"

#include <cstdlib>
#include <string>

#include "catalogue/items.h"
#include "catalogue/monsters.h"
#include "console/cp1251.h"
#include "creatures/monster_moves.h"
#include "creatures/monster_text.h"
#include "creatures/monster_turns.h"
#include "creatures/senses.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "world/random.h"
#include "world/chronicle.h"
#include "world/records.h"

namespace {

// Distance at most one on each axis, which includes the hero's own cell.
bool NextToHero(int x, int y) { return std::abs(x - Hero.X) <= 1 && std::abs(y - Hero.Y) <= 1; }

TLiveMonster& Block(int x, int y) { return LevelMap.At(x, y).Monster; }

bool HoldsRangedWeapon(int x, int y) {
  const std::int32_t weapon = Block(x, y).Weapon;
  return weapon != 0 && FindItem(weapon).Ranged;
}

bool HasTarget(int x, int y) { return Block(x, y).Target != 0; }

// One turn in three, counted the way the shooters count it.
bool ThirdTurn() { return (Random(10) + 1) % 3 == 0; }

void StepInDirection(int x, int y, Step s) { StepMonster(x, y, s.dx, s.dy); }

bool OpensDoors(const TMonster& row) { return HasAttr(row.Attrz, kAttrOpensDoors); }

// The magazine is filled to the weapon's full clip in one turn. The message shows only when the
// monster sees the hero.
void Reload(int x, int y, const TMonster& row) {
  Block(x, y).Ammo = FindItem(Block(x, y).Weapon).ClipSize;
  if (SeesHero(x, y)) AddMessage(std::string(row.Name) + std::string(" перезаряжает свое оружие"_cp), MessageKind::Plain, true);
}

void KilledInSleep(int x, int y, std::string_view text) {
  if (!SeesHero(x, y) || !Hero.Asleep) return;
  NoteHarm(Harm::Creature, GetMonster(LevelMap.At(x, y).Monster.Number).Name);
  GameOver(text);
}

// The hero's noise heard by a healthy hunter becomes its target; the place it traced to is
// where it goes on its next turns.
void TraceHeroNoise(int x, int y, const TMonster& row) {
  // The traced place is stored packed in Target, so on later turns HasTarget routes the hunter to
  // ChaseTarget.
  int tx = x, ty = y;
  TraceNoise(tx, ty, row.Strength, OpensDoors(row));
  Block(x, y).Target = PackPos(tx, ty);
}

void FollowHeroScent(int x, int y, const TMonster& row) {
  const Step s = FollowScent(x, y, row.Strength, OpensDoors(row));
  // If the scent's step would land on the hero, the monster strikes him instead of moving.
  if (x + s.dx == Hero.X && y + s.dy == Hero.Y) MonsterStrikesHero(row.Montype, x, y);
  else StepInDirection(x, y, s);
}

// Priority order: sight, then Target, then noise, then scent, then a random step. A badly wounded
// hunter flees or avoids instead of pursuing. Its own noise is made first, on every turn.
void Hunter(int x, int y, const TMonster& row) {
  MakeNoise(x, y, row.Montype, row.VoiceStrength);
  KilledInSleep(x, y, "В Ы    Б Ы Л И    У Б И Т Ы    В О    С Н Е . . ."_cp);
  const bool wounded = BadlyWounded(x, y);
  if (wounded && SeesHero(x, y)) return FleeFromHero(x, y);
  if (SeesHero(x, y)) return RememberHero(x, y);
  if (HasTarget(x, y)) return ChaseTarget(x, y);
  // The code treats a source of -1 as the hero's noise. The same test is applied to SmellSource
  // below.
  const bool hears = NoiseSource(x, y) == -1;
  if (hears && !wounded) return TraceHeroNoise(x, y, row);
  if (hears) return StepInDirection(x, y, AvoidNoise(x, y, row.Strength, OpensDoors(row)));
  const bool smells = SmellSource(x, y) == -1;
  if (smells && !wounded) return FollowHeroScent(x, y, row);
  if (smells) return StepInDirection(x, y, AvoidScent(x, y, row.Strength, OpensDoors(row)));
  RandomStep(x, y);
}

void Shooter(int x, int y, const TMonster& row) {
  // Drawn at the start of every turn, even when a reload or flight ends up using the turn.
  const bool fires = ThirdTurn();
  const bool sees = SeesHero(x, y), wounded = BadlyWounded(x, y);
  // With an empty magazine, a healthy shooter that sees the hero spends the turn reloading.
  if (Block(x, y).Ammo == 0 && sees && !wounded) return Reload(x, y, row);
  if (sees && !wounded) KilledInSleep(x, y, "Вы были убиты во сне"_cp);
  // When it sees the hero, a wounded shooter flees. A healthy one fires on its third turn;
  // otherwise a second draw makes it flee unless that draw is also a third turn, in which case it
  // only remembers the hero.
  if (sees) {
    if (wounded) FleeFromHero(x, y);
    else if (fires) MonsterFires(x, y);
    else if (!ThirdTurn()) FleeFromHero(x, y);  // it keeps its distance
    else RememberHero(x, y);
    return;
  }
  // When it cannot see the hero, a wounded shooter moves away from the hero's scent. Any other
  // shooter chases its Target or wanders.
  if (wounded && SmellSource(x, y) == -1) return StepInDirection(x, y, AvoidScent(x, y, row.Strength, OpensDoors(row)));
  if (HasTarget(x, y)) return ChaseTarget(x, y);
  RandomStep(x, y);
}

void Gunner(int x, int y, const TMonster& row) {
  // A gunner with rounds never chases: it fires only on a third turn while seeing the hero, and
  // wanders otherwise. An empty gunner reloads even unseen.
  if (Block(x, y).Ammo > 0) {
    if (!ThirdTurn() || !SeesHero(x, y)) RandomStep(x, y);
    else MonsterFires(x, y);
    return;
  }
  Reload(x, y, row);
}

void Turret(int x, int y, const TMonster& row) {
  // A turret never moves. It reloads once Ammo drops below 1.
  if (Block(x, y).Ammo < 1) Reload(x, y, row);
  else if (SeesHero(x, y)) MonsterFires(x, y);
}

void Spores(int x, int y, const TMonster& row) {
  if (!NextToHero(x, y)) return;
  // The same text serves every gender of the row.
  constexpr std::string_view spores = " выбрасывает ядовитые споры..."_cp;
  AddMessage(WhoAnd(row, x, y, spores, spores, spores), MessageKind::Plain, true);
  MonsterStrikesHero(row.Montype, x, y);
}

void Worm(int x, int y, const TMonster& row) {
  MakeNoise(x, y, row.Montype, row.VoiceStrength);
  KilledInSleep(x, y, "Вы были убиты во сне"_cp);
  if (SeesHero(x, y)) RememberHero(x, y);
  else if (HasTarget(x, y)) ChaseTarget(x, y);
  else RandomStep(x, y);
}

// Townsfolk stand still whenever the hero is within a column or a row of them.
void TownsfolkWalk(int x, int y) {
  // For example, with the hero at (10, 5) and a townsman at (11, 20), |10 - 11| = 1 < 2, so the
  // townsman stands.
  if (std::abs(Hero.X - x) < 2 || std::abs(Hero.Y - y) < 2) return;
  if (Random(10) % 3 == 0) RandomStep(x, y);
}

void Pickpocket(int x, int y, const TMonster& row) {
  // A pickpocket that sees the hero only wanders. An unseen one next to him is noticed when
  // Random(300 - Focus) < 150; with Focus 100 that is Random(200) < 150. The message is the
  // attempt's only effect.
  if (SeesHero(x, y)) return RandomStep(x, y);
  if (NextToHero(x, y) && Random(300 - Hero.Focus) < 150)
    AddMessage(std::string(row.Name) + std::string(" пытается обокрасть вас. Вы вовремя замечаете это."_cp),
               MessageKind::Plain, true);
}

void Pet(int x, int y) {
  // A pet away from the hero wanders. Next to him, it flees on an even draw and otherwise stays.
  if (!NextToHero(x, y)) return RandomStep(x, y);
  if ((Random(10) + 1) % 2 == 0) FleeFromHero(x, y);
}

}  // namespace

void RunBehaviour(int x, int y) {
  const TMonster row = GetMonster(Block(x, y).Number);
  switch (row.Intellect) {
    case AIHuman:
      // Townsfolk are tested before weapons, so armed townsfolk still only walk.
      if (IsTownsfolk(row.Montype)) TownsfolkWalk(x, y);
      else if (HoldsRangedWeapon(x, y)) Shooter(x, y, row);
      else Hunter(x, y, row);
      break;
    case AIGunner:
      if (HoldsRangedWeapon(x, y)) Gunner(x, y, row);
      else Hunter(x, y, row);
      break;
    case AIGrib: Spores(x, y, row); break;
    case AIWorm: Worm(x, y, row); break;
    case AITurret: Turret(x, y, row); break;
    case AIBomzh: Pickpocket(x, y, row); break;
    case AICat:
    case AIDog: Pet(x, y); break;
    case AIIdiot: RandomStep(x, y); break;
    case AIFarmer:
      // A farmer wanders only while it does not see the hero; otherwise it stands still.
      if (!SeesHero(x, y)) RandomStep(x, y);
      break;
    default: break;  // ghouls, sellers and dummies stand where they are
  }
}
