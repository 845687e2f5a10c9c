// The game binary driven from outside, as players' scripts and CI drive it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/file_text.h"

namespace {

namespace fs = std::filesystem;

class Cli : public ::testing::Test {
 protected:
  // Each test plays in a game folder of its own: the binary beside a copy of the data.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("mg_cli_" + std::to_string(::getpid()));
    game_ = dir_ / "game";
    fs::remove_all(dir_);
    fs::create_directories(game_);
    fs::copy(fs::path(MG_GAME_DIR) / "data", game_ / "data", fs::copy_options::recursive);
    fs::create_symlink(fs::path(MG_GAME_DIR) / "mirrorgate", game_ / "mirrorgate");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the game in its folder, after a prefix such as "env X=1"; returns the exit code.
  int Run(const std::string& args, const std::string& prefix = "") {
    const std::string command = "cd '" + game_.string() + "' && " + prefix + " ./mirrorgate " + args + " >'" +
                                (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Err() const { return Slurp(dir_ / "err"); }
  // Starts the game in its folder in a child process of its own; returns its process id.
  pid_t Start(const std::string& args) const {
    const pid_t pid = ::fork();
    if (pid == 0) {
      const std::string command = "cd '" + game_.string() + "' && exec ./mirrorgate " + args + " >/dev/null 2>&1";
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    return pid;
  }
  static int WaitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }
  void WriteKeys(const std::string& name, const std::string& keys) const { std::ofstream(dir_ / name) << keys; }
  // When the game last saved: the newest hero record in any slot (none: the oldest time).
  fs::file_time_type LatestSave() const {
    fs::file_time_type latest = fs::file_time_type::min();
    std::error_code error;
    // A save swaps folders while we look: a file gone between two looks is no save.
    for (fs::recursive_directory_iterator it(game_ / "data/save", error), end; !error && it != end; it.increment(error))
      if (std::error_code gone; it->path().filename() == "save.dat")
        latest = std::max(latest, fs::last_write_time(it->path(), gone));
    return latest;
  }
  // Waits for a sign, as patiently as a loaded machine needs.
  static bool WaitUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }
  // The row of the screen dump that shows the hero: his place, as the player sees it.
  std::string LoadedScreen(const std::string& extra = "") {
    const fs::path screen = dir_ / "loaded.txt";
    fs::remove(screen);
    EXPECT_EQ(Run("--headless --load Тест " + extra + " --screen-dump " + screen.string()), 0) << Err();
    return Slurp(screen);
  }
  fs::path dir_, game_;
};

TEST_F(Cli, NewGameLeavesASixtyLineDump) {
  const fs::path screen = dir_ / "s.txt", colors = dir_ / "c.txt", png = dir_ / "s.png";
  ASSERT_EQ(Run("--headless --seed 1 --new-game Тест --screen-dump " + screen.string() + " --color-dump " +
                colors.string() + " --png " + png.string()),
            0);
  std::istringstream lines(Slurp(screen));
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    // 100 characters of UTF-8: count the bytes that start a character.
    int characters = 0;
    for (unsigned char c : line) characters += (c & 0xC0) != 0x80;
    EXPECT_EQ(characters, 100) << "line " << count + 1;
  }
  EXPECT_EQ(count, 60);
  const std::string colorText = Slurp(colors);
  EXPECT_EQ(std::count(colorText.begin(), colorText.end(), '\n'), 60);
  EXPECT_EQ(Slurp(png).substr(1, 3), "PNG");
}

TEST_F(Cli, ExitCodes) {
  EXPECT_EQ(Run("--help"), 0);
  EXPECT_NE(Slurp(dir_ / "out").find("--keys-file"), std::string::npos);
  EXPECT_EQ(Run("--headless --bogus"), 2);
  EXPECT_NE(Slurp(dir_ / "err").find("--bogus"), std::string::npos);
  EXPECT_EQ(Run("--headless --seed x"), 2);
  EXPECT_EQ(Run("--headless --keys '{Tab}'"), 2);
  EXPECT_EQ(Run("--headless --scale 1.5 --keys '{Up}{F11}'"), 0);
  for (const char* scale : {"0", "-1", "1.5x", "9"}) EXPECT_EQ(Run(std::string("--headless --scale ") + scale), 2) << scale;
  EXPECT_EQ(Run("--headless /DARK /whatever --new-game A"), 0);
  // A missing save is fatal: exit 1, and the dump shows the error box.
  const fs::path screen = dir_ / "fatal.txt";
  EXPECT_EQ(Run("--headless --load Никто --keys x --screen-dump " + screen.string()), 1);
  EXPECT_NE(Slurp(screen).find("Критическая ошибка: Не могу открыть файл сохранения"), std::string::npos);
  EXPECT_NE(Err().find("Критическая ошибка: Не могу открыть файл сохранения"), std::string::npos);
}

// The manual names every option and switch --help lists, and says as --help does what the
// game opens without options.
TEST_F(Cli, TheManualNamesEveryOptionOfTheHelp) {
  ASSERT_EQ(Run("--help"), 0);
  std::string manual = Slurp(fs::path(MG_DIST_DIR) / "mirrorgate.6");
  // The manual writes each dash as "\-".
  for (std::size_t at; (at = manual.find("\\-")) != std::string::npos;) manual.erase(at, 1);
  std::istringstream help(Slurp(dir_ / "out"));
  int options = 0;
  for (std::string line; std::getline(help, line);) {
    if (line.rfind("  --", 0) != 0 && line.rfind("  /", 0) != 0) continue;
    const std::string option = line.substr(2, line.find(' ', 2) - 2);
    ++options;
    // Each stands at the head of its own entry: ".B --terminal" or ".BI --load " NAME"".
    EXPECT_TRUE(manual.find("\n.B " + option + "\n") != std::string::npos ||
                manual.find("\n.BI " + option + " ") != std::string::npos)
        << option;
  }
  EXPECT_GE(options, 25);
  std::replace(manual.begin(), manual.end(), '\n', ' ');
  EXPECT_NE(Slurp(dir_ / "out").find("(the default where there is no display)"), std::string::npos);
  EXPECT_NE(manual.find("where there is no display"), std::string::npos);
}

TEST_F(Cli, BadInputsAreRefusedWithTheirReason) {
  EXPECT_EQ(Run("--headless --keys-file data"), 2);
  EXPECT_NE(Err().find("cannot read the key file data (not a regular file)"), std::string::npos) << Err();
  EXPECT_EQ(Run("--headless --new-game \"$(printf 'A\\tB')\""), 2);
  EXPECT_NE(Err().find("hero's name"), std::string::npos) << Err();
}

// No display: a window could never be clicked, so the game says so at once.
TEST_F(Cli, NoDisplayIsAClearError) {
  for (const char* driver : {"", "SDL_VIDEODRIVER=offscreen"}) {
    // A game that waited for a click would be ended by timeout with 124.
    EXPECT_EQ(Run("--new-game A", std::string("timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY ") + driver), 1) << driver;
    EXPECT_NE(Err().find("--headless"), std::string::npos) << Err();
  }
}

// A font that lacks the game's letters would draw blanks: refused before the window opens.
TEST_F(Cli, FontsWithoutTheLettersAreRefused) {
  EXPECT_EQ(Run("--headless --new-game A --png s.png --font /etc/hostname"), 1);
  EXPECT_NE(Err().find("cannot open font"), std::string::npos) << Err();
  const char* symbols = "/usr/share/fonts/opentype/urw-base35/D050000L.otf";  // dingbats, no letters
  if (!fs::exists(symbols)) GTEST_SKIP() << "no letterless font here to try";
  EXPECT_EQ(Run(std::string("--headless --new-game A --png s.png --font ") + symbols), 1);
  EXPECT_NE(Err().find("has no letter"), std::string::npos) << Err();
}

// Two games in one folder would delete each other's snapshots: the second one stops.
TEST_F(Cli, OneGamePerFolder) {
  EXPECT_EQ(Run("--headless --new-game A --keys '3>'"), 0);
  EXPECT_EQ(std::system(("cd '" + game_.string() + "' && flock data/mirrorgate.lock ./mirrorgate --headless --new-game A"
                         " 2>'" + (dir_ / "err").string() + "'").c_str()) >> 8, 1);
  // In the player's language, as the window's box says it, and naming the lock.
  EXPECT_NE(Err().find("mirrorgate: Игра уже запущена из этой папки"), std::string::npos) << Err();
  EXPECT_NE(Err().find("data/mirrorgate.lock"), std::string::npos) << Err();
}

// Killed at random moments of a loop of saves, the game always leaves a save that loads.
TEST_F(Cli, KillDuringSavesNeverLosesTheSave) {
  ASSERT_EQ(Run("--headless --seed 3 --new-game Тест --keys '3>'"), 0);
  // In the hamlet: a step west and back, and a save, over and over.
  std::string keys;
  for (int i = 0; i < 400; ++i) keys += i % 2 ? "6s" : "4s";
  WriteKeys("saves.keys", keys);
  for (int round = 0; round < 8; ++round) {
    const pid_t game = Start("--headless --load Тест --keys-file " + (dir_ / "saves.keys").string());
    std::this_thread::sleep_for(std::chrono::milliseconds(40 + 47 * round));
    ::kill(game, SIGKILL);
    EXPECT_EQ(WaitFor(game), -SIGKILL) << "round " << round;
    const std::string screen = LoadedScreen();
    EXPECT_NE(screen.find("Деревушка на дороге"), std::string::npos) << "round " << round;
    EXPECT_NE(screen.find('@'), std::string::npos) << "round " << round;
    EXPECT_FALSE(fs::exists(game_ / "data/save/slot0.new")) << "round " << round;
  }
}

// The signals a desktop sends when the session ends save the game as closing it does.
TEST_F(Cli, EndOfSessionSavesAndExitsQuietly) {
  // Steps and saves, many seconds of them: the signal comes in the middle, once the game
  // has shown it plays by saving.
  std::string keys;
  for (int i = 0; i < 2000; ++i) keys += i % 2 ? "6s" : "4s";
  WriteKeys("saves.keys", keys);
  for (const int signal : {SIGTERM, SIGHUP}) {
    fs::remove_all(game_ / "data/save");
    ASSERT_EQ(Run("--headless --seed 3 --new-game Тест --keys '3>'"), 0);
    const fs::file_time_type loaded = LatestSave();
    const pid_t game = Start("--headless --load Тест --keys-file " + (dir_ / "saves.keys").string());
    ASSERT_TRUE(WaitUntil([&] { return LatestSave() > loaded; })) << "the game never saved";
    ::kill(game, signal);
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitFor(game), 0) << signal;
    // Long before the keys would run out, however loaded the machine.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(30)) << signal;
    // Quitting's clean-up ran: none of the run's levels is left.
    for (const auto& entry : fs::directory_iterator(game_ / "data/levels"))
      EXPECT_EQ(entry.path().string().find(".sa"), std::string::npos) << entry.path();
    EXPECT_NE(LoadedScreen().find("Деревушка на дороге"), std::string::npos) << signal;
  }
}

TEST_F(Cli, LoadStandsWhereTheSaveWasMade) {
  const fs::path first = dir_ / "first.txt";
  ASSERT_EQ(Run("--headless --seed 3 --new-game Тест --keys '3>4444s' --screen-dump " + first.string()), 0);
  const std::string saved = Slurp(first), loaded = LoadedScreen();
  // The hero's cell and the date on the status bar.
  EXPECT_EQ(loaded.find('@'), saved.find('@'));
  const auto date = [](const std::string& screen) { return screen.substr(screen.find("февраля") - 3, 20); };
  EXPECT_EQ(date(loaded), date(saved));
}

}  // namespace

namespace {

TEST(Packcheck, PrintsWaitsAndTouchesNoFile) {
  const fs::path dir = fs::temp_directory_path() / ("mg_pack_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const char* input : {"printf '\\n'", "true"}) {  // Enter, and end of input
    const std::string command = std::string(input) + " | (cd '" + dir.string() + "' && '" MG_PACKCHECK "') > '" +
                                (dir / "out").string() + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << input;
    EXPECT_EQ(Slurp(dir / "out"), "Compression complete!\n");
    fs::remove(dir / "out");
  }
  EXPECT_TRUE(fs::is_empty(dir));
  fs::remove_all(dir);
}

// A new hero walks from the valley into the hamlet, through the shop's doors to the trader,
// and buys the first weapon he offers; then sells it back.
TEST_F(Cli, TheTraderInTheHamletBuysAndSells) {
  const std::string toTrader = "3>" + std::string(35, '4') + "8888866698889";
  const fs::path screen = dir_ / "screen.txt";
  const auto rowOf = [&screen](int row) {
    std::istringstream lines(Slurp(screen));
    std::string line;
    for (int i = 0; i < row; ++i) std::getline(lines, line);
    return line;
  };
  const auto numberAfter = [](const std::string& line, const std::string& label) {
    const std::size_t at = line.find(label);
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + label.size());
  };
  const std::string play = "--headless --seed 3 --new-game Тест --screen-dump " + screen.string() + " --keys ";
  ASSERT_EQ(Run(play + "'" + toTrader + "2{Enter}'"), 0) << Err();
  const int price = numberAfter(rowOf(51), "всего за ");
  ASSERT_GT(price, 0) << rowOf(51);
  EXPECT_EQ(numberAfter(rowOf(47), "Золото: "), 200);
  ASSERT_EQ(Run(play + "'" + toTrader + "2{Enter}{Enter}'"), 0) << Err();
  EXPECT_EQ(numberAfter(rowOf(47), "Золото: "), 200 - price);
  ASSERT_EQ(Run(play + "'" + toTrader + "2{Enter}{Enter}{Esc}8{Enter}{Enter}'"), 0) << Err();
  EXPECT_GT(numberAfter(rowOf(47), "Золото: "), 200 - price) << "the sale brought money back";
}

// The script checker names every planted mistake by line and column, and passes a clean script.
TEST(ScriptCheck, ReportsEveryMistakeWithItsPosition) {
  const fs::path dir = fs::temp_directory_path() / ("mg_scripts_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "bad.txt") << "[main]\n{\n  pln('hi');\n  AddMony(5);\n}\n[x]\nif money >< 3 pln('b');\n";
  std::ofstream(dir / "good.txt") << "[main]\nvar(exit, 'bye');\n";
  const auto check = [&dir](const std::string& file) {
    const std::string command = "cd '" + dir.string() + "' && '" MG_SCRIPTCHECK "' " + file + " > out 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(check("bad.txt"), 1);
  EXPECT_EQ(Slurp(dir / "out"),
            "bad.txt:4:10: неизвестное название процедуры или функции: AddMony\n"
            "bad.txt:7:12: ожидался операнд сравнения\n");
  EXPECT_EQ(check("good.txt"), 0);
  EXPECT_EQ(Slurp(dir / "out"), "");
  EXPECT_EQ(check("missing.txt"), 1);
  // Twenty-one answers always offered stop the game: the checker finds them.
  std::ofstream many(dir / "many.txt");
  many << "[main]\n{\n";
  for (int i = 1; i <= 21; ++i) many << "var(exit, 'a" << i << "');\n";
  many << "}\n";
  many.close();
  EXPECT_EQ(check("many.txt"), 1);
  EXPECT_EQ(Slurp(dir / "out"), "many.txt:23:18: больше двадцати ответов\n");
  // Names the game passes over are warnings: a clean exit, unless asked to be strict.
  std::ofstream(dir / "odd.txt") << "[main]\n{\n  AddSkill(charm, 1);\n  SetType(3, 3, Lava);\n  var(exit, 'x');\n}\n";
  EXPECT_EQ(check("odd.txt"), 0);
  EXPECT_EQ(Slurp(dir / "out"),
            "odd.txt:3:22: warning: неизвестная характеристика\n"
            "odd.txt:4:23: warning: неизвестный тип местности\n");
  EXPECT_EQ(check("--strict odd.txt"), 1);
  EXPECT_EQ(check("--strict good.txt"), 0);
  fs::remove_all(dir);
}

}  // namespace

namespace {

// A recorded game's keys as a key script: walking east and west, n times each way.
std::string ToAndFro(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "64";
  return keys;
}

}  // namespace

TEST_F(Cli, ALifeRecordedOverTwoSessionsReplaysToTheSameScreens) {
  const std::string dir = dir_.string() + "/";
  ASSERT_EQ(Run("--headless --seed 5 --new-game Тест --record " + dir + "one.mgr --keys '3s66' --screen-dump " + dir +
                "first.txt"), 0) << Err();
  ASSERT_EQ(Run("--headless --seed 9 --load Тест --record " + dir + "two.mgr --keys '" + ToAndFro(140) +
                "2' --screen-dump " + dir + "second.txt"), 0) << Err();
  ASSERT_EQ(Run("--headless --replay " + dir + "one.mgr --screen-dump " + dir + "replayed1.txt"), 0) << Err();
  ASSERT_EQ(Run("--headless --replay " + dir + "two.mgr --screen-dump " + dir + "replayed2.txt"), 0) << Err();
  EXPECT_EQ(Slurp(dir_ / "replayed1.txt"), Slurp(dir_ / "first.txt"));
  EXPECT_EQ(Slurp(dir_ / "replayed2.txt"), Slurp(dir_ / "second.txt"));
  // The slot's recording covers both sessions too, and the player's save stays untouched.
  EXPECT_TRUE(fs::exists(game_ / "data/save/slot0/record.mgr"));
}

TEST_F(Cli, AnAlteredRecordingStopsAtTheFirstCheck) {
  const fs::path recording = dir_ / "walk.mgr";
  ASSERT_EQ(Run("--headless --seed 5 --new-game Тест --record " + recording.string() + " --keys '" + ToAndFro(150) + "'"),
            0) << Err();
  std::string bytes = Slurp(recording);
  const std::size_t walk = bytes.find(ToAndFro(20));
  ASSERT_NE(walk, std::string::npos);
  bytes[walk + 11] = '2';  // one step south in place of a step west
  std::ofstream(recording, std::ios::binary | std::ios::trunc) << bytes;
  EXPECT_EQ(Run("--headless --replay " + recording.string()), 1);
  EXPECT_NE(Err().find("Запись не совпадает с этой версией игры на клавише 256"), std::string::npos) << Err();
}

TEST_F(Cli, AForeignOrDamagedRecordingIsRefused) {
  const fs::path recording = dir_ / "r.mgr";
  ASSERT_EQ(Run("--headless --seed 5 --new-game Тест --record " + recording.string() + " --keys '66'"), 0) << Err();
  const std::string whole = Slurp(recording);
  struct Case {
    std::string bytes, reason;
  };
  for (const Case& c : {Case{"hello, world", "not a Mirrorgate recording"},
                        Case{whole.substr(0, whole.size() - 3), "ends too soon"}, Case{whole + "x", "after the end"}}) {
    std::ofstream(recording, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(Run("--headless --replay " + recording.string()), 1);
    EXPECT_NE(Err().find(c.reason), std::string::npos) << Err();
  }
}
