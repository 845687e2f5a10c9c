// A seeded game replayed: a hero on a crowded deep level of the complex plays a few thousand
// keys, and what he ends with (the screen, his record and the level's) must match the copies
// kept in tests/golden/. Any change to what the rules do, or to the order of their random
// draws, shows here; a change meant to alter the game rewrites the copies on purpose with
// tests/golden/regenerate_replay.sh.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/transitions.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "persist/arc.h"
#include "tests/command_loop.h"
#include "tests/random_keys.h"
#include "tests/shipped_world.h"
#include "tests/temp_folder.h"
#include "world/hero_limits.h"
#include "world/random.h"
#include "world/records.h"
#include "world/trig.h"

namespace {

const std::string kGolden = std::string(MG_GOLDEN_DIR) + "/replay_depth30_";

// The 60 rows as the screen dump writes them.
std::string ScreenText() {
  std::string text;
  for (int row = 1; row <= kConsoleRows; ++row) {
    for (int column = 1; column <= kConsoleColumns; ++column) text += ScreenChars[column - 1][row - 1];
    text += '\n';
  }
  return cp1251::ToUtf8(text);
}

std::vector<char> BytesOf(const void* record, std::size_t size) {
  const char* bytes = static_cast<const char*>(record);
  return {bytes, bytes + size};
}

std::vector<char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Where two records first part, to start the search for what changed.
std::string FirstDifference(const std::vector<char>& got, const std::vector<char>& want, std::size_t unit) {
  if (got.size() != want.size()) return "sizes " + std::to_string(got.size()) + " and " + std::to_string(want.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    if (got[i] != want[i])
      return "first at byte " + std::to_string(i) + " (unit " + std::to_string(i / unit) + ", offset " +
             std::to_string(i % unit) + ")";
  return "none";
}

class Replay : public CommandLoopTest {
 protected:
  void SetUp() override {
    CommandLoopTest::SetUp();
    folder_ = std::make_unique<TempFolder>("replay");
    CopyShippedLevels({"village"});
    BuildTrigTables();
    StandInShippedPlace("village", 12);
  }
  void TearDown() override {
    folder_.reset();
    CommandLoopTest::TearDown();
  }

  // Down from the village's stairs into the 30th level of its complex, built from the seed,
  // with a hero who outlives the replay.
  void GoDownToDepth30(std::uint64_t seed) {
    Hero.X = 12, Hero.Y = 6;
    Hero.EntranceX = 12, Hero.EntranceY = 6;
    Hero.ExpeditionSurface.Assign("village");
    Hero.Depth = 29;
    // The village's map stands for the 29th level, so that a climb on the way finds it.
    Hero.Location.Assign("prison29");
    Hero.DungeonLevels = 40;
    Hero.Glyph = '@';
    Hero.Color = kGreen;
    Hero.DisplayColor = kWhite;
    SeedRandom(seed);
    GoDown();
    Hero.Health = Hero.MaxHealth = kHealthBound;  // as much as a hero can have
  }

  std::unique_ptr<TempFolder> folder_;
};

TEST_F(Replay, ACrowdedDeepLevelPlaysAsItAlwaysHas) {
  GoDownToDepth30(6);
  ASSERT_EQ(Hero.Depth, 30);
  int monsters = 0;
  for (const auto& column : LevelMap.Cells)
    for (const TMapCell& cell : column) monsters += cell.Monster.Number != 0;
  EXPECT_GE(monsters, 60) << "the replay is meant for a crowded level";
  // A hero's health has a bound, and the crowd's bites bring disease: he is healed between
  // rounds of keys, so that he lives through all of them.
  const std::string keys = RestlessKeys(2000, 20261214);
  for (std::size_t from = 0; from < keys.size(); from += 50) {
    Keys(keys.substr(from, 50));
    Hero.Health = Hero.MaxHealth;
    Hero.Disease = 0;
  }

  const std::string screen = ScreenText();
  const std::vector<char> hero = BytesOf(&Hero, sizeof Hero);
  const std::vector<char> level = BytesOf(&LevelMap, sizeof LevelMap);
  if (std::getenv("MG_REGENERATE_GOLDEN")) {
    WriteFile(kGolden + "screen.txt", {screen.begin(), screen.end()});
    WriteFile(kGolden + "hero.bin", hero);
    WriteFile(kGolden + "level.bz2", CompressBytes(level));
  }
  const std::vector<char> goldenScreen = ReadFile(kGolden + "screen.txt");
  EXPECT_EQ(screen, std::string(goldenScreen.begin(), goldenScreen.end()));
  const std::vector<char> goldenHero = ReadFile(kGolden + "hero.bin");
  EXPECT_TRUE(hero == goldenHero) << "the hero record differs: " << FirstDifference(hero, goldenHero, 1);
  const std::vector<char> goldenLevel = DecompressBytes(ReadFile(kGolden + "level.bz2"));
  EXPECT_TRUE(level == goldenLevel) << "the level record differs: "
                                    << FirstDifference(level, goldenLevel, sizeof(TMapCell))
                                    << "; cells run column by column, 50 to a column";
}

}  // namespace
