// Experience and levels, the skill screen and the character sheet.
#include <gtest/gtest.h>

#include <string>

#include "console/cp1251.h"
#include "hero/character_sheet.h"
#include "hero/experience.h"
#include "hero/skill_screen.h"
#include "hero/skill_table.h"
#include "tests/console_fixture.h"
#include "world/calendar.h"
#include "world/random.h"
#include "world/records.h"

namespace {

// Starts each test at level 1 with a threshold of 1500, the state AddExperience and the sheet read
// first. Row converts a screen row from cp1251 to UTF-8.
class Progression : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    ClearGameRecords();
    Hero.Level = 1;
    Hero.ExpaNeeded = 1500;
  }
  static std::string Row(int row) { return cp1251::ToUtf8(ScreenRow(row)); }
  // The text of a row from a column up to the frame's right edge, without the blanks that end it.
  static std::string Text(int column, int row) {
    // Takes columns column..99: for column 3, 97 characters from index 2. A row that is all blanks
    // gives "".
    const std::string text = ScreenRow(row).substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(100 - column));
    const std::size_t end = text.find_last_not_of(' ');
    return cp1251::ToUtf8(end == std::string::npos ? std::string() : text.substr(0, end + 1));
  }
  // Repeats the draws the threshold adds, in the order the test assumes LevelUp makes them.
  // Separate declarators are evaluated in order, which a single sum of three calls would not
  // ensure. The total lies in 0..1107.
  static int Draws() {
    const int hundreds = Random(1000), tens = Random(100), units = Random(10);
    return hundreds + tens + units;
  }
};

// Expected threshold = base + level*(10*level + 1000) + draws. In the last case, 10000 + 4*(40 +
// 1000) = 14160, and adding at most 1107 gives 15267. The gained points in the table fit (10 +
// I/5)*(I/5 + 1) with integer division; for example, Intellect 12 gives 12*3 = 36.
TEST_F(Progression, LevelUpGrantsPointsByIntellectAndSetsTheNextThreshold) {
  struct Case {
    int intellect, expa, levelBefore;
    int points;  // gained
    int base;    // of the threshold, before the level step and the draws
  };
  for (const Case& c : {
           Case{0, 0, 0, 10, 0},                // a new level 1: the first threshold
           Case{4, 3000, 1, 10, 1500},          // Intellect below 5 counts as none
           Case{25, 9000, 2, 90, 4500},         // (5 + 10) * (5 + 1)
           Case{50, 15000, 5, 220, 7500},       // at 15000 still half
           Case{12, 15001, 5, 36, 5001},        // past it: all but 10000
           Case{7, 20000, 3, 22, 10000},        // reaching level 4: 14160..15267
       }) {
    Hero.Intellect = c.intellect;
    Hero.Expa = c.expa;
    Hero.Level = c.levelBefore;
    // A nonzero start shows the points are added, not set.
    Hero.SkillPoints = 3;
    Hero.CurrentMessage.length = 0;  // else the level's message waits for a key
    // Seeding the same value before and after LevelUp lets Draws() reproduce LevelUp's draws.
    SeedRandom(11);
    LevelUp();
    SeedRandom(11);
    const int level = c.levelBefore + 1;
    EXPECT_EQ(Hero.Level, level);
    EXPECT_EQ(Hero.SkillPoints, 3 + c.points) << c.intellect;
    EXPECT_EQ(Hero.ExpaNeeded, c.base + level * (10 * level + 1000) + Draws()) << c.expa;
  }
  // After the loop Hero holds the last case, level 4.
  EXPECT_GE(Hero.ExpaNeeded, 14160);
  EXPECT_LE(Hero.ExpaNeeded, 15267);
}

TEST_F(Progression, ExperienceBringsOneLevelAtATimeWhenItPassesTheThreshold) {
  AddExperience(1500);  // equal is not past
  EXPECT_EQ(Hero.Level, 1);
  EXPECT_EQ(Hero.CurrentMessage.length, 0);
  // Level 1 with Intellect 0 gains the 10 points checked below. The message is green at column 3
  // of row 57.
  AddExperience(100000);  // far past several thresholds: still one level
  EXPECT_EQ(Hero.Level, 2);
  EXPECT_EQ(Hero.SkillPoints, 10);
  EXPECT_EQ(Hero.CurrentMessage.View(), "Вы достигли следующего уровня!"_cp);
  EXPECT_EQ(ColorAt(3, 57), kGreen);
  // Cleared so the next level's message does not wait for a key.
  Hero.CurrentMessage.length = 0;
  // Adding nothing still runs the check, and the surplus left from 100000 passes the new
  // threshold.
  AddExperience(0);  // the next check brings the next level
  EXPECT_EQ(Hero.Level, 3);
}

// 2e9 + 1e9 does not fit a 32-bit int, so Expa stops at 2147483647. It still gains just one level,
// and the new threshold lands near that ceiling.
TEST_F(Progression, ExperienceStopsAtTheLargestValueTheRecordHolds) {
  Hero.Expa = 2'000'000'000;
  Hero.ExpaNeeded = 2'100'000'000;
  AddExperience(1'000'000'000);
  EXPECT_EQ(Hero.Expa, 2'147'483'647);
  EXPECT_EQ(Hero.Level, 2);
  EXPECT_GT(Hero.ExpaNeeded, 2'147'470'000);
}

// A raise needs a free point and a value below 50. Endurance adds 1..3 to MaxHealth, and Health
// follows only when it was full.
TEST_F(Progression, RaisingASkillSpendsAPointAndCarriesItsExtras) {
  struct Case {
    const char* name;
    int skill, points, value;
    int health, maxHealth;
    bool raised;
  };
  for (const Case& c : {
           Case{"no point free", 2, 0, 3, 10, 50, false},
           Case{"at fifty", 2, 5, 50, 10, 50, false},
           Case{"plain", 16, 5, 49, 10, 50, true},
           Case{"endurance wounded", kEnduranceSkill, 5, 0, 10, 50, true},
           Case{"endurance at full health", kEnduranceSkill, 5, 0, 50, 50, true},
       }) {
    SCOPED_TRACE(c.name);
    Hero.SkillPoints = c.points;
    SkillValue(c.skill) = c.value;
    Hero.Health = c.health;
    Hero.MaxHealth = c.maxHealth;
    EXPECT_EQ(RaiseSkill(c.skill), c.raised);
    EXPECT_EQ(SkillValue(c.skill), c.value + (c.raised ? 1 : 0));
    EXPECT_EQ(Hero.SkillPoints, c.points - (c.raised ? 1 : 0));
    if (c.skill != kEnduranceSkill || !c.raised) continue;
    EXPECT_GE(Hero.MaxHealth, 51);
    EXPECT_LE(Hero.MaxHealth, 53);
    EXPECT_EQ(Hero.Health, c.health == c.maxHealth ? Hero.MaxHealth : c.health);
  }
  // Two points cover both raises below. Strength adds 6..14 to Capacity. Intellect raises
  // ReserveMax and fills Reserve to it.
  Hero.Capacity = 300;
  Hero.SkillPoints = 2;
  RaiseSkill(kStrengthSkill);
  EXPECT_GE(Hero.Capacity, 306);
  EXPECT_LE(Hero.Capacity, 314);
  Hero.Reserve = Hero.ReserveMax = 4;
  RaiseSkill(kIntellectSkill);
  EXPECT_EQ(Hero.Reserve, Hero.ReserveMax);
  EXPECT_GT(Hero.ReserveMax, 4);
}

// "2" moves the selection down a line and Enter spends a point on it. The first Enter raises
// Базовая защита, and the second finds no point left. The selected line starts with ">" in light
// red, while the others are white. The points line is light red at zero.
TEST_F(Progression, SkillScreenSpendsPointsOnTheSelectedLine) {
  Hero.SkillPoints = 1;
  Hero.Accuracy = 7;
  StartConsole("2{Enter}2{Enter}{Esc}");
  SkillScreen();
  EXPECT_EQ(Hero.ProtectBase, 1);
  EXPECT_EQ(Hero.ProtectFire, 0);  // no point was left for the second line
  EXPECT_EQ(Hero.SkillPoints, 0);
  EXPECT_EQ(Text(2, 2), " Сила (0)");
  EXPECT_EQ(Text(2, 3), " Базовая защита (1)");
  EXPECT_EQ(Text(2, 4), ">Защита от огня (0)");
  EXPECT_EQ(ColorAt(2, 4), kLightRed);
  EXPECT_EQ(ColorAt(2, 3), kWhite);
  EXPECT_EQ(Text(2, 9), " Меткость (7)");
  EXPECT_EQ(Text(3, 49), "[ Очки опыта: 0 ]");
  EXPECT_EQ(ColorAt(3, 49), kLightRed);
  EXPECT_EQ(Row(51).substr(0, 3), "+==");
}

// "8" moves up, and on the first line it stays there. With points free, the line adds the Enter
// hint in white.
TEST_F(Progression, SkillScreenOffersPointsWhileAnyAreFree) {
  Hero.SkillPoints = 12;
  StartConsole("8{Esc}");
  SkillScreen();
  EXPECT_EQ(Text(3, 49), "[ Очки опыта: 12 ] (Нажмите Enter, чтобы повысить выбранный скилл)");
  EXPECT_EQ(ColorAt(3, 49), kWhite);
  EXPECT_EQ(Text(2, 2), ">Сила (0)");  // nothing above the first line
}

// Ending 1 gives "год" except 11; endings 2..4 give "года" except 12..14; all others give "лет".
// Thus 102 gives "года" and 111 and 114 give "лет". Months outside 1..12 give "".
TEST(YearsWordTest, FollowsTheCountEnding) {
  struct Case {
    int age;
    const char* word;
  };
  for (const Case& c : {Case{21, " год. "}, Case{23, " года. "}, Case{25, " лет. "}, Case{12, " лет. "},
                        Case{1, " год. "}, Case{111, " лет. "}, Case{114, " лет. "}, Case{102, " года. "},
                        Case{0, " лет. "}, Case{40, " лет. "}})
    EXPECT_EQ(cp1251::ToUtf8(YearsWord(c.age)), c.word) << c.age;
  EXPECT_EQ(cp1251::ToUtf8(MonthName(12)), "декаря ");
  EXPECT_EQ(MonthName(0), "");
  EXPECT_EQ(MonthName(13), "");
}

// Date 1.2 against a 5 March birthday is not a birthday. Energy and Satiety at 65535 keep every
// condition line away. The cursor at (7, 9) is the place the sheet must restore.
class Sheet : public Progression {
 protected:
  void SetUp() override {
    Progression::SetUp();
    Hero.Name.Assign("Ivan");
    Hero.Age = 24;
    Hero.BirthDay = 5;
    Hero.BirthMonth = 3;
    Hero.BirthYear = 2261;
    Hero.Day = 1;
    Hero.Month = 2;
    Hero.Health = 10;
    Hero.MaxHealth = 50;
    Hero.Money = 200;
    Hero.Capacity = 300;
    Hero.Expa = 77;
    Hero.Energy = Hero.Satiety = 65535;
    StartConsole("k");
    GotoXY(7, 9);
  }
};

// The one scripted key is consumed, the sheet is cleared away, and the cursor returns.
TEST_F(Sheet, GoesAfterAKeyAndPutsTheCursorBack) {
  CharacterSheet(123);
  EXPECT_EQ(backend_->KeysLeft(), 0u);
  EXPECT_EQ(Text(3, 2), "");
  EXPECT_EQ((std::pair{WhereX(), WhereY()}), (std::pair{7, 9}));
}

// The sheet as it stands while it waits for its key.
class SheetOnScreen : public Sheet {
 protected:
  // An empty script makes the sheet's key wait throw WindowClosed, so the screen stays as drawn.
  void Show(std::int64_t weight = 123) {
    StartConsole("");  // no key: the wait ends the run, leaving the sheet on screen
    EXPECT_THROW(CharacterSheet(weight), console::WindowClosed);
  }
};

TEST_F(SheetOnScreen, HeaderLines) {
  Show();
  EXPECT_EQ(Text(3, 2), "Ivan 24 года.");
  EXPECT_EQ(Text(3, 3), "Дата рождения: 5 марта 2261 г.");
  EXPECT_EQ(ColorAt(3, 3), kWhite);
  EXPECT_EQ(Text(3, 4), "Здоровье: 10\\50");
  EXPECT_EQ(Text(3, 5), "Золото: 200");
  EXPECT_EQ(Text(3, 6), "Вес: 123\\300");
  EXPECT_EQ(Text(3, 7), "Уровень: 1");
  EXPECT_EQ(Text(3, 8), "");
  EXPECT_EQ(Text(3, 9), "Опыт: 77");
  EXPECT_EQ(Text(3, 10), "Нужно для следующего уровня: 1500");
  EXPECT_EQ(ColorAt(1, 1), kLightGrey);
  EXPECT_EQ(Row(58).substr(0, 2), "+=");
}

// Day and month equal to the birth date turn the date line green. With Health 0 its numbers are
// left out.
TEST_F(SheetOnScreen, BirthdayIsGreenAndNoHealthShowsNoNumbers) {
  Hero.Day = 5;
  Hero.Month = 3;
  Hero.Health = 0;
  Show();
  EXPECT_EQ(ColorAt(3, 3), kGreen);
  EXPECT_EQ(Text(3, 4), "Здоровье:");
}

// A zero value is light red from its number's column (3 + "Сила: " = 9), while a nonzero one is
// white (3 + "Незаместность: " = 18).
TEST_F(SheetOnScreen, StatLinesWithZeroInLightRed) {
  Hero.ProtectPsi = 4;
  Hero.WeaponPsi = 9;
  Hero.Stealth = 2;
  Show();
  EXPECT_EQ(Text(3, 12), "Сила: 0");
  EXPECT_EQ(ColorAt(3, 12), kWhite);
  EXPECT_EQ(ColorAt(9, 12), kLightRed);
  EXPECT_EQ(Text(3, 20), "Незаместность: 2");
  EXPECT_EQ(ColorAt(18, 20), kWhite);
  EXPECT_EQ(Text(3, 25), "Пси - защита: 4");
  EXPECT_EQ(Text(3, 29), "Пси - оружие: 9");
  EXPECT_EQ(Text(3, 35), "Сопротивление контузии: 0");
  EXPECT_EQ(Text(3, 36), "");  // no condition, no implant
}

// Each condition shows one line at its worst grade. Tiredness is yellow, hunger red and poison
// light red.
TEST_F(SheetOnScreen, OnlyTheWorstGradeOfAConditionShows) {
  Hero.Energy = 500;
  Hero.Satiety = 50;
  Hero.Bleeding = 6;
  Hero.Poison = 1;
  Show();
  EXPECT_EQ(Text(3, 36), "Очень устал!");
  EXPECT_EQ(ColorAt(3, 36), kYellow);
  EXPECT_EQ(Text(3, 37), "Умирает от голода!");
  EXPECT_EQ(ColorAt(3, 37), kRed);
  EXPECT_EQ(Text(3, 38), "Сильное кровотечение!");
  EXPECT_EQ(Text(3, 39), "Отравлен!");
  EXPECT_EQ(ColorAt(3, 39), kLightRed);
  EXPECT_EQ(Text(3, 40), "");
}

// The three conditions fill rows 36..38, row 39 stays blank, and the implant follows at row 40 in
// yellow.
TEST_F(SheetOnScreen, ImplantsFollowTheConditionsAndWrapIntoTheRightColumn) {
  Hero.Fear = Hero.Blindness = Hero.Deafness = 1;
  Hero.ImplantInstalled[0] = 1;  // item 69
  Show();
  EXPECT_EQ(Text(3, 38), "Оглох!");
  EXPECT_EQ(Text(3, 39), "");
  EXPECT_EQ(Text(3, 40), "Установлен Имплантант силы");
  EXPECT_EQ(ColorAt(3, 40), kYellow);

  // Every condition and every implant: the list runs past row 48 into column 52.
  Hero.Energy = Hero.Satiety = 1;
  // With every condition and implant the list fills rows up to 48 and continues in column 52.
  // There rows 1 and 3 hold implants and row 2 is blank.
  Hero.Disease = Hero.Bleeding = Hero.Paralysis = Hero.Poison = Hero.Concussion = 1;
  for (auto& installed : Hero.ImplantInstalled) installed = 1;
  Show();
  EXPECT_EQ(Text(3, 45), "Контужен!");
  EXPECT_EQ(Text(3, 47).rfind("Установлен", 0), 0u);
  EXPECT_EQ(Text(3, 48).rfind("Установлен", 0), 0u);
  EXPECT_EQ(Text(52, 1).rfind("Установлен", 0), 0u);
  EXPECT_EQ(Text(52, 3).rfind("Установлен", 0), 0u);
  EXPECT_EQ(Text(52, 2), "");
}

}  // namespace
