// What a player new to the game must be able to see for himself: townsfolk who have nothing
// to say, an illness and what it costs him each turn, and how hard a rested hero hits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "catalogue/monsters.h"
#include "console/cp1251.h"
#include "creatures/attacks.h"
#include "tests/fight_fixture.h"
#include "world/random.h"

namespace {

constexpr int kBigWorm = 7, kKitten = 60003, kPeasant = 60007;
constexpr int kCombatKnife = 7;

std::string Row(int row) { return cp1251::ToUtf8(ScreenRow(row)); }

// A townsman without words says so on the message line; the map stays in view.
TEST_F(FightTest, ASilentTownsmanIsToldOnTheMessageLine) {
  Put(kPeasant, 21, 20, 10);
  Look();
  Keys("6");
  EXPECT_NE(Row(57).find("Крестьянин не обращает на вас внимания"), std::string::npos) << Row(57);
  EXPECT_EQ(ScreenChars[19][19], '@');
  EXPECT_EQ(ScreenChars[20][19], LevelMap.At(21, 20).Monster.Glyph);
  EXPECT_EQ((std::pair{Hero.X, Hero.Y}), (std::pair{20, 20}));
}

// Each turn of illness says how much health it took: all that was lost is told, and the last
// of it stands on the message line.
TEST_F(FightTest, DiseaseTellsItsTollEveryTurn) {
  Hero.Endurance = 9;  // 9 div 5 - 10 = -9: three times nine a turn for each step of disease
  Hero.Disease = 1;
  Keys("66");
  const std::string_view told = "Болезнь отнимает "_cp;
  int toll = 0, tellings = 0;
  for (const auto& entry : Hero.MessageLog)
    if (entry.View().starts_with(told)) {
      toll += std::stoi(std::string(entry.View().substr(told.size())));
      ++tellings;
    }
  EXPECT_GE(tellings, 2);
  EXPECT_EQ(toll, 500 - Hero.Health);
  EXPECT_EQ(Row(57).rfind("| Болезнь отнимает ", 0), 0u) << Row(57);
  EXPECT_TRUE(Logged("Болезнь отнимает 27 единиц здоровья"_cp)) << "disease 1 at endurance 9";
}

// The bite that makes the hero ill shows the illness on the condition line while its
// message waits for a key, and the wait is marked on the message line. The hero strikes a
// big worm, which bites back; the keys run out on the wait after the message.
TEST_F(FightTest, AnIllnessShowsAtOnceWhileItsMessageWaits) {
  const std::string_view fellIll = "Вам становится плохо... похоже, вы заболели"_cp;
  bool seen = false;
  for (std::uint64_t seed = 1; seed <= 200 && !seen; ++seed)
    for (int enters = 0; enters <= 3 && !seen; ++enters) {
      SetUp();
      Hero.Endurance = 9;
      Put(kBigWorm, 21, 20, 1000);
      Look();
      SeedRandom(seed);
      std::string keys = "6";
      for (int i = 0; i < enters; ++i) keys += "{Enter}";
      StartConsole(keys);
      GotoXY(Hero.X, Hero.Y);
      RunCommandLoop();
      seen = Hero.Disease > 0 && Hero.CurrentMessage.View() == fellIll && Row(57).ends_with("(далее)|");
    }
  ASSERT_TRUE(seen) << "no seed made the worm's bite bring illness on the first blow";
  EXPECT_EQ(ScreenRow(54).substr(33, 7), "Болезнь"_cp) << Row(54);
}

// A rested hero's blow is the blow of a tired one times 6.5535 (energy counts as 65535 from
// 10000 up): a combat knife of power 15 in the hands of strength 8 gives a base of 23, a top
// of Round(23 x 6.5535) = 151 and a floor of 151 - 23 div 2 = 140, so 140..151 against a
// creature with no armour; a step short of rest (energy 9999) only 12..23.
TEST_F(FightTest, ARestedHeroHitsMoreThanSixTimesAsHard) {
  Hero.Equipment[kWeapon] = kCombatKnife;
  Hero.Strength = 8;
  struct Case {
    int energy, low, top;
  };
  for (const Case c : {Case{65535, 140, 151}, Case{10000, 140, 151}, Case{9999, 12, 23}}) {
    Hero.Energy = c.energy;
    int lowest = 1000, highest = 0;
    for (int blow = 0; blow < 400; ++blow) {
      const int damage = HeroMeleeDamage(kKitten);
      lowest = std::min(lowest, damage);
      highest = std::max(highest, damage);
    }
    EXPECT_EQ(lowest, c.low) << c.energy;
    EXPECT_EQ(highest, c.top) << c.energy;
  }
}

}  // namespace
