/*
 * Checks start-up: the hero a new game builds under a fixed seed, exact case-sensitive
 * command-line switches, removal of level files left by earlier games, and a fatal end when a save
 * to load is missing. Each test runs in a fresh temporary folder, with the game records cleared
 * and the shipped "main" level copied in by SetUp.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/start.h"
#include "tests/console_fixture.h"
#include "tests/shipped_world.h"
#include "tests/temp_folder.h"
#include "world/random.h"
#include "world/records.h"

namespace {

// The fixture's temporary folder is a member, so it is built with the fixture, before SetUp runs.
// The current folder is therefore already the temporary one when the levels are copied, and every
// relative path below lands inside it.
class StartTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    ClearGameRecords();
    // The valley itself: a new hero starts on it.
    CopyShippedLevels({"main"});
  }
  // Touch writes a one-byte file and Exists checks for one, both relative to the current folder.
  // The test files must use the same data/levels path the game clears.
  static void Touch(const char* name) { std::ofstream(std::string("data/levels/") + name) << "x"; }
  static bool Exists(const char* name) { return std::filesystem::exists(std::string("data/levels/") + name); }

  // Destroyed after TearDown. This restores the earlier current folder and removes this one unless
  // Keep was called.
  TempFolder folder_{"start"};
};

TEST_F(StartTest, NewHeroValues) {
  StartOptions options;
  options.Seed = 5;
  options.Path = StartOptions::Path::NewGame;
  options.HeroName = "Ivan";
  StartGame(options);  // no keys: the game ends at the first turn

  EXPECT_EQ(Hero.Name.View(), "Ivan");
  EXPECT_EQ((std::array{Hero.Year, Hero.Month, Hero.Day, Hero.Hour, Hero.Minute, Hero.Second}),
            (std::array{2286, 2, 1, 1, 13, 59}));
  EXPECT_EQ(Hero.Location.View(), "main");
  EXPECT_EQ((std::array{Hero.X, Hero.Y, Hero.OverlandX, Hero.OverlandY}), (std::array{3, 3, 3, 3}));
  EXPECT_EQ(Hero.MaxHealth, 50);
  EXPECT_EQ(Hero.Health, 10);
  EXPECT_EQ(Hero.Money, 200);
  EXPECT_EQ(Hero.Age, 24);
  EXPECT_EQ(Hero.BirthYear, 2261);
  EXPECT_EQ(Hero.Capacity, 300);
  EXPECT_EQ(Hero.SkillPoints, 40);
  EXPECT_EQ(Hero.Level, 1);
  EXPECT_EQ(Hero.Glyph, '@');
  EXPECT_EQ(Hero.Color, 0x40FF00);
  EXPECT_EQ(Hero.DisplayColor, 0xFFFFFF);
  EXPECT_EQ(Hero.ViewRadius, 8);
  EXPECT_EQ(Hero.Satiety, 65535);
  EXPECT_EQ(Hero.Energy, 65535);
  EXPECT_EQ(Hero.Bleeding + Hero.Disease + Hero.Fear + Hero.Poison + Hero.Expa, 0);
  EXPECT_EQ(Hero.Backpack[0].Item + Hero.Equipment[kWeapon] + Hero.MessageLog[0].length, 0);

  // The draws come in the order of start-up from the seeded generator.
  SeedRandom(5);
  const int expa = 1010 + Random(1000) + Random(100) + Random(10);
  // The declarators are evaluated in order, so month, day and death take the fourth, fifth and
  // sixth draws, matching start-up's order.
  const int month = 3 + Random(10), day = 1 + Random(30), death = 65 + Random(20);
  EXPECT_EQ(Hero.ExpaNeeded, expa);
  EXPECT_EQ((std::array{Hero.BirthMonth, Hero.BirthDay, Hero.DeathAge}), (std::array{month, day, death}));
}

TEST_F(StartTest, SwitchesAreExactAndCaseSensitive) {
  struct Case {
    std::vector<std::string> parameters;
    bool keepSaves, dark;
  };
  // Only the exact lower-case switches count. A bare "x" or "dark" and any change of case leave
  // both settings off.
  for (const Case& c : {Case{{"/keepsaves"}, true, false}, Case{{"/dark", "x"}, false, true},
                        Case{{"/DARK", "/KeepSaves", "dark"}, false, false}}) {
    // Both settings are reset before each case, so one case's result cannot pass for the next
    // one's.
    KeepSaves = false;
    Hero.DarkMode = 0;
    ReadCommandLine(c.parameters);
    EXPECT_EQ(KeepSaves, c.keepSaves);
    EXPECT_EQ(Hero.DarkMode != 0, c.dark);
  }
}

TEST_F(StartTest, NewGameClearsLevelFilesOfEarlierGames) {
  // Four of these names must be deleted by a new game and soya.lev.dat must survive, so the test
  // pins down exactly which names the clearing matches.
  for (const char* name : {"main.saz.dat", "soya.sav.dat", "prison3.lev.dat", "random.lev.dat", "soya.lev.dat"})
    Touch(name);
  StartOptions options;
  options.Path = StartOptions::Path::NewGame;
  StartGame(options);
  EXPECT_FALSE(Exists("main.saz.dat"));
  EXPECT_FALSE(Exists("soya.sav.dat"));
  EXPECT_FALSE(Exists("prison3.lev.dat"));
  EXPECT_FALSE(Exists("random.lev.dat"));
  EXPECT_TRUE(Exists("soya.lev.dat"));
}

TEST_F(StartTest, LoadingAMissingSaveIsFatal) {
  // The console is started with the input "k" before the load. The attempt for a hero with no save
  // must end by throwing console::FatalEnd.
  StartConsole("k");
  StartOptions options;
  options.Path = StartOptions::Path::LoadGame;
  options.HeroName = "Nobody";
  EXPECT_THROW(StartGame(options), console::FatalEnd);
}

}  // namespace
