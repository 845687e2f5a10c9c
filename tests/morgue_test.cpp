// The hero's tale and the hall of fame: written when a game ends and by "#", shown on the
// game-over screen, and the scores file kept whole when games write it at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/hall_of_fame.h"
#include "app/runner.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "persist/files.h"
#include "tests/pilot.h"
#include "tests/shipped_world.h"
#include "tests/temp_folder.h"
#include "world/chronicle.h"
#include "world/records.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<fs::path> Tales(const char* extension) {
  std::vector<fs::path> found;
  if (!fs::exists("data/morgue")) return found;
  for (const auto& entry : fs::directory_iterator("data/morgue"))
    if (entry.path().extension() == extension) found.push_back(entry.path());
  std::sort(found.begin(), found.end());  // by the game's date: the last tale last
  return found;
}

bool ScreenShows(const std::string& utf8) {
  for (int row = 1; row <= kConsoleRows; ++row)
    if (cp1251::ToUtf8(ScreenRow(row)).find(utf8) != std::string::npos) return true;
  return false;
}

class Morgue : public ::testing::Test {
 protected:
  void SetUp() override { CopyShippedWorld(); }
  TempFolder folder_{"morgue"};
};

TEST_F(Morgue, ADeathLeavesTheTaleTheRecordingAndARankedLine) {
  Pilot pilot;
  pilot.Then("walk", Press("66"))
      .Then("bleed", Do([] { Hero.Bleeding = Hero.Health + 100; }))
      .Then("bleed out", PressUntil(
                             "g", [] { return Hero.Health <= 0; }, 500));
  pilot.FlyRecorded(7, (folder_.Path() / "life.mgr").string());
  ASSERT_EQ(Tales(".txt").size(), 1u);
  const std::string tale = Slurp(Tales(".txt").front());
  for (const char* part :
       {"Mirrorgate: Тест", "Как кончилась игра: смерть героя", "Причина смерти: истек кровью", "клетка (",
        "Навыки:", "Огнестрельное оружие: ", "Снаряжение:", "Рюкзак:", "Последние сообщения:", "Посещенные места:",
        "Самый глубокий уровень: 0", "Экран:", "В Ы    У Б И Т Ы"})
    EXPECT_NE(tale.find(part), std::string::npos) << part << "\n" << tale;
  EXPECT_EQ(Tales(".mgr").size(), 1u) << "the dead hero's recording";
  EXPECT_TRUE(ScreenShows("Повесть о герое: data\\morgue\\Тест-2286-02-")) << cp1251::ToUtf8(ScreenRow(28));
  EXPECT_TRUE(ScreenShows("Место в зале славы: 1"));
  const std::vector<ScoreLine> scores = RankedScores();
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores[0].Name, "Тест");
  EXPECT_EQ(scores[0].End, "погиб");
}

// A saved game loaded, played to its hero's death and recorded: the recording kept beside
// the tale replays to the same game-over screen, byte for byte.
TEST_F(Morgue, ALoadedGamePlayedToADeathReplaysToTheSameEnd) {
  fs::create_directories("data/save");
  Pilot saving;
  saving.Then("starve", Do([] { Hero.Satiety = 200; })).Then("save", Press("s"));
  saving.Fly(7);
  const std::string played = (folder_.Path() / "played.txt").string(),
                    replayed = (folder_.Path() / "replayed.txt").string();
  ASSERT_EQ(RunGame(ParseRunnerOptions({"--headless", "--seed", "9", "--load", "Тест", "--record",
                                        (folder_.Path() / "life.mgr").string(), "--keys", std::string(3000, 'g'),
                                        "--screen-dump", played})),
            0);
  ASSERT_EQ(Tales(".mgr").size(), 1u);
  EXPECT_NE(Slurp(played).find("В Ы    У Б И Т Ы"), std::string::npos) << Slurp(played);
  EXPECT_NE(Slurp(Tales(".txt").back()).find("Причина смерти: голод"), std::string::npos);
  ASSERT_EQ(RunGame(ParseRunnerOptions(
                {"--headless", "--replay", Tales(".mgr").front().string(), "--screen-dump", replayed})),
            0);
  EXPECT_EQ(Slurp(replayed), Slurp(played));
}

TEST_F(Morgue, HashWritesTheTaleDuringPlayAndQuittingWritesItAgain) {
  Pilot pilot;
  pilot.Then("tell", Press("#"))
      .Then("look", Do([] {
              EXPECT_TRUE(ScreenShows("Повесть о герое записана: data\\morgue\\Тест-2286-02-01-0113.txt"));
              EXPECT_NE(Slurp("data/morgue/Тест-2286-02-01-0113.txt").find("игра продолжается"), std::string::npos);
            }));
  pilot.Fly(7);
  // The keys ran out: the game closed, and the tale of its end replaced the one of play.
  EXPECT_NE(Slurp("data/morgue/Тест-2286-02-01-0113.txt").find("окно закрыто"), std::string::npos);
  ASSERT_EQ(RankedScores().size(), 1u);
  EXPECT_EQ(RankedScores()[0].End, "окно закрыто");
}

TEST(HallOfFame, LinesAreRankedAndForeignLinesPassedOver) {
  TempFolder folder("hall");
  fs::create_directories("data");
  std::ofstream("data/scores.txt") << "10\tA\t1\tпогиб\tглубина 0\t2026-01-01\n"
                                   << "not a line\n"
                                   << "30\tB\t2\tвышел\tглубина 1\t2026-01-02\n"
                                   << "x\tC\t1\tпогиб\tглубина 0\t2026-01-01\n"
                                   << "30\tD\t2\tпогиб\tглубина 3\t2026-01-03\n";
  const std::vector<ScoreLine> ranked = RankedScores();
  ASSERT_EQ(ranked.size(), 3u);
  EXPECT_EQ(ranked[0].Name, "B");  // the earlier of two equal scores first
  EXPECT_EQ(ranked[1].Name, "D");
  EXPECT_EQ(ranked[2].Name, "A");
  const std::string table = ScoreTable(ranked, 2);
  EXPECT_NE(table.find("B"), std::string::npos);
  EXPECT_EQ(table.find("A "), std::string::npos) << "only the best two";
}

TEST(HallOfFame, GamesWritingAtOnceLoseNoLine) {
  TempFolder folder("hall_race");
  fs::create_directories("data");
  constexpr int kGames = 4, kLines = 200;
  std::vector<std::thread> games;
  for (int game = 0; game < kGames; ++game)
    games.emplace_back([game] {
      for (int i = 0; i < kLines; ++i)
        AppendStateLine(kScoresFile,
                        EncodeScoreLine({i, "Hero" + std::to_string(game), "1", "погиб", "глубина 0", "2026-01-01"}));
    });
  for (std::thread& game : games) game.join();
  EXPECT_EQ(ReadStateLines(kScoresFile).size(), static_cast<std::size_t>(kGames * kLines));
  EXPECT_EQ(RankedScores().size(), static_cast<std::size_t>(kGames * kLines)) << "every line whole";
}

TEST(Chronicle, ReadsBackAsWrittenAndPassesOverDamage) {
  TChronicle chronicle;
  chronicle.LastHarm = Harm::Shot;
  chronicle.HarmedBy = cp1251::FromUtf8("Бандит");
  chronicle.Kills = {{cp1251::FromUtf8("Крыса"), 3}, {cp1251::FromUtf8("Бандит"), 1}};
  chronicle.Places = {cp1251::FromUtf8("Долина"), cp1251::FromUtf8("Пещера, глубина 2")};
  chronicle.Turns = 1234;
  const TChronicle read = DecodeChronicle(EncodeChronicle(chronicle));
  EXPECT_EQ(read.LastHarm, Harm::Shot);
  EXPECT_EQ(read.HarmedBy, chronicle.HarmedBy);
  EXPECT_EQ(read.Kills, chronicle.Kills);
  EXPECT_EQ(read.Places, chronicle.Places);
  EXPECT_EQ(read.Turns, 1234u);
  const TChronicle damaged = DecodeChronicle("T many\nH 99 x\nK x Крыса\nZ what\nP Долина");
  EXPECT_EQ(damaged.Turns, 0u);
  EXPECT_EQ(damaged.LastHarm, Harm::None);
  EXPECT_TRUE(damaged.Kills.empty());
  EXPECT_EQ(damaged.Places.size(), 1u);
}

}  // namespace
