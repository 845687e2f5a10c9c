// Levers and townsfolk: what the hero works with his hands.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/turn.h"
#include "console/cp1251.h"
#include "items/objects.h"
#include "tests/console_fixture.h"
#include "tests/level_fixture.h"
#include "ui/screen.h"
#include "world/map.h"
#include "world/random.h"
#include "world/records.h"

namespace {

// The hero at (10, 10) on a lever wired to (20, 10).
class ObjectsTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    BlankLevel();
    Hero.X = Hero.Y = 10;
    Hero.Health = Hero.MaxHealth = 50;
    Hero.ViewRadius = 8;
    Hero.Glyph = '@';
    Hero.Satiety = Hero.Energy = 65535;
    Hero.Year = 2286, Hero.Month = 2, Hero.Day = 1, Hero.Hour = 12;
    Hero.Age = 24, Hero.DeathAge = 70;
    SetObject(10, 10, Terrain::Richag);
    LevelMap.At(10, 10).Link2 = PackPos(20, 10);
    SeedRandom(3);
  }
  static std::string MessageLine() { return cp1251::ToUtf8(ScreenRow(57)); }
};

TEST_F(ObjectsTest, LeverTogglesItsTargetBackAndForth) {
  struct Case {
    Terrain before, after;
    const char* there;
    const char* back;
  };
  for (const Case& c : {Case{Terrain::Wall, Terrain::Floor, "Проход открыт", "Проход закрыт"},
                        Case{Terrain::Water, Terrain::Floor_water, "Мостик поднят", "Мостик опущен"},
                        Case{Terrain::Blood, Terrain::Floor_blood, "Мостик поднят", "Мостик опущен"},
                        Case{Terrain::Door, Terrain::Door_open, "Дверь открыта", "Дверь закрыта"}}) {
    SetTile(20, 10, c.before);
    StartConsole("kk");
    PullLever();
    EXPECT_TRUE(TileIs(20, 10, c.after)) << c.there;
    EXPECT_NE(MessageLine().find(c.there), std::string::npos) << MessageLine();
    EXPECT_TRUE(ObjectIs(10, 10, Terrain::Richag_2));
    PullLever();
    EXPECT_TRUE(TileIs(20, 10, c.before)) << c.back;
    EXPECT_NE(MessageLine().find(c.back), std::string::npos) << MessageLine();
    EXPECT_TRUE(ObjectIs(10, 10, Terrain::Richag));
  }
}

// A lever wired to nothing, to a cell it cannot move, or off the map only flips itself.
TEST_F(ObjectsTest, LeverWithoutAMovableTargetOnlyFlips) {
  for (std::int32_t target : {0, 255, PackPos(20, 0), PackPos(101, 10), PackPos(20, 10)}) {
    SetTile(20, 10, Terrain::Grass);
    LevelMap.At(10, 10).Link2 = target;
    SetObject(10, 10, Terrain::Richag);
    PullLever();
    EXPECT_TRUE(ObjectIs(10, 10, Terrain::Richag_2)) << target;
    EXPECT_TRUE(TileIs(20, 10, Terrain::Grass)) << target;
  }
}

// A seen target is shown from afar and a key awaited; the view then returns to the hero.
TEST_F(ObjectsTest, SeenTargetIsShownBeforeTheViewReturns) {
  SetTile(20, 10, Terrain::Wall);
  LevelMap.At(20, 10).Remembered = '#';
  StartConsole("k");
  PullLever();
  EXPECT_EQ(CharAt(10, 10), '@');
  EXPECT_THROW(PullLever(), console::WindowClosed);  // the second pull waits for a key that never comes
}

TEST_F(ObjectsTest, VillagersSpeakTheirPhrasesWhenBumped) {
  LevelMap.At(11, 10).Monster.Number = 60005;
  LevelMap.At(11, 10).Monster.Health = 10;
  std::set<std::string> said;
  for (int i = 0; i < 40; ++i) {
    StartConsole("6");  // the phrase waits for a key: the keys end while it is on screen
    EXPECT_THROW(PlayerTurn(), console::WindowClosed);
    said.insert(ScreenRow(1));
    EXPECT_EQ((std::pair{Hero.X, Hero.Y}), (std::pair{10, 10})) << "talking is no step";
  }
  EXPECT_GE(said.size(), 2u);
  const std::string_view bitter = "Ты дурак, если веришь этому сумасшедшему старосте."_cp;
  EXPECT_TRUE(std::any_of(said.begin(), said.end(), [&](const std::string& row) { return row.rfind(bitter, 0) == 0; }));
}

}  // namespace
