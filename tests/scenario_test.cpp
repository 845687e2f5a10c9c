// Scripted walks through the shipped levels, run in-process through the runner: what the
// player sees after a key sequence.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <vector>

#include "console/console.h"
#include "console/cp1251.h"
#include "console/dump.h"
#include "persist/level_files.h"
#include "tests/new_game.h"
#include "tests/shipped_world.h"
#include "tests/temp_folder.h"
#include "world/map.h"
#include "world/records.h"

namespace {

class Scenario : public ::testing::Test {
 protected:
  void SetUp() override { CopyShippedLevels({"main", "soya"}); }
  // Plays a new game with the keys; returns the exit code.
  static int Play(const std::string& keys, std::uint64_t seed = 7) { return RunNewGame(keys, seed); }
  static std::string Row(int row) { return cp1251::ToUtf8(ScreenRow(row)); }
  static std::string At(int column, int row, int length) {
    return cp1251::ToUtf8(ScreenRow(row).substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length)));
  }
  TempFolder folder_{"scenario"};
};

// From the start at (3, 3) one step down-right is the hamlet's entrance.
const std::string kIntoHamlet = "3>";
std::string Repeat(char key, int times) { return std::string(static_cast<std::size_t>(times), key); }

TEST_F(Scenario, EnteringTheHamletShowsItsStatusBar) {
  ASSERT_EQ(Play(kIntoHamlet), 0);
  EXPECT_EQ(Hero.Location.View(), "soya");
  EXPECT_EQ((std::pair{Hero.X, Hero.Y}), (std::pair{99, 22}));
  EXPECT_EQ(Row(51).rfind("Деревушка на дороге", 0), 0u);
  EXPECT_EQ(At(67, 51, 9), "Здоровье:");
  EXPECT_EQ(ScreenColors[66][50], kDarkGreen);
  EXPECT_EQ(At(67, 51, 13), "Здоровье:  10");
  EXPECT_EQ(ScreenColors[76][50], kYellow);  // 10 of 50: above a tenth, below a third
  EXPECT_EQ(At(70, 52, 17), "4 февраля 2286 г.");
  EXPECT_EQ(Row(52).rfind("В руках:", 0), 0u);
  EXPECT_EQ(ScreenChars[98][21], '@');
  EXPECT_EQ(At(1, 55, 3), "+--");
  EXPECT_EQ(ScreenChars[99][55], '|');
}

// The help's frame shows with arrows that more text lies below, and above once scrolled.
TEST_F(Scenario, TheHelpShowsItsScrollArrows) {
  ASSERT_EQ(Play("?"), 0);
  std::istringstream dump(console::ScreenDumpText());
  std::string row;
  for (int i = 1; i <= 58; ++i) std::getline(dump, row);
  EXPECT_EQ(row.substr(0, 5), "+=▼");
  ASSERT_EQ(Play("?2"), 0);
  EXPECT_EQ(console::ScreenDumpText().substr(0, 5), "+=▲");
}

TEST_F(Scenario, LeavingThroughTheExitReturnsToTheValley) {
  ASSERT_EQ(Play(kIntoHamlet + "x"), 0);
  EXPECT_EQ(Hero.Location.View(), "main");
  EXPECT_EQ((std::pair{Hero.X, Hero.Y}), (std::pair{4, 4}));
  EXPECT_EQ(Row(51).rfind("Долина", 0), 0u);
  EXPECT_EQ(Row(53).rfind("Деревушка на дороге", 0), 0u);  // the caption of the entrance
}

TEST_F(Scenario, DoorsOpenOnABumpAndCloseWithJ) {
  // West along the road to the shop's path, north to its door: the bump opens it.
  const std::string toDoor = kIntoHamlet + Repeat('4', 35) + "88";
  ASSERT_EQ(Play(toDoor + "8"), 0);
  EXPECT_TRUE(GroundIs(64, 19, Terrain::Door_open));
  EXPECT_EQ((std::pair{Hero.X, Hero.Y}), (std::pair{64, 20}));
  ASSERT_EQ(Play(toDoor + "888j"), 0);
  EXPECT_EQ((std::pair{Hero.X, Hero.Y}), (std::pair{64, 18}));
  EXPECT_TRUE(GroundIs(64, 19, Terrain::Door));
}

TEST_F(Scenario, WindowsBreakAndCanBeClimbed) {
  // The east window of the house north of the road stands at (52, 14).
  const std::string toWindow = kIntoHamlet + Repeat('4', 46) + Repeat('8', 8);
  ASSERT_EQ(Play(toWindow + "4"), 0);
  ASSERT_EQ((std::pair{Hero.X, Hero.Y}), (std::pair{53, 14}));
  EXPECT_TRUE(GroundIs(52, 14, Terrain::Window_crashed));
  EXPECT_NE(Row(57).find("Осколки разлетелись вокруг - вы разбили окно"), std::string::npos);
  // Two Enters: for the bleeding that bare hands may bring, or two idle turns.
  ASSERT_EQ(Play(toWindow + "4{Enter}{Enter}4"), 0);
  EXPECT_EQ((std::pair{Hero.X, Hero.Y}), (std::pair{51, 14}));
}

// Bare hands that break a window may be cut: the cut's message waits for a key after the
// window's, and the end of the line says so; the window is already drawn broken.
TEST_F(Scenario, ASecondMessageWaitsWithASign) {
  const std::string toWindow = kIntoHamlet + Repeat('4', 46) + Repeat('8', 8);
  ASSERT_EQ(Play(toWindow + "4", 9), 0);  // this seed cuts the hand; the keys end on the wait
  EXPECT_TRUE(Row(57).ends_with("(далее)|")) << Row(57);
  EXPECT_NE(Row(57).find("Осколки разлетелись вокруг - вы разбили окно"), std::string::npos) << Row(57);
  EXPECT_EQ(ScreenChars[51][13], KletOf(Terrain::Window_crashed).Glyph);
  EXPECT_EQ(Hero.Bleeding, 0) << "the cut comes after the key";
  ASSERT_EQ(Play(toWindow + "4{Enter}", 9), 0);
  EXPECT_GT(Hero.Bleeding, 0);
  EXPECT_EQ(Row(57).find("(далее)"), std::string::npos) << Row(57);
}

TEST_F(Scenario, BarrelsArePushed) {
  // A barrel stands by the road at (57, 21).
  ASSERT_EQ(Play(kIntoHamlet + Repeat('4', 41) + "84"), 0);
  EXPECT_EQ((std::pair{Hero.X, Hero.Y}), (std::pair{57, 21}));
  EXPECT_TRUE(ObjectIs(56, 21, Terrain::Barrel));
  EXPECT_EQ(LevelMap.At(57, 21).Object, 0);
}

TEST_F(Scenario, WallsAndFencesStopTheHero) {
  // Through the shop's door and up to its north wall.
  ASSERT_EQ(Play(kIntoHamlet + Repeat('4', 35) + Repeat('8', 12)), 0);
  EXPECT_EQ((std::pair{Hero.X, Hero.Y}), (std::pair{64, 13}));
  EXPECT_NE(Row(57).find("Вы уперлись в стену"), std::string::npos);
}

TEST_F(Scenario, QuittingAsksFirst) {
  ASSERT_EQ(Play("3{Esc}n"), 0);
  EXPECT_EQ((std::pair{Hero.X, Hero.Y}), (std::pair{4, 4}));
  EXPECT_EQ(ScreenChars[3][3], '@');
  ASSERT_EQ(Play("3>{Esc}y4"), 0);
  EXPECT_EQ(Row(1).rfind("Выйти? (y/n)", 0), 0u);
  EXPECT_EQ(Hero.X, 99);  // the "4" after quitting was never read
  EXPECT_FALSE(std::filesystem::exists("data/levels/main.saz.dat"));
}

TEST_F(Scenario, SleepPassesHours) {
  ASSERT_EQ(Play(kIntoHamlet + "4y{Enter}{Enter}"), 0);
  EXPECT_EQ(Row(1).rfind("Похоже, Вы проспали около", 0), std::string::npos);  // the map is back
  EXPECT_EQ(Hero.Asleep, 0);
  EXPECT_GT(Hero.Hour * 60 + Hero.Minute, 17);
}

// The message history takes the whole screen; closing it puts back the map with the hero
// where he stood, in a place and in the valley alike.
TEST_F(Scenario, MessageHistoryLeavesTheHeroWhereHeWas) {
  struct Case {
    std::string keys;
    std::pair<int, int> at;
  };
  for (const Case& c : {Case{kIntoHamlet + "4444`k", {95, 22}}, Case{"3`k", {4, 4}}}) {
    ASSERT_EQ(Play(c.keys), 0) << c.keys;
    EXPECT_EQ((std::pair{Hero.X, Hero.Y}), c.at) << c.keys;
    EXPECT_EQ(ScreenChars[static_cast<std::size_t>(c.at.first - 1)][static_cast<std::size_t>(c.at.second - 1)], '@')
        << c.keys;
  }
}

// Under the barrel by the road lies a table knife: pushed aside, it is there to take.
TEST_F(Scenario, PickUpAnItemAndFindItInThePack) {
  const std::string ontoKnife = kIntoHamlet + Repeat('4', 41) + "84";
  ASSERT_EQ(Play(ontoKnife + "ei"), 0);  // the keys end while the inventory is open
  EXPECT_NE(Hero.MessageLog[0].View().find("Подобрано: Столовый нож"_cp), std::string::npos);
  EXPECT_EQ(Row(2).rfind("|>1):[Столовый нож]", 0), 0u) << Row(2);
  EXPECT_NE(Row(7).find("Вес: 24"), std::string::npos) << Row(7);
  EXPECT_EQ(LevelMap.At(57, 21).Item, 0);
  EXPECT_NE(Row(52).find("Enter - применить, надеть, взять в руки"), std::string::npos) << Row(52);
  // A hero fresh from the runner has spent no points, and a knife asks for one of skill:
  // the refusal says which, on the panel and under the frame.
  ASSERT_EQ(Play(ontoKnife + "ei{Enter}"), 0);
  EXPECT_NE(Row(6).find("Навык: Оружие - примитив (1), у вас 0"), std::string::npos) << Row(6);
  EXPECT_NE(Row(53).find("Нужен навык \"Оружие - примитив\" не ниже 1, а у вас 0"), std::string::npos) << Row(53);
  ASSERT_EQ(Play(ontoKnife + "ei{Enter}{Esc}"), 0);
  EXPECT_EQ(Row(52).rfind("В руках:  ", 0), 0u) << Row(52);
  EXPECT_EQ(Hero.Backpack[0].Item, 2);
}

// Players keep the Russian layout on: a command letter counts by its key, and the arrow
// keys walk like the digits.
TEST_F(Scenario, CommandsByKeyInAnyLayout) {
  ASSERT_EQ(Play("3{Esc}т"), 0);  // "n"
  EXPECT_EQ((std::pair{Hero.X, Hero.Y}), (std::pair{4, 4}));
  ASSERT_EQ(Play(kIntoHamlet + "{Esc}н4"), 0);  // "y": the "4" after quitting is never read
  EXPECT_EQ(Row(1).rfind("Выйти? (y/n)", 0), 0u);
  EXPECT_EQ(Hero.X, 99);
  ASSERT_EQ(Play(kIntoHamlet + "4п"), 0);  // "g"
  EXPECT_NE(Row(57).find("Вы пропустили ход"), std::string::npos) << Row(57);
  ASSERT_EQ(Play(kIntoHamlet + "4ё"), 0);  // "`": the history waits for a key that never comes
  EXPECT_NE(Row(1).find("Последние сообщения"), std::string::npos) << Row(1);
  ASSERT_EQ(Play(kIntoHamlet + "{Left}{Left}{Up}{Down}{Home}{End}"), 0);
  EXPECT_EQ((std::pair{Hero.X, Hero.Y}), (std::pair{95, 22}));
}

// The hamlet's people: the trader at his counter and a few townsfolk, none hostile.
TEST_F(Scenario, TheHamletHasItsPeopleAndNoFoe) {
  ASSERT_EQ(Play(kIntoHamlet), 0);
  EXPECT_EQ(LevelMap.At(69, 14).Monster.Number, 60001);
  int people = 0;
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y)
      if (CreatureAt(x, y)) {
        ++people;
        EXPECT_GE(LevelMap.At(x, y).Monster.Number, 60000) << x << "," << y;
      }
  EXPECT_GE(people, 4);
}

// The hamlet as a designer (or a damaged disk) may leave it: the cell west of the arrival
// at (99, 22) changed by the given edit.
void CraftHamlet(const std::function<void(TMapCell&)>& edit) {
  Hero.Location.Assign("soya");
  LoadLevel();
  edit(LevelMap.At(98, 22));
  WriteLevelFile(LevelFilePath("soya", ".lev"));
}

// Values of a level that the rules use as positions, radii and table numbers are checked
// where they are used: the game says so or ignores them, and never leaves the map.
TEST_F(Scenario, CraftedLevelValuesAreSafe) {
  struct Case {
    const char* name;
    std::function<void(TMapCell&)> edit;
    std::string keys;
    const char* message;  // on the message line, or nullptr
  };
  const auto teleporter = [](std::int32_t link) {
    return [link](TMapCell& cell) {
      cell.Ground = KletOf(Terrain::Teleportator).Glyph;
      cell.GroundColor = KletOf(Terrain::Teleportator).Color;
      cell.Link2 = link;
    };
  };
  const std::vector<Case> cases = {
      {"TeleporterToNowhere", teleporter(0), kIntoHamlet + "4e", "Телепортатор не работает"},
      {"TeleporterOffTheMap", teleporter(PackPos(101, 60)), kIntoHamlet + "4e", "Телепортатор не работает"},
      {"BlindingLight", [](TMapCell& cell) { cell.Light = 2147483647; }, kIntoHamlet + "44", nullptr},
      {"MessageWithNoText", [](TMapCell& cell) { cell.FloorMessage = 2; }, kIntoHamlet + "4g", "Вы пропустили ход"},
  };
  for (const Case& c : cases) {
    CraftHamlet(c.edit);
    ASSERT_EQ(Play(c.keys), 0) << c.name;
    EXPECT_TRUE(OnMap(Hero.X, Hero.Y)) << c.name;
    EXPECT_LE(Hero.ViewRadius, 100) << c.name;
    if (c.message) {
      EXPECT_NE(Row(57).find(c.message), std::string::npos) << c.name << ": " << Row(57);
    }
  }
}

// A level that cannot be read ends the game with its box, names the file, never waits on a
// pipe, and leaves none of the run's snapshots behind.
TEST_F(Scenario, UnreadableLevelIsAFatalErrorThatCleansUp) {
  std::filesystem::remove("data/levels/soya.lev.dat");
  ASSERT_EQ(::mkfifo("data/levels/soya.lev.dat", 0644), 0);
  EXPECT_EQ(Play(kIntoHamlet + "k"), 1);
  EXPECT_NE(Row(28).find("Не могу прочитать файл data/levels/soya.lev.dat (это не обычный файл)"), std::string::npos)
      << Row(28);
  EXPECT_FALSE(std::filesystem::exists("data/levels/main.saz.dat"));
}

}  // namespace
