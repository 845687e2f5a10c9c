// Item effects as the player meets them: used from the inventory through the command loop,
// with the map and the status bar drawn after them; and the town portal that brings the
// hero up out of a dungeon.
#include <gtest/gtest.h>

#include <memory>

#include "app/transitions.h"
#include "app/turn.h"
#include "catalogue/items.h"
#include "persist/level_files.h"
#include "tests/command_loop.h"
#include "tests/effects_fixture.h"
#include "tests/shipped_world.h"
#include "tests/temp_folder.h"
#include "ui/screen.h"
#include "world/item_names.h"

namespace {

class EffectsPlay : public EffectsTest {
 protected:
  // Plays keys through the command loop until they run out.
  void Play(const std::string& keys) {
    StartConsole(keys);
    GotoXY(Hero.X, Hero.Y);
    RedrawAll();
    RefreshView(Hero.DisplayColor);
    DrawStatusBar();
    RunCommandLoop();
  }
  static void Carry(int number, int count = 1) { Hero.Backpack[0] = TBackpackSlot{number, count, 0, {}}; }
  static std::string Row(int row) { return cp1251::ToUtf8(ScreenRow(row)); }
};

TEST_F(EffectsPlay, ATeleportMovesTheHeroOnTheMap) {
  Carry(641);
  Play("i{Enter}");
  ASSERT_TRUE(HeroMoved());
  EXPECT_EQ(CharAt(Hero.X, Hero.Y), '@');
  EXPECT_NE(CharAt(kStart.x, kStart.y), '@');
}

TEST_F(EffectsPlay, AQuakeBreaksTheWallsAroundTheHero) {
  for (int y = 5; y <= 15; ++y) SetTile(13, y, Terrain::Wall);
  Carry(655);
  Play("i{Enter}");
  int broken = 0;
  for (int y = 5; y <= 15; ++y)
    if (!TileIs(13, y, Terrain::Wall)) {
      ++broken;
      // The wall became floor or a heap of earth (a '#' too): the screen no longer shows a wall.
      const bool drawnAsWall =
          CharAt(13, y) == KletOf(Terrain::Wall).Glyph && ScreenColors[12][y - 1] == KletOf(Terrain::Wall).Color;
      EXPECT_FALSE(drawnAsWall) << y;
    }
  EXPECT_GT(broken, 0);
  EXPECT_TRUE(TileIs(1, 10, Terrain::Wall)) << "the outer ring stands";
}

TEST_F(EffectsPlay, ASummonedCreatureStandsOnACellTheHeroHasSeen) {
  Carry(665);
  Play("i{Enter}");
  EXPECT_EQ(Creatures(), 2);
}

TEST_F(EffectsPlay, FoodAndMedicineShowOnTheStatusBar) {
  Hero.Satiety = 300;
  Carry(408);
  Play("i{Enter}{Esc}");
  EXPECT_GE(Hero.Satiety, 20300 - 2);
  EXPECT_EQ(Row(54).find("Голод"), std::string::npos);
  Carry(417);
  Play("i{Enter}{Esc}");
  // Healed to the full; the birthday of the same turn may lower the maximum and the health with it.
  EXPECT_EQ(Hero.Health, Hero.MaxHealth);
  const std::string health = std::to_string(Hero.Health);
  EXPECT_NE(Row(51).find("Здоровье:" + std::string(4 - health.size(), ' ') + health), std::string::npos) << Row(51);
}

TEST_F(EffectsPlay, WearingAnUnidentifiedBraceletNamesIt) {
  Carry(616);
  ASSERT_FALSE(IsIdentified(616));
  Play("i{Enter}");
  EXPECT_TRUE(IsIdentified(616));
  EXPECT_EQ(Hero.Equipment[kRightBracelet], 616);
  EXPECT_EQ(Hero.Luck, 15);
  EXPECT_NE(AppearanceName(616).find(FindItem(616).Name), std::string::npos);
}

TEST_F(EffectsPlay, TheDroneWalksWhileTheBodyWaitsAndOEndsIt) {
  Carry(kNanoScout);
  // A starving clone would not live to walk, and a bleeding body would not keep its health.
  Hero.Satiety = Hero.Energy = 65535;
  Hero.Bleeding = 0;
  Play("i{Enter}66");
  ASSERT_TRUE(Hero.ScoutMode);
  EXPECT_EQ(Hero.Backpack[0].Item, 0);
  EXPECT_EQ(Hero.X, kStart.x + 2);
  EXPECT_EQ(Hero.Health, 1);
  EXPECT_EQ((MapPos{Hero.ScoutX, Hero.ScoutY}), kStart);
  EXPECT_NE(Row(54).find("Нажмите \"O\""), std::string::npos);
  Play("i");
  EXPECT_NE(Row(57).find("Инвентарь недоступен в режиме разведки"), std::string::npos) << Row(57);
  Play("O");
  EXPECT_FALSE(Hero.ScoutMode);
  EXPECT_FALSE(HeroMoved());
  EXPECT_EQ(Hero.Health, 40);
  EXPECT_EQ(CharAt(kStart.x, kStart.y), '@');
  EXPECT_NE(CharAt(kStart.x + 2, kStart.y), '@');
  Play("O");
  EXPECT_NE(Row(57).find("Вы не в режиме разведки"), std::string::npos) << Row(57);
}

// Down the stairs of Jack's village, where a town portal is opened and waited out.
class TownPortal : public EffectsPlay {
 protected:
  void SetUp() override {
    EffectsPlay::SetUp();
    folder_ = std::make_unique<TempFolder>("portal");
    CopyShippedLevels({"main", "village"});
    StandInShippedPlace("village", 1);
    Hero.Glyph = '@';
    Hero.X = 12, Hero.Y = 6;
    SeedRandom(21);
    GoDown();
  }
  void TearDown() override {
    folder_.reset();
    EffectsPlay::TearDown();
  }
  std::unique_ptr<TempFolder> folder_;
};

TEST_F(TownPortal, TheHeroComesBackUpWhereTheExpeditionWentDown) {
  ASSERT_EQ(Hero.Depth, 1);
  Carry(kTownPortalNanocode);
  Play("i{Enter}");
  ASSERT_GE(Hero.PortalCountdown, 7);
  Play(std::string(static_cast<std::size_t>(Hero.PortalCountdown), 'g'));
  EXPECT_EQ(Hero.Depth, 0);
  EXPECT_EQ(Hero.Location.Str(), "village");
  EXPECT_EQ((MapPos{Hero.X, Hero.Y}), (MapPos{12, 6}));
  EXPECT_EQ(Hero.PortalCountdown, 0);
  EXPECT_EQ(Hero.DungeonLevels, 0);
  EXPECT_EQ(CharAt(12, 6), '@');
}

}  // namespace
