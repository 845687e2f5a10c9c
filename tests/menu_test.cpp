// The terminal scene, the main menu, character creation and the intro, played as a player
// would from the start of the program; and the full-screen commands they share with play.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>

#include "app/runner.h"
#include "console/backends/headless.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "story/help_screen.h"
#include "story/intro_story.h"
#include "story/main_menu.h"
#include "story/terminal_scene.h"
#include "tests/new_game.h"
#include "tests/shipped_world.h"
#include "tests/temp_folder.h"
#include "ui/screen.h"
#include "world/records.h"

namespace {

std::string Row(int row) { return cp1251::ToUtf8(ScreenRow(row)); }
std::string At(int column, int row, int length) {
  return cp1251::ToUtf8(ScreenRow(row).substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length)));
}
std::int32_t ColorAt(int column, int row) { return ScreenColors[column - 1][row - 1]; }
bool Shows(const std::string& text) {
  for (int row = 1; row <= kConsoleRows; ++row)
    if (Row(row).find(text) != std::string::npos) return true;
  return false;
}
int RowWith(const std::string& text, int from = 1) {
  for (int row = from; row <= kConsoleRows; ++row)
    if (Row(row).find(text) != std::string::npos) return row;
  return 0;
}

// Six keys read the intro passage by passage.
const std::string kReadIntro = "      ";

class FromTheMenu : public ::testing::Test {
 protected:
  void SetUp() override { CopyShippedLevels({"main", "soya"}); }
  // Starts the program with no name on the command line; returns the exit code.
  static int Play(const std::string& keys, const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {"--headless", "--seed", "7", "--keys", keys};
    args.insert(args.end(), more.begin(), more.end());
    return RunGame(ParseRunnerOptions(args));
  }
  TempFolder folder_{"menu"};
};

TEST_F(FromTheMenu, HeadlessRunShowsTheTerminalSceneAndTheMenu) {
  ASSERT_EQ(Play(""), 0);
  EXPECT_EQ(Row(1).substr(0, 3), "+==");
  EXPECT_EQ(ColorAt(1, 1), kBrown);
  EXPECT_EQ(At(2, 2, 37), "Welcome to INC mainframe, dear Guest!");
  EXPECT_EQ(At(51, 3, 47), "+=============================================+");
  EXPECT_EQ(ColorAt(51, 3), kDarkGrey);
  EXPECT_EQ(At(2, 57, 52), "INC Admin: /games/mirrorgate/ > start Mirrorgate.exe");
  // The menu box over the scene, the first entry chosen.
  EXPECT_EQ(At(39, 24, 22), "+====================+");
  EXPECT_EQ(At(39, 32, 22), "+====================+");
  EXPECT_EQ(At(39, 26, 22), "|   [ Новая игра ]   |");
  EXPECT_EQ(ColorAt(43, 26), kWhite);
  EXPECT_EQ(At(43, 27, 14), "Загрузить игру");
  EXPECT_EQ(ColorAt(43, 27), kLightGrey);
  EXPECT_EQ(At(47, 30, 5), "Выход");
  EXPECT_EQ(Hero.Location.View(), "");  // no game began
}

// Wherever the game waits for a key, a dim line under the frame says what the keys do;
// the help lists the navigation keys and the full screen keys too.
TEST_F(FromTheMenu, EveryWaitSaysWhatTheKeysDo) {
  struct Case {
    std::string keys, hint;
  };
  const std::string named = "{Enter}Вася{Enter}";
  for (const Case& c : {Case{"", "8/2 или стрелки - выбор, Enter - выбрать, Esc - выход"},
                        Case{"22{Enter}", "8/2 или стрелки - листать, Esc - назад"},
                        Case{named, "6/4 или стрелки вправо/влево - добавить/убрать очко"},
                        Case{named + "s", "Любая клавиша - дальше"},
                        Case{named + "s" + kReadIntro, "? или F1 - помощь по клавишам"}}) {
    ASSERT_EQ(Play(c.keys), 0) << c.keys;
    EXPECT_NE(Row(59).find(c.hint), std::string::npos) << c.keys << ": " << Row(59);
    EXPECT_EQ(ColorAt(1, 59), kLightGrey) << c.keys;
  }
  ASSERT_EQ(Play("22{Enter}"), 0);
  EXPECT_TRUE(Shows("Стрелки, Home, End, PgUp, PgDn - как 8, 2, 4, 6, 7, 1, 9, 3"));
  EXPECT_TRUE(Shows("F11 или Alt+Enter"));
}

// The name is typed bright, with a caret, in a box that stands alone inside the frame:
// nothing of the menu box or of the terminal's lines shows around it.
TEST_F(FromTheMenu, TheNameIsTypedReadablyInACleanBox) {
  ASSERT_EQ(Play("{Enter}Ва"), 0);
  const int row = RowWith("Имя игрока");
  ASSERT_NE(row, 0);
  const int column = static_cast<int>(ScreenRow(row).find("Ва"_cp)) + 1;
  EXPECT_EQ(At(column, row, 3), "Ва_");
  EXPECT_EQ(ColorAt(column, row), kWhite);
  for (int r = 2; r <= 57; ++r) {
    if (r >= row - 3 && r <= row + 3) continue;  // the box and its margin
    EXPECT_EQ(Row(r).substr(1, 98), std::string(98, ' ')) << r;
  }
}

TEST_F(FromTheMenu, NewHeroFromTheMenuWalksTheValley) {
  ASSERT_EQ(Play("{Enter}Вася{Enter}s" + kReadIntro + "3>"), 0);
  EXPECT_EQ(Hero.Name.View(), "Вася"_cp);
  EXPECT_EQ(Hero.Location.View(), "soya");
  EXPECT_EQ(Hero.SkillPoints, 40);
  EXPECT_EQ(Row(51).rfind("Деревушка на дороге", 0), 0u);
  EXPECT_EQ(At(67, 51, 18), "Здоровье:  10  +  ");  // points to spend
}

TEST_F(FromTheMenu, CreationScreenSpendsAndTakesBackPoints) {
  // Strength twice, down to base defence, on to endurance up twice and down once, then up
  // round the top to attention; down round the bottom to strength, one point taken back.
  const std::string keys = "{Enter}Вася{Enter}66" "26" "2222" "664" "{Up}{Up}{Up}{Up}{Up}{Up}6" "{Down}4s";
  ASSERT_EQ(Play(keys + kReadIntro), 0);
  EXPECT_EQ(Hero.Strength, 1);
  EXPECT_EQ(Hero.ProtectBase, 1);
  EXPECT_EQ(Hero.Endurance, 1);
  EXPECT_EQ(Hero.Focus, 1);
  EXPECT_EQ(Hero.SkillPoints, 36);
  EXPECT_EQ(Hero.Capacity, 350);
  EXPECT_EQ(Hero.MaxHealth, 55);
  EXPECT_EQ(Hero.Health, 11);  // a fifth of the maximum the screen left
}

TEST_F(FromTheMenu, CreationScreenShowsValuesAndDescriptions) {
  ASSERT_EQ(Play("{Enter}Вася{Enter}66{Down}"), 0);
  EXPECT_EQ(At(3, 3, 46), "Сила....................................... 2 ");
  EXPECT_EQ(ColorAt(3, 3), kWhite);
  EXPECT_EQ(At(3, 4, 20), "Базовая защита......");
  EXPECT_EQ(ColorAt(3, 4), kLightRed);
  // "противников," would end on column 99: it starts the next line.
  EXPECT_EQ(At(52, 3, 47), "Способность героя выдерживать удары            ");
  EXPECT_EQ(At(52, 4, 12), "противников,");
  EXPECT_EQ(At(3, 53, 12), "Здоровье: 50");
  EXPECT_EQ(At(3, 54, 15), "Макс. вес: 400 ");
  EXPECT_EQ(At(52, 54, 15), "Очки опыта: 38 ");
  EXPECT_EQ(ColorAt(52, 54), kLightRed);
  EXPECT_EQ(At(50, 1, 1), "+");
  EXPECT_EQ(At(50, 30, 1), "|");
  EXPECT_EQ(At(18, 58, 17), " S - начало игры.");
}

// "Загрузить игру" lists the saved heroes with their level, place and game date; one is
// chosen with the arrows, and a name can still be typed on the list's last line.
TEST_F(FromTheMenu, SavedHeroesAreChosenFromAList) {
  ASSERT_EQ(Play("{Enter}Вася{Enter}s" + kReadIntro + "3>"), 0);
  ASSERT_EQ(Play("{Enter}Петя{Enter}s" + kReadIntro + "6"), 0);
  ASSERT_EQ(Play("{Down}{Enter}"), 0);
  const int first = RowWith("Вася");
  ASSERT_NE(first, 0);
  EXPECT_EQ(At(3, first, 2), "> ");
  EXPECT_EQ(At(5, first, 17), "Вася        1    ");
  EXPECT_NE(Row(first).find("Деревушка на дороге"), std::string::npos) << Row(first);
  EXPECT_NE(Row(first).find(" февраля 2286 "), std::string::npos) << Row(first);
  EXPECT_EQ(RowWith("Петя"), first + 1);
  EXPECT_NE(Row(first + 1).find("Долина"), std::string::npos) << Row(first + 1);
  EXPECT_EQ(RowWith("Ввести имя вручную"), first + 2);
  ASSERT_EQ(Play("{Down}{Enter}{Down}{Enter}g"), 0);
  EXPECT_EQ(Hero.Name.View(), "Петя"_cp);
  ASSERT_EQ(Play("{Down}{Enter}{Up}{Enter}Вася{Enter}g"), 0);
  EXPECT_EQ(Hero.Name.View(), "Вася"_cp);
  EXPECT_EQ(Hero.Location.View(), "soya");
}

// A player who knows the name types it at the list at once: the letters open the name line
// (the first one kept in it), and Enter loads the hero named, not the one highlighted.
TEST_F(FromTheMenu, ANameTypedAtTheListLoadsThatHero) {
  ASSERT_EQ(Play("{Enter}Вася{Enter}s" + kReadIntro + "3>"), 0);
  ASSERT_EQ(Play("{Enter}Петя{Enter}s" + kReadIntro + "6"), 0);
  ASSERT_EQ(Play("{Down}{Enter}Пе"), 0);
  EXPECT_TRUE(Shows("Имя игрока:  Пе_")) << Row(28);
  ASSERT_EQ(Play("{Down}{Enter}Петя{Enter}g"), 0);
  EXPECT_EQ(Hero.Name.View(), "Петя"_cp);
  EXPECT_EQ(Hero.Location.View(), "main");
}

TEST_F(FromTheMenu, EmptyNamesReturnToTheMenuAndAnUnknownSaveIsRefused) {
  ASSERT_EQ(Play("{Enter}{Enter}{Down}{Enter}{Enter}{Enter}Вася{Enter}"), 0);
  EXPECT_TRUE(Shows("Не могу найти сейвы для игрока Вася"));
  EXPECT_EQ(Hero.Location.View(), "");
  ASSERT_EQ(Play("{Enter}{Enter}{Down}{Enter}{Enter}{Enter}Вася{Enter} "), 0);
  EXPECT_EQ(At(39, 27, 22), "| [ Загрузить игру ] |");  // back in the menu, as it was
  EXPECT_FALSE(Shows("Не могу найти"));
}

TEST_F(FromTheMenu, EntriesWrapAndTheWayOutEndsAtOnce) {
  ASSERT_EQ(Play("8"), 0);
  EXPECT_EQ(At(45, 30, 9), "[ Выход ]");
  ASSERT_EQ(Play("82"), 0);
  EXPECT_EQ(At(43, 26, 14), "[ Новая игра ]");
  for (const char* keys : {"8{Enter}x", "{Esc}x"}) {
    ASSERT_EQ(Play(keys, {"--screen-dump", "dump.txt"}), 0);
    EXPECT_EQ(Hero.Location.View(), "");
    EXPECT_TRUE(std::filesystem::exists("dump.txt"));
  }
}

// The help scrolls until its last line shows (the keys of the arrows and of full screen
// and of the comforts make it longer than the page by twelve lines and the empty last one).
TEST_F(FromTheMenu, HelpScrollsNoFurtherThanItsLastLine) {
  ASSERT_EQ(Play("22{Enter}"), 0);
  EXPECT_EQ(At(3, 3, 38), "-==[ Mirrorgate v.0.99 PreRelease ]==-");
  EXPECT_EQ(At(3, 6, 21), "Клавиши управления:  ");
  EXPECT_EQ(At(3, 1, 1), "=");
  EXPECT_EQ(ColorAt(3, 1), kBrown);
  EXPECT_EQ(ScreenChars[2][57], 31);
  EXPECT_EQ(ColorAt(3, 58), kLightBlue);
  ASSERT_EQ(Play("22{Enter}{WheelDown}{WheelDown}"), 0);
  EXPECT_EQ(At(3, 4, 21), "Клавиши управления:  ");  // the wheel scrolls like "2"
  ASSERT_EQ(Play("22{Enter}222222222222222"), 0);
  EXPECT_EQ(At(3, 42, 40), "  O(в режиме разведки) - дать боту коман");  // twelve lines up, no further
  EXPECT_EQ(At(3, 48, 8), "  колесо");
  EXPECT_EQ(ScreenChars[2][0], 30);
  EXPECT_EQ(At(3, 58, 1), "=");
  ASSERT_EQ(Play("22{Enter}2222288{Esc}"), 0);
  EXPECT_EQ(At(45, 28, 10), "[ Помощь ]");
}

TEST_F(FromTheMenu, AClickChoosesAnEntry) {
  ASSERT_EQ(Play("{Click:50,28}"), 0);  // the third entry, "Помощь"
  EXPECT_EQ(At(3, 3, 38), "-==[ Mirrorgate v.0.99 PreRelease ]==-");
}

TEST(LosingSaves, OnlyEnterOrYGoesOn) {
  struct Case {
    const char* keys;
    bool goOn;
    std::size_t keysLeft;
  };
  for (const Case& c : {Case{"x{Enter}k", true, 1}, Case{"2yk", true, 1}, Case{"нk", true, 1},
                        Case{"q{Esc}k", false, 1}, Case{"nk", false, 1}}) {
    console::HeadlessBackend backend(console::ParseKeyScript(c.keys));
    AttachConsole(&backend, {});
    FormCreate();
    EXPECT_EQ(ConfirmLosingSaves(), c.goOn) << c.keys;
    EXPECT_EQ(backend.KeysLeft(), c.keysLeft) << c.keys;
    EXPECT_EQ(At(1, 1, 39), "Все сохраненные данные будут потеряны! ");
    EXPECT_EQ(ColorAt(1, 1), kLightRed);
    AttachConsole(nullptr, {});
  }
}

TEST(HelpText, HasItsLinesAndSaysWhatEDoes) {
  const auto lines = HelpLines();
  ASSERT_EQ(lines.size(), 59u);
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[58], "");
  EXPECT_EQ(cp1251::ToUtf8(lines[12]), "  Стрелки, Home, End, PgUp, PgDn - как 8, 2, 4, 6, 7, 1, 9, 3");
  EXPECT_EQ(cp1251::ToUtf8(lines[15]), "  e - Использовать");
  EXPECT_NE(cp1251::ToUtf8(lines[16]).find("подобрать вещь"), std::string::npos);
  EXPECT_EQ(cp1251::ToUtf8(lines[46]), "  ` - 47 последних сообщений игры");
  EXPECT_EQ(cp1251::ToUtf8(lines[47]), "  L - вкл\\выкл режим исследователя");
}

TEST_F(FromTheMenu, CreditsStandInABrownBox) {
  ASSERT_EQ(Play("222{Enter}"), 0);
  EXPECT_EQ(At(31, 23, 40), "+======================================+");
  EXPECT_EQ(At(31, 35, 40), "+======================================+");
  EXPECT_EQ(At(31, 25, 40), "| В разработке игры принимали участие: |");
  EXPECT_EQ(ColorAt(31, 25), kBrown);
  EXPECT_EQ(ColorAt(33, 25), kWhite);
  EXPECT_EQ(ColorAt(70, 25), kBrown);
  EXPECT_EQ(ColorAt(45, 28), kLightGrey);  // a developer's handle
  for (std::string_view line : CreditLines()) EXPECT_EQ(line.size(), line[0] == '+' ? 40u : 38u);
}

TEST(IntroText, NamesTheHeroInItsThreeLines) {
  const auto passages = IntroPassages("Вася"_cp);
  ASSERT_EQ(passages.size(), 6u);
  int named = 0;
  for (const auto& passage : passages)
    for (const std::string& line : passage) {
      EXPECT_LE(line.size(), 100u) << cp1251::ToUtf8(line);
      named += line.find("Вася"_cp) != std::string::npos;
    }
  EXPECT_EQ(named, 3);
  EXPECT_EQ(cp1251::ToUtf8(passages[0][0]),
            " Глухие, далекие звуки становились все более ясными, словно кто-то вынул из ушей вату. Сознание");
  EXPECT_EQ(cp1251::ToUtf8(passages[5].back()), " \"Я не один в округе. Пора выбираться отсюда\".");
}

TEST_F(FromTheMenu, IntroWaitsForAKeyAfterEachPassage) {
  ASSERT_EQ(Play("{Enter}Вася{Enter}s     "), 0);  // five keys: the last passage stands unread
  EXPECT_EQ(RowWith("нашивка с надписью \"Вася\" на груди"), 11);
  EXPECT_EQ(ColorAt(1, 1), kLightGrey);
  const int last = RowWith("Превозмогая боль, Вася поднялся на ноги.");
  EXPECT_GT(last, 2);
  EXPECT_EQ(Row(last - 1), std::string(100, ' '));
  EXPECT_EQ(Hero.Location.View(), "");
}

// The admin's password is shown as one star a letter of the last candidate and a blank.
TEST_F(FromTheMenu, TerminalSceneLogsInWithTheFoundPassword) {
  ASSERT_EQ(Play(""), 0);
  const int found = RowWith(": correct password!");
  ASSERT_GT(found, 0);
  const std::string candidate = Row(found).substr(1, 16);
  const std::size_t letters = candidate.find(' ');
  ASSERT_GE(letters, 5u);
  ASSERT_LE(letters, 14u);
  const int admin = RowWith("Please type your password: ", found);
  EXPECT_EQ(Row(admin).substr(1, 27 + letters + 2), "Please type your password: " + std::string(letters, '*') + "  ");
  EXPECT_EQ(Row(found - 1).substr(1, 32), "Working in progress... Checking ");
}

// A backend on which the player presses a key during the scene's first pause.
class KeyDuringPause : public console::Backend {
 public:
  explicit KeyDuringPause(std::deque<std::uint8_t> keys) : keys_(std::move(keys)) {}
  void PumpMessages(bool wait) override {
    if (!wait) return;
    if (keys_.empty()) throw console::WindowClosed{};
    DeliverKey(keys_.front());
    keys_.pop_front();
  }
  void Present() override {}
  void Sleep(int) override {
    if (++sleeps == 1) DeliverKey(kKeyEnter);
  }
  int sleeps = 0;

 private:
  std::deque<std::uint8_t> keys_;
};

TEST(TerminalScene, AKeyPrintsTheRestAtOnceAndIsNotAMenuChoice) {
  KeyDuringPause backend({kKeyEsc});
  AttachConsole(&backend, {});
  FormCreate();
  ClearGameRecords();
  TerminalAnimation = true;
  // Had the skipping Enter been taken, the name prompt would have read the Esc.
  EXPECT_THROW(MainMenu(), GameEnded);
  EXPECT_EQ(backend.sleeps, 1);
  EXPECT_FALSE(TerminalAnimation);
  int rounds = 0;
  for (int row = 1; row <= kConsoleRows; ++row) rounds += Row(row).find("Working in progress") != std::string::npos;
  EXPECT_EQ(rounds, 1);
  EXPECT_EQ(At(2, 57, 52), "INC Admin: /games/mirrorgate/ > start Mirrorgate.exe");
  AttachConsole(nullptr, {});
  TerminalAnimation = true;
}

// While the scene plays, the line under the frame says that a key shows it all at once.
TEST(TerminalScene, SaysThatAKeySkipsIt) {
  KeyDuringPause backend({});
  AttachConsole(&backend, {});
  FormCreate();
  TerminalAnimation = true;
  TerminalIntro();
  EXPECT_EQ(Row(59).rfind("Любая клавиша - показать всё сразу", 0), 0u) << Row(59);
  AttachConsole(nullptr, {});
}

TEST(TerminalScene, LinesStopShortOfTheFrame) {
  KeyDuringPause backend({});
  AttachConsole(&backend, {});
  FormCreate();
  GotoXY(2, 5);
  TermShowLine(std::string(120, 'x'));
  EXPECT_EQ(At(2, 5, 98), std::string(98, 'x'));
  EXPECT_EQ(ScreenChars[99][4], ' ');
  EXPECT_EQ((std::pair{WhereX(), WhereY()}), (std::pair{2, 6}));
  AttachConsole(nullptr, {});
}

// The same screens from the game: help, the sheet, the skill screen and snapshots.
class InPlay : public FromTheMenu {
 protected:
  static int PlayNamed(const std::string& keys) { return RunNewGame(keys, 7); }
};

TEST_F(InPlay, HelpAndSheetGiveTheMapBack) {
  ASSERT_EQ(PlayNamed("3>?"), 0);
  EXPECT_EQ(At(3, 3, 38), "-==[ Mirrorgate v.0.99 PreRelease ]==-");
  ASSERT_EQ(PlayNamed("3>{F1}{Esc}"), 0);
  EXPECT_EQ(ScreenChars[98][21], '@');
  ASSERT_EQ(PlayNamed("3>c"), 0);
  EXPECT_EQ(At(3, 2, 14), "Тест 24 года. ");
  ASSERT_EQ(PlayNamed("3>c "), 0);
  EXPECT_EQ(ScreenChars[98][21], '@');
  EXPECT_EQ(Row(51).rfind("Деревушка на дороге", 0), 0u);
}

TEST_F(InPlay, SkillPointsSpentInPlayLeaveTheHeroWhereHeStood) {
  ASSERT_EQ(PlayNamed("3>l{Enter}{Enter}{Esc}"), 0);
  EXPECT_EQ(Hero.Strength, 2);
  EXPECT_EQ(Hero.SkillPoints, 38);
  EXPECT_EQ((std::pair{Hero.X, Hero.Y}), (std::pair{99, 22}));
  EXPECT_EQ(ScreenChars[98][21], '@');
}

TEST_F(InPlay, SnapshotsAreWrittenOrTheFailureIsTold) {
  ASSERT_EQ(PlayNamed("S{BS}"), 0);
  const std::string name = "Screen 1.2.2286 1_13_59";
  EXPECT_TRUE(std::filesystem::is_regular_file(name + ".html"));
  EXPECT_TRUE(std::filesystem::is_regular_file(name + ".txt"));
  EXPECT_EQ(At(3, 57, 17), "Скриншот сохранен");
  std::filesystem::remove(name + ".txt");
  std::filesystem::create_directory(name + ".txt");
  ASSERT_EQ(PlayNamed("{BS}6"), 0);  // the game goes on after the failure
  int last = kMessageLogLength;
  while (last > 1 && Hero.MessageLog[last - 1].length == 0) --last;
  EXPECT_EQ(Hero.MessageLog[last - 1].View().substr(0, 26), "Не могу сохранить скриншот"_cp);
  EXPECT_EQ((std::pair{Hero.X, Hero.Y}), (std::pair{4, 3}));
}

}  // namespace
