#include <gtest/gtest.h>

#include "app/body.h"
#include "app/movement.h"
#include "app/turn.h"
#include "console/cp1251.h"
#include "tests/command_loop.h"
#include "tests/level_fixture.h"
#include "ui/screen.h"
#include "world/calendar.h"
#include "world/hero_limits.h"
#include "world/map.h"
#include "world/random.h"
#include "world/records.h"

namespace {

// A hero on a floor level, on his feet and fed, at noon of his first day.
class BodyTest : public CommandLoopTest {
 protected:
  void SetUp() override {
    CommandLoopTest::SetUp();
    BlankLevel();
    HeroInACellar();
    GotoXY(10, 10);
    SeedRandom(1);
  }
};

struct ClockCase {
  int year, month, day, hour, minute, second;
  int wantYear, wantMonth, wantDay, wantHour, wantMinute, wantSecond;
};

TEST_F(BodyTest, ClockCarriesOverThroughTheCalendar) {
  for (const ClockCase& c : {ClockCase{2286, 1, 31, 24, 0, 0, 2286, 2, 1, 0, 0, 0},
                             ClockCase{2287, 2, 28, 24, 0, 0, 2287, 3, 1, 0, 0, 0},
                             ClockCase{2288, 2, 28, 24, 0, 0, 2288, 2, 29, 0, 0, 0},
                             ClockCase{2288, 2, 29, 24, 0, 0, 2288, 3, 1, 0, 0, 0},
                             ClockCase{2286, 12, 31, 23, 59, 61, 2287, 1, 1, 0, 0, 1},
                             ClockCase{2286, 4, 30, 71, 0, 0, 2286, 5, 2, 23, 0, 0},
                             ClockCase{2286, 2, 1, 1, 13, 3659, 2286, 2, 1, 2, 13, 59}}) {
    Hero.Year = c.year, Hero.Month = c.month, Hero.Day = c.day;
    Hero.Hour = c.hour, Hero.Minute = c.minute, Hero.Second = c.second;
    NormaliseClock();
    EXPECT_EQ((std::array{Hero.Year, Hero.Month, Hero.Day, Hero.Hour, Hero.Minute, Hero.Second}),
              (std::array{c.wantYear, c.wantMonth, c.wantDay, c.wantHour, c.wantMinute, c.wantSecond}))
        << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":" << c.second;
  }
}

TEST_F(BodyTest, BirthdayComesOncePerYear) {
  Hero.Month = 5, Hero.Day = 5;
  for (int i = 0; i < 3; ++i) NormaliseClock();
  EXPECT_EQ(Hero.Age, 25);
  Hero.Day = 6;
  NormaliseClock();
  Hero.Day = 5, Hero.Year += 1;
  NormaliseClock();
  EXPECT_EQ(Hero.Age, 26);
}

TEST_F(BodyTest, OldAgeTakesHealthAndThenLife) {
  StartConsole("kk");
  Hero.Month = 5, Hero.Day = 5;
  Hero.Age = 79, Hero.DeathAge = 70;
  NormaliseClock();
  EXPECT_EQ(Hero.MaxHealth, 40);  // ten years past: ten points less
  Hero.Age = 90, Hero.BirthdayHandled = 0, Hero.MaxHealth = 15;  // 21 years past, and more than he has
  EXPECT_THROW(NormaliseClock(), GameEnded);
  EXPECT_NE(ScreenRow(25).find("Годы взяли свое - вы умерли от старости."_cp), std::string::npos);
}

TEST_F(BodyTest, DateAndTimeTexts) {
  Hero.Day = 1, Hero.Month = 12, Hero.Year = 2286, Hero.Hour = 1, Hero.Minute = 13, Hero.Second = 9;
  EXPECT_EQ(DateText(), "1 декаря 2286 г."_cp);
  EXPECT_EQ(TimeText(), "01:13.09");
}

TEST_F(BodyTest, HungerWarnsAtExactlyTenThousand) {
  Hero.Satiety = 10001;
  Keys("5");  // a key without a command still lets the body turn
  EXPECT_EQ(Hero.Satiety, 10000);
  EXPECT_NE(ScreenRow(57).find("Вы чувствуете голод"_cp), std::string::npos);
  EXPECT_EQ(ScreenColors[2][56], kYellow);
}

// What the hero carries beyond ten times his endurance tires him: the backpack by the
// piece, and what he wears, armour included.
TEST_F(BodyTest, ALoadedHeroTiresFaster) {
  constexpr int kShovel = 421, kLeatherJacket = 49, kTurns = 40;
  struct LoadCase {
    const char* load;
    int shovels, jackets;
    bool tiresFaster;
  };
  for (const LoadCase& c : {LoadCase{"nothing", 0, 0, false}, LoadCase{"three shovels in the backpack", 3, 0, true},
                            LoadCase{"a jacket worn", 0, 1, true}}) {
    SetUp();
    Hero.Endurance = 2;
    if (c.shovels > 0) Hero.Backpack[0] = {kShovel, c.shovels, 0, {}};
    if (c.jackets > 0) Hero.Equipment[kArmour] = kLeatherJacket;
    Keys(std::string(kTurns, '5'));
    const int spent = 65535 - Hero.Energy;
    if (c.tiresFaster) EXPECT_GT(spent, kTurns + 10) << c.load;
    else EXPECT_EQ(spent, kTurns) << c.load;
  }
}

// The far ends of what the game gives a hero: a script's toughest or weakest, as ill as can
// be, at midnight. Whatever the rules make of him stays what a save may hold.
TEST_F(BodyTest, ExtremeHeroesStayWithinTheBounds) {
  struct ExtremeCase {
    const char* hero;
    std::int32_t endurance, health;
  };
  for (const ExtremeCase& c : {ExtremeCase{"tough", 2 * kSkillBound, kHealthBound},
                               ExtremeCase{"weak", -2 * kSkillBound, kHealthBound}}) {
    SetUp();
    Hero.Endurance = c.endurance;
    Hero.Health = Hero.MaxHealth = c.health;
    Hero.Disease = kCounterBound;
    Hero.Bleeding = kCounterBound;
    Hero.Hour = 24;  // the day is over at the first command
    Hero.Age = 80, Hero.DeathAge = 65;
    try {
      Keys("5555555555kkkkkkkkkk");
    } catch (const GameEnded&) {
    }
    EXPECT_EQ(FieldOutOfRange(Hero), "") << c.hero;
    EXPECT_EQ(Hero.Day, 2) << c.hero;
  }
}

TEST_F(BodyTest, BleedingHurtsEachTurn) {
  Hero.Bleeding = 4;
  Keys("5");
  EXPECT_EQ(Hero.Health, 46);
  EXPECT_NE(ScreenRow(54).find("Кровотечение"_cp), std::string::npos);
}

// Keys that draw no view (no command, a refused one) still end a hero who bled out.
TEST_F(BodyTest, HeroAtZeroHealthDiesOnThatKey) {
  for (const char* key : {"Z", "x", "k"}) {
    SetUp();
    Hero.Health = 1;
    Hero.Bleeding = 3;
    StartConsole(std::string(key) + "q");
    GotoXY(Hero.X, Hero.Y);
    EXPECT_THROW(PlayerTurn(), GameEnded) << key;
    EXPECT_NE(ScreenRow(25).find("В Ы    У Б И Т Ы"_cp), std::string::npos) << key;
  }
}

TEST_F(BodyTest, BleedingHeroStainsHisPath) {
  Hero.Bleeding = 3;
  Keys("6");
  EXPECT_EQ(Hero.X, 11);
  EXPECT_TRUE(IsStained(11, 10));
}

TEST_F(BodyTest, ParalysisRefusesCommandsButTimePasses) {
  Hero.Paralysis = 3;
  Keys("6");
  EXPECT_EQ(Hero.X, 10);
  EXPECT_EQ(Hero.Paralysis, 2);
  EXPECT_EQ(Hero.Satiety, 65534);
  EXPECT_NE(ScreenRow(57).find("Вы парализованы!"_cp), std::string::npos);
}

TEST_F(BodyTest, DiggingNeedsAShovelAndClearsAHeap) {
  SetObject(11, 10, Terrain::Litter);
  Keys("k");
  EXPECT_NE(ScreenRow(57).find("У меня нет лопаты!"_cp), std::string::npos);
  Hero.Backpack[0].Item = 421;
  Hero.Strength = 20, Hero.Endurance = 10;
  Keys("k");
  EXPECT_EQ(LevelMap.At(11, 10).Object, 0);
  EXPECT_EQ(Hero.Energy, 65535 - 1 - 3 * (40 - 10 + 10) - 1);  // two turns and the digging
  SetTile(9, 10, Terrain::Land);
  SetTile(10, 9, Terrain::Land);
  Keys("k{Esc}");  // two heaps: the player is asked, and Esc digs nothing
  EXPECT_TRUE(TileIs(9, 10, Terrain::Land));
  Keys("k4");
  EXPECT_TRUE(TileIs(9, 10, Terrain::Floor_ground));
}

TEST_F(BodyTest, SecretDoorsAreFoundByBumping) {
  SetTile(11, 10, Terrain::Wall);
  LevelMap.At(11, 10).Flags = kFlagHidden;
  Keys("6");
  EXPECT_EQ(Hero.X, 10);
  EXPECT_TRUE(GroundIs(11, 10, Terrain::Floor));
  EXPECT_NE(ScreenRow(57).find("Найдена секретная дверь!"_cp), std::string::npos);
}

TEST_F(BodyTest, ChestsSpillTheirItemBeside) {
  SetObject(11, 10, Terrain::Chest);
  LevelMap.At(11, 10).Item = 77;
  LevelMap.At(11, 10).ItemCount = 2;
  Keys("6");
  EXPECT_TRUE(ObjectIs(11, 10, Terrain::Chest_open));
  int found = 0;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) found += LevelMap.At(11 + dx, 10 + dy).Item == 77;
  EXPECT_EQ(found, 1);
  EXPECT_EQ(LevelMap.At(11, 10).Item, 0);
}

TEST_F(BodyTest, PushingIntoABoxRefuses) {
  SetObject(11, 10, Terrain::Box);
  SetObject(12, 10, Terrain::Box);
  Keys("6");
  EXPECT_EQ(Hero.X, 10);
  EXPECT_NE(ScreenRow(57).find("Не могу двинуть!"_cp), std::string::npos);
}

TEST_F(BodyTest, DoorsCloseBehindAndAutomaticDoorsOpen) {
  SetTile(11, 10, Terrain::Door_open);
  LevelMap.At(11, 10).Flags = kFlagSelfClosingDoor;
  SetTile(13, 10, Terrain::Door);
  LevelMap.At(13, 10).Flags = kFlagAutomaticDoor;
  Keys("666");
  EXPECT_EQ(Hero.X, 13);
  EXPECT_TRUE(GroundIs(11, 10, Terrain::Door));       // closed behind him
  EXPECT_TRUE(GroundIs(13, 10, Terrain::Door_open));  // opened as he came near
  Keys("66");
  EXPECT_TRUE(GroundIs(13, 10, Terrain::Door));  // and shut when he had gone
}

// The doors that move are looked for once a level: those of a level put in place since the
// last turn move too.
TEST_F(BodyTest, TheDoorsOfALevelPutInPlaceMove) {
  SetTile(13, 10, Terrain::Door);
  LevelMap.At(13, 10).Flags = kFlagAutomaticDoor;
  Keys("66");
  EXPECT_TRUE(GroundIs(13, 10, Terrain::Door_open));
  LevelMap.At(13, 10).Flags = 0;
  SetTile(13, 10, Terrain::Door);
  SetTile(11, 12, Terrain::Door);
  LevelMap.At(11, 12).Flags = kFlagAutomaticDoor;
  NoteLevelReplaced();
  Keys("1");
  EXPECT_TRUE(GroundIs(11, 12, Terrain::Door_open));
  EXPECT_TRUE(GroundIs(13, 10, Terrain::Door));
}

TEST_F(BodyTest, LockedDoorsStayShut) {
  SetTile(11, 10, Terrain::Door);
  LevelMap.At(11, 10).Link1 = 430;
  Keys("6");
  EXPECT_TRUE(GroundIs(11, 10, Terrain::Door));
  EXPECT_NE(ScreenRow(57).find("Закрыто на зеленый магнитный замок"_cp), std::string::npos);
  LevelMap.At(11, 10).Link1 = 0;
  LevelMap.At(11, 10).DoorCode = 1234;
  Keys("6999{Enter}k61235{BS}4{Enter}k");  // a wrong code, then the right one after a slip
  EXPECT_TRUE(GroundIs(11, 10, Terrain::Door_open));
  EXPECT_EQ(LevelMap.At(11, 10).DoorCode, 0);
  EXPECT_EQ(Hero.X, 10);
}

}  // namespace
