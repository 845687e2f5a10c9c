// Conversation scripts: the reader's rules and errors, statements carried out or skipped,
// Jack's shipped conversation played through, and scripts mutated at random.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/items.h"
#include "console/backend.h"
#include "console/cp1251.h"
#include "items/trade.h"
#include "story/dialogue.h"
#include "story/story_marks.h"
#include "tests/console_fixture.h"
#include "tests/level_fixture.h"
#include "tests/temp_folder.h"
#include "world/hero_limits.h"
#include "world/map.h"
#include "world/random.h"
#include "world/records.h"

namespace {

constexpr int kSpeakerX = 11, kSpeakerY = 10;

// Script lines from UTF-8 text, as the game holds them.
std::vector<std::string> Lines(const std::string& utf8) {
  std::vector<std::string> lines(1);
  for (const char ch : cp1251::FromUtf8(utf8)) {
    if (ch == '\n') lines.emplace_back();
    else lines.back() += ch;
  }
  return lines;
}

std::string Positioned(const ScriptError& error) {
  return std::to_string(error.Line) + ":" + std::to_string(error.Column) + " " + cp1251::ToUtf8(error.Message);
}

std::string FirstError(const std::string& utf8) {
  const std::vector<ScriptError> errors = CheckScript(Lines(utf8)).errors;
  return errors.empty() ? "clean" : Positioned(errors.front());
}

// Every warning, one a line; empty when there is none.
std::string Warnings(const std::string& utf8) {
  std::string all;
  for (const ScriptError& warning : CheckScript(Lines(utf8)).warnings) all += Positioned(warning) + "\n";
  return all;
}

// A hero on a floor level beside a scripted speaker, in a folder of his own.
class ScriptTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    BlankLevel();
    Hero.X = 10, Hero.Y = 10;
    Hero.Capacity = 300;
    Hero.Health = Hero.MaxHealth = 50;
    Hero.Level = 1;
    Hero.ExpaNeeded = 1000000;
    Hero.ViewRadius = 8;
    LevelMap.At(kSpeakerX, kSpeakerY).Monster.Number = 60010;
    std::filesystem::create_directories("data/speak");
    ConnectScriptsToItems();
    SeedRandom(5);
  }
  void WriteScript(const std::string& utf8) {
    std::ofstream("data/speak/60010.txt", std::ios::binary) << cp1251::FromUtf8(utf8);
  }
  // The conversation with the given keys; the text on screen when it ended, or the error.
  std::string Talk(const std::string& keys) {
    StartConsole(keys);
    try {
      RunDialogue(kSpeakerX, kSpeakerY);
      return "ended";
    } catch (const console::FatalEnd& end) {
      return cp1251::ToUtf8(end.Message);
    } catch (const console::WindowClosed&) {
      return Screen();
    }
  }
  static std::string Screen() {
    std::string text;
    for (int row = 1; row <= kConsoleRows; ++row) text += cp1251::ToUtf8(ScreenRow(row)) + "\n";
    return text;
  }

  TempFolder folder_{"script"};
};

TEST(ScriptReaderTest, MistakesArePointedAtWhereTheyShow) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"[main]\nvar(exit, 'ok');", "clean"},
      {"[main]\n{\n  var(exit, 'ok')\n}", "4:2 ожидалось \";\""},
      {"[main]\nvar(exit 'ok');", "2:11 ожидалось \",\""},
      {"[main]\nvar(exit, 'ok);", "2:16 ожидалось \"'\""},
      {"[main]\nAddMoney(x);", "2:11 ожидалось число"},
      {"[main]\nAddMoney(99999999999);", "2:20 ожидалось число"},
      {"[main]\nvar(, 'x');", "2:6 ожидалась функция, переменная или процедура"},
      {"[main]\nif money 3 var(exit, 'x');", "2:11 ожидался операнд"},
      {"[main]\nif money =< 3 var(exit, 'x');", "2:12 ожидался операнд сравнения"},
      {"[main]\nif gold > 3 var(exit, 'x');", "2:8 неизвестная переменная"},
      {"[main]\nif perem(1025) > 3 var(exit, 'x');", "2:15 неизвестная переменная"},
      {"[main]\nif cash(1) > 3 var(exit, 'x');", "2:9 неизвестная функция"},
      {"[main]\ngoto(main);", "2:5 неизвестная процедура"},
      {"[main]\nAddMony(5);", "2:8 неизвестное название процедуры или функции: AddMony"},
      {"[main]\n}", "2:2 закрытие блока без его открытия"},
      {"[main]\n{ var(exit, 'x');", "2:18 ожидалось \"}\""},
      {"[main]\nvar(there, 'x');", "2:17 неизвестная локация\"there\""},
      {"[other]\nvar(exit, 'x');", "1:1 неизвестная локация\"main\""},
      {"[main]\nSetItem(0, 5, 1, 1);", "2:21 координаты вне карты"},
      {"[main]\nSetType(0, 5, Wall);", "2:21 координаты вне карты"},
      {"[main]\nSetPerem(0, 1);", "2:16 неизвестная переменная"},
      // Line ends are invisible: a name split over two lines is one name, a text joins up.
      {"[main]\n{Add\nMoney(5); pln('a\nb'); var(exit, 'x');}", "clean"},
      // Empty lines are passed over; a skipped statement is still read through.
      {"[main]\n\n{\n\nif money > 5 { AddMoney(5; }\n}", "5:27 ожидалось \")\""},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstError(c.script), c.error) << c.script;
}

// Names the game passes over are no mistakes: the checker points them out all the same.
TEST(ScriptReaderTest, UnknownSkillsAndTerrainsAreWarnings) {
  const std::string script =
      "[main]\n{ AddSkill(money, 5); AddSkill(luck, 1);\nSetType(5, 5, Lava); SetObject(6, 6, Wall);\n"
      "if money > 5 SetObject(7, 7, Cloud); var(exit, 'x'); }\n";
  EXPECT_EQ(FirstError(script), "clean");
  EXPECT_EQ(Warnings(script),
            "2:22 неизвестная характеристика\n"
            "3:21 неизвестный тип местности\n"
            "4:37 неизвестный тип местности\n");
}

// The answers are literal: a section that always offers more than twenty is a mistake at the
// twenty-first; one that does only as its conditions fall out is a warning there.
TEST(ScriptReaderTest, MoreThanTwentyAnswersAreFoundWithoutPlaying) {
  const auto answers = [](int count, const std::string& each) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += each + "var(exit, 'a" + std::to_string(i) + "');\n";
    return text;
  };
  const std::string always = "[main]\n{\n" + answers(21, "") + "}\n";
  EXPECT_EQ(FirstError(always), "23:18 больше двадцати ответов");
  EXPECT_EQ(FirstError("[main]\n{\n" + answers(20, "") + "}\n"), "clean");
  const std::string sometimes = "[main]\n{\n" + answers(20, "") + "if money > 5 var(exit, 'b');\n}\n";
  EXPECT_EQ(FirstError(sometimes), "clean");
  EXPECT_EQ(Warnings(sometimes), "23:29 может набраться больше двадцати ответов\n");
  // Each section counts its own.
  EXPECT_EQ(FirstError("[main]\n{\n" + answers(15, "") + "}\n[b]\n{\n" + answers(15, "") + "}\n"), "clean");
}

TEST(ScriptReaderTest, DeepNestingEndsInAnError) {
  const std::string script = "[main]\n" + std::string(5000, '{');
  EXPECT_NE(FirstError(script).find("слишком глубокая вложенность"), std::string::npos);
}

TEST_F(ScriptTest, AMissingScriptEndsTheGameNamingTheFile) {
  EXPECT_NE(Talk("k").find("data/speak/60010.txt"), std::string::npos);
}

TEST_F(ScriptTest, ABodyWithoutBracesIsOneStatement) {
  WriteScript("[main]\npln('Привет');\nAddMoney(100);\n");
  Hero.Money = 5;
  // No answers: a key leads to the empty label, which has no section.
  EXPECT_EQ(Talk("k"), "Ошибка на 15, 2: неизвестная локация\"\"");
  EXPECT_EQ(Hero.Money, 5);
}

TEST_F(ScriptTest, ASkippedIfDoesNothingButItsMistakesShow) {
  const std::string body = "[main]\n{\n if money >= 100 {\n  AddMoney(-100);\n  var(paid, 'Заплатить');\n }\n var(exit, 'Уйти');\n}\n";
  WriteScript(body);
  Hero.Money = 99;
  EXPECT_EQ(Talk("{Enter}"), "ended");
  EXPECT_EQ(Hero.Money, 99);
  Hero.Money = 100;
  WriteScript(body + "[paid]\nvar(exit, 'x');\n");
  EXPECT_EQ(Talk("{Enter}{Enter}"), "ended") << "the paid answer comes first and leads on";
  EXPECT_EQ(Hero.Money, 0);

  WriteScript("[main]\n{\n if money >= 100 {\n  AddMoney(-100)\n }\n var(exit, 'Уйти');\n}\n");
  Hero.Money = 99;
  EXPECT_EQ(Talk("{Enter}"), "Ошибка на 3, 5: ожидалось \";\"");
}

TEST_F(ScriptTest, AClickChoosesTheAnswerUnderIt) {
  WriteScript("[main]\n{\n var(paid, 'Заплатить');\n var(exit, 'Уйти');\n}\n[paid]\n{ AddMoney(5); var(exit, 'x'); }\n");
  Talk("");
  int leaveRow = 0;
  for (int row = 1; row <= kConsoleRows; ++row)
    if (cp1251::ToUtf8(ScreenRow(row)).find("Уйти") != std::string::npos) leaveRow = row;
  ASSERT_GT(leaveRow, 1);
  EXPECT_EQ(Talk("{Click:8," + std::to_string(leaveRow) + "}"), "ended");
  EXPECT_EQ(Hero.Money, 0);
  EXPECT_EQ(Talk("{Click:8," + std::to_string(leaveRow - 1) + "}{Enter}"), "ended");
  EXPECT_EQ(Hero.Money, 5);
}

TEST_F(ScriptTest, ItemCountsSlotsButRoundsByThePiece) {
  WriteScript("[main]\n{ if item(7) = 3 AddMoney(1); if item(606) = 150 AddMoney(10); var(exit, 'x'); }\n");
  for (int slot = 0; slot < 3; ++slot) Hero.Backpack[slot] = {7, 1, 0, {}};
  Hero.Backpack[3] = {606, 150, 0, {}};
  EXPECT_EQ(Talk("{Enter}"), "ended");
  EXPECT_EQ(Hero.Money, 11);
}

// A skill or terrain the game does not know leaves the hero and the map as they were, and
// the conversation goes on.
TEST_F(ScriptTest, UnknownNamesChangeNothingAndTheTalkGoesOn) {
  WriteScript(
      "[main]\n{ AddSkill(money, 5); AddSkill(charm, 2); SetType(20, 20, Lava); SetObject(21, 20, Lava);\n"
      "AddSkill(luck, 4); var(exit, 'x'); }\n");
  Hero.Money = 10;
  SetTile(20, 20, Terrain::Grass);
  SetObject(21, 20, Terrain::Barrel);
  EXPECT_EQ(Talk("{Enter}"), "ended");
  EXPECT_EQ(Hero.Money, 10);
  EXPECT_EQ(Hero.Luck, 4);
  EXPECT_TRUE(GroundIs(20, 20, Terrain::Grass));
  EXPECT_TRUE(ObjectIs(21, 20, Terrain::Barrel));
}

TEST_F(ScriptTest, StatementsChangeTheGame) {
  WriteScript(
      "[main]\n{ AddItem(7, 1); AddItem(606, 30); DeleteItem(606, 10); SetPerem(1024, 7);\n"
      "SetItem(20, 20, 401, 2); SetType(21, 20, Wall); AddSkill(trading, 3); SetLevAttrz(22, 20, 429);\n"
      "UnlockDoor(23, 20); SetLevAttrz(0, 0, 5); var(exit, 'x'); }\n");
  LevelMap.At(23, 20).DoorCode = 1234;
  LevelMap.At(23, 20).Link1 = 430;
  EXPECT_EQ(Talk("{Enter}"), "ended");
  EXPECT_EQ(Hero.Backpack[0].Item, 7);
  EXPECT_EQ(Hero.Backpack[1].Item, 606);
  EXPECT_EQ(Hero.Backpack[1].Count, 20);
  EXPECT_EQ(Hero.Perem[1023], 7);
  EXPECT_EQ(LevelMap.At(20, 20).Item, 401);
  EXPECT_EQ(LevelMap.At(20, 20).ItemCount, 2);
  EXPECT_EQ(LevelMap.At(21, 20).Ground, KletOf(Terrain::Wall).Glyph);
  EXPECT_EQ(Hero.Trading, 3);
  EXPECT_EQ(LevelMap.At(22, 20).Link1, 429);
  EXPECT_EQ(LevelMap.At(23, 20).DoorCode, 0);
  EXPECT_EQ(LevelMap.At(23, 20).Link1, 0);
}

// A script's numbers at the ends of int32 leave the hero with what the game gives a hero:
// skills and money stop at their bounds, counts of pieces too.
TEST_F(ScriptTest, ExtremeNumbersStopAtTheHerosBounds) {
  Hero.Strength = 2 * kSkillBound;  // past the bound already, as worn things may put it
  WriteScript(
      "[main]\n{ AddSkill(focus, 2147483647); AddSkill(focus, 2147483647); AddSkill(endurance, -2147483647);\n"
      "AddSkill(stealth, -400000); AddSkill(strength, 1); AddMoney(2147483647); AddItem(7, 2147483647);\n"
      "SetItem(20, 20, 401, -5); SetItem(21, 20, 401, 2147483647); var(exit, 'x'); }\n");
  EXPECT_EQ(Talk("{Enter}"), "ended");
  EXPECT_EQ(Hero.Focus, kSkillBound);
  EXPECT_EQ(Hero.Endurance, -kSkillBound);
  EXPECT_EQ(Hero.Stealth, -kSkillBound);
  EXPECT_EQ(Hero.Strength, 2 * kSkillBound);
  EXPECT_EQ(Hero.Money, kMoneyBound);
  EXPECT_EQ(LevelMap.At(20, 20).ItemCount, 0);
  EXPECT_EQ(LevelMap.At(21, 20).ItemCount, kPieceBound);
  EXPECT_LE(Hero.Backpack[0].Count, kPieceBound);
}

// A script opens the trader's screens itself: here the other goods, where Enter buys.
TEST_F(ScriptTest, AScriptOpensTheTradersScreens) {
  WriteScript("[main]\n{ BuyOther(); var(exit, 'x'); }\n");
  Hero.GoodsTrader[0] = {401, 1, 0, {}};
  Hero.Money = 500;
  const int price = BuyPrice(401);
  EXPECT_EQ(Talk("{Enter}k{Esc}{Enter}"), "ended");
  EXPECT_EQ(Hero.Money, 500 - price);
  EXPECT_EQ(Hero.Backpack[0].Item, 401);
}

TEST_F(ScriptTest, MoreThanTwentyAnswersIsAMistake) {
  std::string script = "[main]\n{";
  for (int i = 0; i < 21; ++i) script += "var(exit, 'x');";
  WriteScript(script + "}\n");
  EXPECT_NE(Talk("{Enter}").find("больше двадцати ответов"), std::string::npos);
}

TEST_F(ScriptTest, AnswersMoveAndWrap) {
  WriteScript("[main]\n{ pln('Кто там?'); var(exit, 'Уйти'); var(b, 'Второй'); }\n[b]\n{ AddMoney(7); var(exit, 'x'); }\n");
  StartConsole("8");
  try {
    RunDialogue(kSpeakerX, kSpeakerY);
  } catch (const console::WindowClosed&) {
  }
  // Up from the first answer wraps to the last; the text stands three rows above.
  EXPECT_EQ(cp1251::ToUtf8(ScreenRow(6)).substr(0, 17), " ==> Второй");
  EXPECT_EQ(ColorAt(2, 6), kLightGrey);
  EXPECT_EQ(ColorAt(6, 5), kWhite);
  EXPECT_EQ(Talk("2{Enter}{Enter}"), "ended");
  EXPECT_EQ(Hero.Money, 7);
}

// Jack greets a stranger, gives an advance for the promise, and pays once the hero has
// been down into the complex.
TEST_F(ScriptTest, JacksConversationFollowsTheHerosDeeds) {
  std::filesystem::copy_file(std::filesystem::path(MG_GAME_DIR) / "data/speak/60010.txt", "data/speak/60010.txt",
                             std::filesystem::copy_options::overwrite_existing);
  Hero.Money = 10;
  // "Мне сказали..." -> the complex; "А что я получу?" -> the reward; "Договорились" -> exit.
  EXPECT_EQ(Talk("2{Enter}{Enter}{Enter}"), "ended");
  EXPECT_EQ(Hero.Perem[0], 1);
  EXPECT_EQ(Hero.Money, 60);
  EXPECT_EQ(Hero.Backpack[0].Item, 411);

  const std::string waiting = Talk("");
  EXPECT_NE(waiting.find("еще не спускался"), std::string::npos) << waiting;

  NoteDescent("village", 1);
  EXPECT_EQ(Talk("{Enter}2{Enter}"), "ended");
  EXPECT_EQ(Hero.Money, 560);
  EXPECT_EQ(Hero.Perem[1], 1);
  EXPECT_EQ(Talk("2{Enter}"), "ended");
  EXPECT_EQ(Hero.Money, 560) << "paid once";
}

// What Jack hands over is what his words say he hands over.
TEST_F(ScriptTest, JackNamesWhatHeHandsOver) {
  std::filesystem::copy_file(std::filesystem::path(MG_GAME_DIR) / "data/speak/60010.txt", "data/speak/60010.txt",
                             std::filesystem::copy_options::overwrite_existing);
  const std::string reward = Talk("2{Enter}{Enter}");  // the keys end on the reward
  EXPECT_EQ(cp1251::ToUtf8(FindItem(Hero.Backpack[0].Item).Name), "Бинт");
  EXPECT_NE(reward.find("Джек протягивает тебе бинт"), std::string::npos) << reward;
}

// The terminal under the village tells its story and lifts the laboratory's code lock.
TEST_F(ScriptTest, TheTerminalUnlocksTheLaboratory) {
  std::filesystem::copy_file(std::filesystem::path(MG_GAME_DIR) / "data/speak/64000.txt", "data/speak/64000.txt",
                             std::filesystem::copy_options::overwrite_existing);
  LevelMap.At(kSpeakerX, kSpeakerY).Monster.Number = 64000;
  SetTile(50, 25, Terrain::Door);
  LevelMap.At(50, 25).DoorCode = 7341;
  // The journal and back; then the lock's section, lift it, and leave.
  EXPECT_EQ(Talk("{Enter}{Enter}22{Enter}{Enter}2{Enter}"), "ended");
  EXPECT_EQ(LevelMap.At(50, 25).DoorCode, 0);
}

TEST(ShippedScriptsTest, CheckClean) {
  for (const char* name : {"60010.txt", "64000.txt"}) {
    const ScriptCheckReport report = CheckScript(LoadScript(std::string(MG_GAME_DIR) + "/data/speak/" + name));
    EXPECT_TRUE(report.errors.empty()) << name << ": " << Positioned(report.errors.front());
    EXPECT_TRUE(report.warnings.empty()) << name << ": " << Positioned(report.warnings.front());
  }
}

// Scripts cut, spliced and sprinkled with the language's own characters: every outcome is
// an error with a position inside the script, or a clean read.
TEST(ScriptFuzzTest, MutatedScriptsEndInPositionedErrors) {
  std::vector<std::string> base = LoadScript(std::string(MG_GAME_DIR) + "/data/speak/60010.txt");
  const std::vector<std::string> terminal = LoadScript(std::string(MG_GAME_DIR) + "/data/speak/64000.txt");
  base.insert(base.end(), terminal.begin(), terminal.end());
  const std::string alphabet = "{}()[];,'<=>-_ 0123456789ifvarplnAddMoneyperemitem\xC0\xFF";
  SeedRandom(2024);
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::string> lines = base;
    for (int change = Random(8) + 1; change > 0; --change) {
      std::string& line = lines[static_cast<std::size_t>(Random(static_cast<int>(lines.size())))];
      const int at = Random(static_cast<int>(line.size()) + 1);
      switch (Random(4)) {
        case 0: line.insert(static_cast<std::size_t>(at), 1, alphabet[static_cast<std::size_t>(Random(static_cast<int>(alphabet.size())))]); break;
        case 1: if (!line.empty()) line.erase(static_cast<std::size_t>(std::min(at, static_cast<int>(line.size()) - 1)), 1); break;
        case 2: line = line.substr(0, static_cast<std::size_t>(at)); break;
        default: lines.erase(lines.begin() + Random(static_cast<int>(lines.size()))); break;
      }
      if (lines.empty()) lines.emplace_back();
    }
    for (const ScriptError& error : CheckScript(lines).errors) {
      ASSERT_GE(error.Line, 1);
      ASSERT_LE(error.Line, static_cast<int>(lines.size()) + 1);
      ASSERT_GE(error.Column, 1);
      ASSERT_FALSE(error.Message.empty());
    }
  }
}

// Mutated scripts played with a few answers: each run ends, in an error, a closed window or
// the exit, and the hero's record holds only what statements may write.
TEST_F(ScriptTest, MutatedConversationsEndCleanly) {
  const std::vector<std::string> jack = LoadScript(std::string(MG_GAME_DIR) + "/data/speak/60010.txt");
  const std::string alphabet = "{}()'<=>,;-0123456789 ";
  SeedRandom(11);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> lines = jack;
    for (int change = Random(3) + 1; change > 0; --change) {
      std::string& line = lines[static_cast<std::size_t>(Random(static_cast<int>(lines.size())))];
      const std::size_t at = static_cast<std::size_t>(Random(static_cast<int>(line.size()) + 1));
      if (Random(2) == 0) line.insert(at, 1, alphabet[static_cast<std::size_t>(Random(static_cast<int>(alphabet.size())))]);
      else if (at < line.size()) line.erase(at, 1);
    }
    std::ofstream script("data/speak/60010.txt", std::ios::binary);
    for (const std::string& line : lines) script << line << "\n";
    script.close();
    Hero.Perem[kVillageComplexDepth - 1] = round % 2;
    const std::string outcome = Talk("2{Enter}8{Enter}{Enter}2{Enter}");
    EXPECT_FALSE(outcome.empty());
    EXPECT_EQ(Hero.X, 10);
  }
}

}  // namespace
