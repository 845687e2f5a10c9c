// The hero's tale and the hall of fame: written when a game ends and by "#", shown on the
// game-over screen, and the scores file kept whole when games write it at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/hall_of_fame.h"
#include "app/morgue.h"
#include "app/runner.h"
#include "app/start.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "persist/files.h"
#include "tests/pilot.h"
#include "tests/shipped_world.h"
#include "tests/temp_folder.h"
#include "ui/messages.h"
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

std::string Row(int row) { return cp1251::ToUtf8(ScreenRow(row)); }

bool ScreenShows(const std::string& utf8) {
  for (int row = 1; row <= kConsoleRows; ++row)
    if (Row(row).find(utf8) != std::string::npos) return true;
  return false;
}

// A bat's bite the hero does not survive: he dies on the next key.
void KilledByABat() {
  NoteHarm(Harm::Creature, "Летучая мышь"_cp);
  Hero.Health = 0;
}

// The screen's text holds no Windows folder sign.
bool ShowsABackslash() {
  for (int row = 1; row <= kConsoleRows; ++row)
    if (Row(row).find('\\') != std::string::npos) return true;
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
  EXPECT_TRUE(ScreenShows("Повесть о герое: data/morgue/Тест-2286-02-")) << Row(29);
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
              EXPECT_TRUE(ScreenShows("Повесть о герое записана: data/morgue/Тест-2286-02-01-0113.txt"));
              EXPECT_NE(Slurp("data/morgue/Тест-2286-02-01-0113.txt").find("игра продолжается"), std::string::npos);
            }));
  pilot.Fly(7);
  // The keys ran out: the game closed, and the tale of its end replaced the one of play.
  EXPECT_NE(Slurp("data/morgue/Тест-2286-02-01-0113.txt").find("окно закрыто"), std::string::npos);
  EXPECT_EQ(Tales(".txt").size(), 1u);
}

// The hero who quits or closes the window lives on: his tale is told, the hall of fame
// waits for his death.
TEST_F(Morgue, QuittingAndClosingAddNothingToTheHallOfFame) {
  fs::create_directories("data/save");
  for (const char* keys : {"6", "6{Esc}y"}) {
    Pilot pilot;
    pilot.Then("play", Press(keys));
    pilot.Fly(7);
  }
  EXPECT_EQ(Tales(".txt").size(), 2u) << "the close's tale and the quit's";
  EXPECT_TRUE(ReadStateLines(kScoresFile).empty());
}

// The game-over screen names the killer and writes the tale's path as the system does;
// from the command line the key ends the program, and the hint line says so.
TEST_F(Morgue, TheEndNamesTheKillerAndSaysWhatTheKeyDoes) {
  Pilot pilot;
  pilot.Then("bitten", Do(KilledByABat))
      .Then("die", Press("g"))
      .Then("look", Do([] {
              EXPECT_TRUE(ScreenShows("В Ы    У Б И Т Ы"));
              EXPECT_TRUE(ScreenShows("Причина смерти: убит существом (Летучая мышь)"));
              EXPECT_TRUE(ScreenShows("Повесть о герое: data/morgue/Тест-2286-02-01-"));
              EXPECT_FALSE(ShowsABackslash());
              EXPECT_NE(Row(kKeyHintRow).find("Любая клавиша - выход из игры"), std::string::npos) << Row(kKeyHintRow);
              EXPECT_EQ(ScreenColors[0][kKeyHintRow - 1], kLightGrey);
            }));
  EXPECT_EQ(pilot.Fly(7), "");
}

// Started from the menu, the key after a death leads back to the menu for another hero.
TEST_F(Morgue, FromTheMenuADeathLeadsBackToTheMenu) {
  Pilot pilot;
  pilot.Then("a new hero", Press("{Enter}Тест{Enter}s      "))
      .Then("in the valley", Do([] { EXPECT_EQ(Hero.Location.View(), "main"); }))
      .Then("bitten", Do(KilledByABat))
      .Then("die", Press("g"))
      .Then("the end", Do([] {
              EXPECT_TRUE(ScreenShows("Причина смерти: убит существом (Летучая мышь)"));
              EXPECT_NE(Row(kKeyHintRow).find("Любая клавиша - в главное меню"), std::string::npos) << Row(kKeyHintRow);
            }))
      .Then("a key", Press(" "))
      .Then("the menu", Do([] {
              EXPECT_TRUE(ScreenShows("Новая игра"));
              EXPECT_TRUE(ScreenShows("Загрузить игру"));
              EXPECT_FALSE(ScreenShows("У Б И Т Ы"));
            }))
      .Then("another hero", Press("{Enter}Второй{Enter}s      "))
      .Then("in the valley again", Do([] {
              EXPECT_EQ(Hero.Name.View(), "Второй"_cp);
              EXPECT_EQ(Hero.Health, Hero.MaxHealth / 5);
              EXPECT_EQ(HeroChronicle.LastHarm, Harm::None) << "a life of his own";
            }));
  EXPECT_EQ(pilot.FlyFromMenu(7), "");
  ASSERT_EQ(RankedScores().size(), 1u);
  EXPECT_EQ(RankedScores()[0].Name, "Тест");
}

// With /keepsaves the hint offers the last save.
TEST_F(Morgue, WithKeptSavesTheHintOffersTheLastSave) {
  fs::create_directories("data/save");
  Pilot saving;
  saving.Then("starve", Do([] { Hero.Satiety = 200; })).Then("save", Press("s"));
  saving.Fly(7);
  const std::string screen = (folder_.Path() / "end.txt").string();
  ASSERT_EQ(RunGame(ParseRunnerOptions({"--headless", "/keepsaves", "--load", "Тест", "--keys", std::string(3000, 'g'),
                                        "--screen-dump", screen})),
            0);
  EXPECT_NE(Slurp(screen).find("В Ы    У Б И Т Ы"), std::string::npos) << Slurp(screen);
  EXPECT_NE(Slurp(screen).find("q - загрузить последнее сохранение, другая клавиша - выход из игры"),
            std::string::npos);
}

// Two heroes of one name whose games end in the same game minute, names that meet once the
// folder signs are replaced, and names too long for a file name: each tale has a file of
// its own within the file system's limit.
TEST_F(Morgue, TalesNeverReplaceEachOther) {
  const std::string longest(255, "Щ"_cp[0]);
  const std::string test(cp1251::FromUtf8("Тест"));
  const std::vector<std::string> names = {test, test, "a/b", "a\\b", "a_b", std::string(116, "Ж"_cp[0]),
                                          std::string(116, "Ж"_cp[0]), longest};
  std::set<std::string> written;
  for (const std::string& name : names) {
    ClearGameRecords();  // another game
    Hero.Name.Assign(name);
    Hero.Year = 2286;
    Hero.Month = 2;
    Hero.Day = 1;
    Hero.Hour = 1;
    Hero.Minute = 13;
    const std::string path = WriteTale(GameEnd::Quit);
    ASSERT_FALSE(path.empty()) << cp1251::ToUtf8(name) << ": " << cp1251::ToUtf8(Hero.CurrentMessage.Str());
    EXPECT_TRUE(written.insert(path).second) << path;
    EXPECT_LE(fs::path(path).filename().string().size() + 4, 255u) << "with the .tmp of a write";
    EXPECT_EQ(Slurp(path).rfind("Mirrorgate: " + cp1251::ToUtf8(name) + "\n", 0), 0u) << path;
  }
  EXPECT_TRUE(fs::exists("data/morgue/Тест-2286-02-01-0113-2.txt"));
  EXPECT_EQ(Tales(".txt").size(), names.size());
}

// A tale that cannot be written says why in the player's language.
TEST_F(Morgue, ATaleThatCannotBeWrittenSaysWhyInRussian) {
  Pilot pilot;
  pilot.Then("block", Do([] { std::ofstream("data/morgue") << "a file where the folder goes"; }))
      .Then("tell", Press("#"))
      .Then("look", Do([] {
              const std::string message = cp1251::ToUtf8(Hero.CurrentMessage.Str());
              EXPECT_EQ(message.rfind("Не могу записать повесть о герое: ", 0), 0u) << message;
              const auto latin = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
              EXPECT_TRUE(std::none_of(message.begin(), message.end(), latin)) << message;
            }));
  EXPECT_EQ(pilot.Fly(7), "");
}

TEST(HallOfFame, LinesAreRankedAndForeignLinesPassedOver) {
  TempFolder folder("hall");
  fs::create_directories("data");
  // Older games wrote lines for heroes who only quit or closed the window: they are alive.
  std::ofstream("data/scores.txt") << "10\tA\t1\tпогиб\tглубина 0\t2026-01-01\n"
                                   << "not a line\n"
                                   << "30\tB\t2\tпогиб\tглубина 1\t2026-01-02\n"
                                   << "x\tC\t1\tпогиб\tглубина 0\t2026-01-01\n"
                                   << "90\tLiving\t2\tвышел\tглубина 1\t2026-01-02\n"
                                   << "30\tD\t2\tпогиб\tглубина 3\t2026-01-03\n"
                                   << "80\tLiving\t2\tокно закрыто\tглубина 1\t2026-01-02\n";
  const std::vector<ScoreLine> ranked = RankedScores();
  ASSERT_EQ(ranked.size(), 3u);
  EXPECT_EQ(ranked[0].Name, "B");  // the earlier of two equal scores first
  EXPECT_EQ(ranked[1].Name, "D");
  EXPECT_EQ(ranked[2].Name, "A");
  const std::string table = ScoreTable(ranked, 2);
  EXPECT_NE(table.find("B"), std::string::npos);
  EXPECT_EQ(table.find("A "), std::string::npos) << "only the best two";
}

// A score measures what a life achieved: experience, the deepest level, the creatures
// killed; days walked in circles in the valley count for nothing.
TEST(HallOfFame, TheScoreCountsDeedsNotDays) {
  struct Case {
    int expa, deepest, year;
    std::map<std::string, int> kills;
    std::int64_t score;
  };
  for (const Case& c : {Case{0, 0, 2290, {}, 0}, Case{0, 0, 2286, {}, 0},
                        Case{120, 3, 2287, {{cp1251::FromUtf8("Крыса"), 3}, {cp1251::FromUtf8("Бандит"), 1}}, 120 + 3 * 500 + 4 * 10}}) {
    ClearGameRecords();
    Hero.Year = c.year;
    Hero.Month = kStartMonth;
    Hero.Day = kStartDay;
    Hero.Expa = c.expa;
    Hero.DeepestDepth = c.deepest;
    HeroChronicle.Kills = c.kills;
    EXPECT_EQ(HeroScore(), c.score) << c.expa << " experience, depth " << c.deepest << ", year " << c.year;
  }
}

// A line someone left without its line end does not swallow the next game's line.
TEST(HallOfFame, ALastLineWithoutItsEndKeepsTheNextApart) {
  TempFolder folder("hall_open");
  fs::create_directories("data");
  std::ofstream("data/scores.txt") << "10\tA\t1\tпогиб\tглубина 0\t2026-01-01";
  AppendStateLine(kScoresFile, EncodeScoreLine({20, "B", "1", "погиб", "глубина 0", "2026-01-02"}));
  AppendStateLine(kScoresFile, EncodeScoreLine({30, "C", "1", "погиб", "глубина 0", "2026-01-03"}));
  const std::vector<ScoreLine> ranked = RankedScores();
  ASSERT_EQ(ranked.size(), 3u);
  EXPECT_EQ(ranked[2].Name, "A");
}

// Whatever the scores file holds, --scores prints text: no control bytes, no escape
// sequences, no broken UTF-8 reach the terminal.
TEST(HallOfFame, TheTablePrintsOnlyText) {
  TempFolder folder("hall_print");
  fs::create_directories("data");
  std::ofstream("data/scores.txt", std::ios::binary)
      << "10\tЗло\x1b[2J\x1b]0;title\x07дей\xc2\x9b" "31m\x7f\t1\tпогиб\tглубина 0\t2026-01-01\xff\n";
  testing::internal::CaptureStdout();
  const int code = RunGame(ParseRunnerOptions({"--scores"}));
  const std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_EQ(code, 0);
  EXPECT_NE(printed.find("Зло"), std::string::npos) << printed;
  EXPECT_NE(printed.find("дей"), std::string::npos) << printed;
  for (std::size_t pos = 0; pos < printed.size();) {
    const char32_t cp = cp1251::NextCodePoint(printed, pos);
    EXPECT_TRUE(cp == '\n' || (cp >= 0x20 && cp != 0x7F && (cp < 0x80 || cp >= 0xA0) && cp != 0xFFFD))
        << "U+" << std::hex << static_cast<std::uint32_t>(cp) << " in\n" << printed;
  }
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
