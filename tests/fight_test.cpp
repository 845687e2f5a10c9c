// Scripted fights on a level built in the test: blows, shots, blasts, deaths and traps, as
// the player meets them through the command loop, and the tables behind them.
#include <gtest/gtest.h>

#include "catalogue/monsters.h"
#include "console/cp1251.h"
#include "creatures/attacks.h"
#include "creatures/damage.h"
#include "creatures/hit_location.h"
#include "creatures/monster_turns.h"
#include "creatures/traps.h"
#include "tests/fight_fixture.h"
#include "world/chronicle.h"
#include "world/count_ending.h"
#include "world/map.h"
#include "world/sight.h"

namespace {

constexpr int kAnt = 3, kBat = 4, kWorm = 5, kRat = 6, kRaider = 23, kTurret = 31, kPeasant = 60007;
constexpr int kPistol = 20, kRounds = 607;

TEST_F(FightTest, ARatBeatenToDeathLeavesItsCorpse) {
  Put(kRat, 21, 20, 12);
  Keys("6666");
  EXPECT_FALSE(CreatureAt(21, 20));
  EXPECT_TRUE(ObjectIs(21, 20, Terrain::Corpse));
  EXPECT_TRUE(Logged("Пещерная крыса была ранена на "_cp));
  EXPECT_TRUE(Logged("Пещерная крыса убита"_cp));
  EXPECT_EQ(Hero.Expa, GetMonster(kRat).Expa);
  // The dead monster's cell keeps only its number, for the corpse.
  const TLiveMonster& block = LevelMap.At(21, 20).Monster;
  EXPECT_EQ(block.Number, 0);
  EXPECT_EQ(block.Ammo, kRat);
  EXPECT_EQ(block.Weapon, 0);
  EXPECT_EQ(block.Glyph, 0);
  EXPECT_EQ(ScreenChars[20][19], KletOf(Terrain::Corpse).Glyph);
}

TEST_F(FightTest, DeathModelsLeaveWhatTheyShould) {
  struct Case {
    int number;
    Terrain ground;
    bool corpse, blood;
  };
  for (const Case c : {Case{kWorm, Terrain::Floor, true, true}, Case{kRat, Terrain::PrisonDown, false, false}}) {
    SetTile(30, 30, c.ground);
    LevelMap.At(30, 30).Object = 0;
    LevelMap.At(30, 30).Flags = 0;
    Put(c.number, 30, 30, 5);
    DamageMonster(30, 30, 10);
    EXPECT_EQ(ObjectIs(30, 30, Terrain::Corpse), c.corpse) << c.number;
    if (c.blood) {
      EXPECT_NE(LevelMap.At(30, 30).Flags & kFlagBlood, 0) << c.number;
    }
  }
  // A phantom vanishes whatever its kind; nothing is left of its block.
  Put(kRaider, 32, 30, 40, kPistol, 7);
  LevelMap.At(32, 30).Monster.Flags = 1;
  DamageMonster(32, 30, 100);
  const TLiveMonster& gone = LevelMap.At(32, 30).Monster;
  EXPECT_EQ(gone.Number + gone.Health + gone.Weapon + gone.Ammo + gone.Gold + gone.Flags, 0);
  EXPECT_TRUE(Logged("Рейдер растворяется в воздухе"_cp));
  EXPECT_EQ(LevelMap.At(32, 31).Item + LevelMap.At(31, 30).Item + LevelMap.At(33, 30).Item, 0);
}

TEST_F(FightTest, TheDeadDropWeaponsAndGold) {
  Put(kTurret, 30, 30, 10, 25, 4);
  DamageMonster(30, 30, 20);
  Put(kRaider, 40, 30, 10, kPistol, 3);
  LevelMap.At(40, 30).Monster.Gold = 17;
  DamageMonster(40, 30, 20);
  auto around = [](int x, int y, int item) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (LevelMap.At(x + dx, y + dy).Item == item) return LevelMap.At(x + dx, y + dy).ItemCount;
    return 0;
  };
  EXPECT_EQ(around(30, 30, 25), 4);
  EXPECT_EQ(around(40, 30, kPistol), 3);
  EXPECT_EQ(around(40, 30, 602), 17);
}

TEST_F(FightTest, AWoundedMonsterShowsItsHealthBar) {
  Put(kRat, 30, 30, 12);
  DamageMonster(30, 30, 7);  // 5 of the row's 12: 41 stars, yellow below three fifths
  const std::string bar = ScreenRow(54);
  EXPECT_EQ(bar.substr(0, 1), "[");
  EXPECT_EQ(bar.find_first_not_of('*', 1), 42u);
  EXPECT_EQ(bar.substr(99, 1), "]");
  EXPECT_EQ(ColorAt(2, 54), kYellow);
}

// A hunter that sees the hero comes to him; it strikes as he walks away.
TEST_F(FightTest, AHunterComesAndStrikes) {
  Put(kRat, 26, 20, 12);
  Keys("gggggg");
  EXPECT_LE(std::abs(LevelMap.At(Hero.X, Hero.Y).Monster.Number), 0);
  bool beside = false;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) beside |= CreatureAt(Hero.X + dx, Hero.Y + dy);
  ASSERT_TRUE(beside);
  Keys("4{Enter}4{Enter}4{Enter}4{Enter}4{Enter}4{Enter}");
  EXPECT_LT(Hero.Health, 500);
  EXPECT_NE(cp1251::ToUtf8(ScreenRow(51)).find(std::to_string(Hero.Health)), std::string::npos);
}

// Pulling a lever is no turn of the monsters': the rat that "g" brings over stays put.
TEST_F(FightTest, PullingALeverGivesTheMonstersNoTurn) {
  SetObject(Hero.X, Hero.Y, Terrain::Richag);  // wired to nothing: it only flips
  Put(kRat, 26, 20, 12);
  Keys("eeeeee");
  EXPECT_TRUE(ObjectIs(Hero.X, Hero.Y, Terrain::Richag));  // six pulls: back as it was
  EXPECT_EQ(LevelMap.At(26, 20).Monster.Number, kRat);
  Keys("g");
  EXPECT_EQ(LevelMap.At(26, 20).Monster.Number, 0) << "a turn passed lets it come";
}

// Killed in his sleep, the hero reads the whole of the wide text, from its first letter.
TEST_F(FightTest, DeathInSleepIsWrittenFromTheFirstColumn) {
  Put(kRat, 23, 20, 12);
  Look();         // the rat stands in the hero's sight as he lies down
  SeedRandom(1);  // a sleep of some hours: the rat gets its turns
  EXPECT_THROW(Keys("y{Enter}{Enter}"), GameEnded);
  const std::string text("В Ы    Б Ы Л И    У Б И Т Ы    В О    С Н Е . . ."_cp);
  EXPECT_EQ(ScreenRow(25).substr(0, text.size()), text);
}

TEST_F(FightTest, MonsterStrikesMissBeforeTheDistanceTest) {
  int misses = 0;
  for (int i = 0; i < 1000; ++i) {
    Hero.MessageLog[kMessageLogLength - 1].Assign("");
    Hero.CurrentMessage.Assign("");
    MonsterStrikesHero(kAnt, 60, 40);  // far away: only its misses show, by no name
    misses += Hero.CurrentMessage.View() == "Кто-то промахнулся"_cp;
  }
  EXPECT_NEAR(misses, 300, 50);
  EXPECT_EQ(Hero.Health, 500);
}

// A strike is told by who strikes as far as the hero can tell: a creature he sees by its
// name; one out of his sight, or any while he sleeps, as "Кто-то". The tale still knows.
TEST_F(FightTest, AStrikeNamesOnlyACreatureTheHeroSees) {
  struct Case {
    const char* what;
    void (*look)();
    const char* hit;
    const char* miss;
  };
  const Case cases[] = {
      {"in sight", [] { Look(); }, "Летучая мышь ранила вас на ", "Летучая мышь промахнулась"},
      {"out of sight", [] { ForgetSeen(); }, "Кто-то ранил вас на ", "Кто-то промахнулся"},
      {"asleep",
       [] {
         Look();
         Hero.Asleep = 1;
       },
       "Кто-то ранил вас на ", "Кто-то промахнулся"},
  };
  for (const Case& c : cases) {
    Hero.Asleep = 0;
    Put(kBat, 21, 20, 50);
    c.look();
    bool hit = false, missed = false;
    for (int i = 0; i < 200 && !(hit && missed); ++i) {
      Hero.CurrentMessage.Assign("");
      MonsterStrikesHero(kBat, 21, 20);
      const std::string told = cp1251::ToUtf8(Hero.CurrentMessage.View());
      if (told.rfind("Вы перенсли", 0) == 0) continue;  // a blow soaked up names no one
      const bool isMiss = told.find("промах") != std::string::npos;
      EXPECT_EQ(told.rfind(isMiss ? c.miss : c.hit, 0), 0u) << c.what << ": " << told;
      (isMiss ? missed : hit) = true;
    }
    EXPECT_TRUE(hit && missed) << c.what;
    EXPECT_EQ(HeroChronicle.HarmedBy, GetMonster(kBat).Name) << c.what;
  }
}

TEST_F(FightTest, AGunmanShootsTheHero) {
  Put(kRaider, 25, 20, 45, kPistol, 12);
  for (int i = 0; i < 5; ++i) MonsterFires(25, 20);
  EXPECT_LT(Hero.Health, 500);
  EXPECT_EQ(LevelMap.At(25, 20).Monster.Ammo, 7);
  EXPECT_TRUE(Logged("Вы ранены на "_cp));
}

TEST_F(FightTest, HitLocationsAndEndings) {
  EXPECT_EQ(HitLocationOf(0).text, "в голову"_cp);
  for (int draw : {1, 2, 4}) EXPECT_EQ(HitLocationOf(draw).armour, kArmour);
  EXPECT_EQ(HitLocationOf(3).text, "в руку"_cp);
  EXPECT_TRUE(HitLocationOf(3).halved);
  EXPECT_EQ(HitLocationOf(7).armour, kFeet);
  for (const auto& [n, ending] : {std::pair{1, "у"_cp}, std::pair{3, "ы"_cp}, std::pair{5, ""_cp},
                                  std::pair{11, ""_cp}, std::pair{14, ""_cp}, std::pair{21, "у"_cp},
                                  std::pair{22, "ы"_cp}, std::pair{-2, ""_cp}})
    EXPECT_EQ(CountEnding(n), ending) << n;
}

class Shooting : public FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    Hero.Equipment[kWeapon] = kPistol;
    Hero.LoadedRounds = 12;
    Hero.Accuracy = 450;  // every shot at a monster hits
  }
};

TEST_F(Shooting, APistolShotWoundsAndTakesARound) {
  Put(kRat, 25, 20, 200);
  Keys("g" "f ");  // the cursor starts on the rat
  EXPECT_EQ(Hero.LoadedRounds, 11);
  EXPECT_TRUE(Logged("Пещерная крыса была ранена на "_cp));
  EXPECT_LT(LevelMap.At(25, 20).Monster.Health, 200);
}

TEST_F(Shooting, ABarrelBlowsUp) {
  SetObject(25, 20, Terrain::Barrel);
  Put(kRat, 26, 21, 12);
  SetObject(27, 20, Terrain::Box);
  Keys("g" "f7 ");  // the cursor starts on the rat, beside the barrel
  EXPECT_EQ(Hero.LoadedRounds, 11);
  EXPECT_FALSE(ObjectIs(25, 20, Terrain::Barrel));
  EXPECT_FALSE(CreatureAt(26, 21));
  EXPECT_FALSE(BlocksMoveAt(27, 20));  // the box is blown away
  EXPECT_EQ(Hero.Health, 500);         // five cells away
}

TEST_F(Shooting, RefusalsFireNothing) {
  Put(kPeasant, 25, 20, 10);
  Keys("g" "f66666 ");
  EXPECT_EQ(Hero.LoadedRounds, 12);
  Hero.LoadedRounds = 0;
  Keys("f");
  EXPECT_TRUE(Logged("Нечем стрелять!"_cp));
  Hero.Backpack[3] = {kRounds, 30, 0, {}};
  Keys("f");
  EXPECT_TRUE(Logged("Оружие необходимо перезарядить!"_cp));
  Keys("r");
  EXPECT_EQ(Hero.LoadedRounds, 12);
  EXPECT_EQ(Hero.Backpack[3].Count, 18);
  Keys("u");
  EXPECT_EQ(Hero.LoadedRounds, 0);
  EXPECT_EQ(Hero.Backpack[3].Count, 30);
}

class Traps : public FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    LevelMap.At(22, 20).TrapKind = kTrapPain;
    LevelMap.At(22, 20).TrapStrength = 7;
  }
};

TEST_F(Traps, NoticedThenDisarmedWithN) {
  Hero.Focus = 30;  // notices every trap
  Keys("6");
  EXPECT_TRUE(ObjectIs(22, 20, Terrain::Trap));
  EXPECT_TRUE(Logged("Обнаружена ловушка!"_cp));
  Hero.Focus = 15;  // disarms every trap
  Keys("N");
  EXPECT_TRUE(Logged("Ловушка обезврежена"_cp));
  EXPECT_EQ(LevelMap.At(22, 20).TrapKind, 0);
  EXPECT_FALSE(ObjectIs(22, 20, Terrain::Trap));
}

TEST_F(Traps, UnnoticedTrapsGoOff) {
  Hero.Focus = 0;
  int fired = 0;
  for (int i = 0; i < 400; ++i) {
    LevelMap.At(22, 20).Object = 0;
    const int before = Hero.Health;
    Hero.CurrentMessage.length = 0;
    CheckTrapUnderfoot(22, 20);
    fired += Hero.Health < before;
  }
  EXPECT_NEAR(fired, 360, 25);  // noticed 2 times in 20
  EXPECT_TRUE(ObjectIs(22, 20, Terrain::Trap));
  struct Effect {
    int kind, strength;
    std::int32_t THero::*counter;
    int expected;
  };
  Hero.ResistBlindness = 2;
  for (const Effect e : {Effect{kTrapFlash, 20, &THero::Blindness, 21}, Effect{kTrapThunder, 8, &THero::Deafness, 11},
                         Effect{kTrapPoison + kOneShotTrap, 9, &THero::Poison, 5}}) {
    Hero.*e.counter = 0;
    LevelMap.At(30, 30).TrapKind = e.kind;
    TriggerTrap(30, 30, e.kind, e.strength, true);
    EXPECT_EQ(Hero.*e.counter, e.expected) << e.kind;
  }
  EXPECT_EQ(LevelMap.At(30, 30).TrapKind, 0);  // the one-shot trap is gone
}

TEST_F(Traps, TeleportOnAFullLevelDoesNothing) {
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) SetTile(x, y, Terrain::Wall);
  TriggerTrap(22, 20, kTrapTeleport, 1, true);
  EXPECT_EQ((std::pair{Hero.X, Hero.Y}), (std::pair{20, 20}));
  EXPECT_EQ(Hero.CurrentMessage.length, 0);
}

// Random keys in a level full of monsters: whatever happens, the run ends cleanly.
TEST_F(FightTest, RandomKeysAmongMonstersNeverBreakTheGame) {
  const std::string keys = "12346789gfrunNhL jk";
  for (int run = 0; run < 300; ++run) {
    SetUp();
    SeedRandom(static_cast<std::uint64_t>(run));
    Hero.Equipment[kWeapon] = run % 3 == 0 ? 36 : kPistol;  // rockets too
    Hero.LoadedRounds = 12;
    Hero.Backpack[0] = {kRounds, 50, 0, {}};
    for (int i = 0; i < 40; ++i) {
      const int x = Random(96) + 3, y = Random(46) + 3;
      if (x == Hero.X && y == Hero.Y) continue;
      SetObject(Random(96) + 3, Random(46) + 3, i % 2 ? Terrain::Barrel : Terrain::Wall);
      if (i % 5 == 0) LevelMap.At(x, y).TrapKind = Random(7) + 1, LevelMap.At(x, y).TrapStrength = Random(20);
      const int row = Random(kMonsterCount - 1) + 1;
      SummonMonster(x, y, Monsters[static_cast<std::size_t>(row)].Montype, Random(45), Random(10));
    }
    std::string script;
    for (int i = 0; i < 60; ++i) script += keys[static_cast<std::size_t>(Random(static_cast<int>(keys.size())))];
    try {
      Keys(script);
    } catch (const GameEnded&) {
    }
    for (int x = 1; x <= kMapWidth; ++x)
      for (int y = 1; y <= kMapHeight; ++y) {
        const TLiveMonster& m = LevelMap.At(x, y).Monster;
        ASSERT_EQ(m.Acted, 0);
        if (m.Number == 0) {
          ASSERT_EQ(m.Weapon, 0);
        }
      }
  }
}

}  // namespace
