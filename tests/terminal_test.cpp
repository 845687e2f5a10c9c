// The game in a real terminal: tmux runs it in a pane of a fixed size, keys go in with
// send-keys and the screen comes back with capture-pane, as a player over ssh meets it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/file_text.h"

namespace {

namespace fs = std::filesystem;

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The first count characters of a UTF-8 line.
std::string FirstCharacters(const std::string& line, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t seen = 0; end < line.size() && seen < count; ++seen) do
      ++end;
    while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80);
  return line.substr(0, end) + " ";
}

bool WaitFor(const std::function<bool()>& done, int seconds = 60) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string tag =
        std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = fs::temp_directory_path() / ("mg_term_" + tag);
    game_ = dir_ / "game";
    socket_ = "mg_term_" + tag;
    fs::remove_all(dir_);
    fs::create_directories(game_);
    fs::copy(fs::path(MG_GAME_DIR) / "data", game_ / "data", fs::copy_options::recursive);
    fs::create_symlink(fs::path(MG_GAME_DIR) / "mirrorgate", game_ / "mirrorgate");
    // A pane that stays after the game, no status line, and Esc passed on at once.
    std::ofstream(dir_ / "tmux.conf") << "set -g remain-on-exit on\nset -g status off\n"
                                         "set -g escape-time 0\nset -g default-terminal tmux-256color\n";
  }
  void TearDown() override {
    // A game still running ends as on Ctrl+C, so that its closing save is done before
    // its folder goes.
    if (started_ && !Ended()) {
      Keys("C-c");
      WaitFor([&] { return Ended(); });
    }
    Tmux("kill-server");
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  std::string Tmux(const std::string& args) const {
    return Output("tmux -L '" + socket_ + "' -f '" + (dir_ / "tmux.conf").string() + "' " + args + " 2>&1");
  }
  // Starts the game in a pane of columns x rows; after it ends the pane's shell writes
  // the exit code and the terminal's settings, the settings last and whole (renamed into
  // place), so that a test that sees them may read both.
  void Start(const std::string& args, int columns = 100, int rows = 60, const std::string& env = "") {
    // The pane's shell outlives a Ctrl+C meant for the game, to tell how the game ended.
    const std::string script = "trap : INT; cd '" + game_.string() + "' && " + env + " LANG=C.UTF-8 ./mirrorgate " +
                               args + "; echo $? > '" + (dir_ / "exit").string() + "'; stty -a > '" +
                               (dir_ / "stty.part").string() + "'; mv '" + (dir_ / "stty.part").string() + "' '" +
                               (dir_ / "stty").string() + "'";
    std::ofstream(dir_ / "play.sh") << script << "\n";
    const std::string said = Tmux("new-session -d -s game -x " + std::to_string(columns) + " -y " +
                                  std::to_string(rows) + " 'sh " + (dir_ / "play.sh").string() + "'");
    ASSERT_EQ(said, "") << "tmux did not start (install tmux)";
    started_ = true;
  }
  std::string Screen() const { return Tmux("capture-pane -p -t game"); }
  // All the pane has shown, lines that wrapped joined again.
  std::string Scrollback() const { return Tmux("capture-pane -p -J -S - -t game"); }
  bool ScreenShows(const std::string& text) const { return Screen().find(text) != std::string::npos; }
  void Keys(const std::string& keys) const { Tmux("send-keys -t game " + keys); }
  void Type(const std::string& text) const { Tmux("send-keys -t game -l '" + text + "'"); }
  void Resize(int columns, int rows) const {
    Tmux("resize-window -t game -x " + std::to_string(columns) + " -y " + std::to_string(rows));
  }
  bool Ended() const { return fs::exists(dir_ / "stty"); }
  int ExitCode() const { return std::stoi(Slurp(dir_ / "exit")); }

  // The screen dump of the same game played headless, as lines without trailing blanks.
  std::vector<std::string> HeadlessScreen(const std::string& args) {
    const fs::path dump = dir_ / "headless.txt";
    const std::string command = "cd '" + game_.string() + "' && ./mirrorgate --headless " + args + " --screen-dump '" +
                                dump.string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return Lines(Slurp(dump));
  }

  // The screen of a new game (seed 5) played headless with these keys; then the same new
  // game started in the terminal from the saves as shipped, which the headless run's
  // closing save has changed.
  std::vector<std::string> HeadlessThenTerminal(const std::string& keys) {
    const std::vector<std::string> expected = HeadlessScreen("--seed 5 --new-game Тест --keys '" + keys + "'");
    fs::remove_all(game_ / "data/save");
    fs::copy(fs::path(MG_GAME_DIR) / "data/save", game_ / "data/save", fs::copy_options::recursive);
    Start("--terminal --no-pauses --seed 5 --new-game Тест");
    return expected;
  }

  fs::path dir_, game_;
  std::string socket_;
  bool started_ = false;
};

TEST_F(Terminal, ThePictureIsTheHeadlessScreenCellForCell) {
  // Both games are stopped in the same box, so that the headless run's closing save
  // draws nothing over it.
  const std::vector<std::string> expected = HeadlessThenTerminal("66i");
  Keys("6 6 i");
  EXPECT_TRUE(WaitFor([&] { return Lines(Screen()) == expected; })) << Screen();
}

// The mouse as the terminal reports it (a press and a release of the right button, in the
// form tmux's terminal description names) examines the cell under it as in the window.
TEST_F(Terminal, ARightClickExaminesTheCellAsInTheWindow) {
  const std::vector<std::string> expected = HeadlessThenTerminal("6{RClick:5,4}");
  Keys("6");
  ASSERT_TRUE(WaitFor([&] { return ScreenShows("Здоровье:"); })) << Screen();
  // Button 3 pressed, then released, at column 5, row 4: each byte 32 past its value.
  Tmux("send-keys -t game -H 1b 5b 4d 22 25 24 1b 5b 4d 23 25 24");
  EXPECT_TRUE(WaitFor([&] { return Lines(Screen()) == expected; })) << Screen();
}

TEST_F(Terminal, FromTheFirstScreenThroughTheMenuToAHeroWithARussianName) {
  Start("--terminal --seed 2");
  ASSERT_TRUE(WaitFor([&] { return ScreenShows("INC"); })) << Screen();
  Keys("Space");  // the rest of the scene at once
  ASSERT_TRUE(WaitFor([&] { return ScreenShows("start Mirrorgate.exe"); })) << Screen();
  Keys("Space");
  ASSERT_TRUE(WaitFor([&] { return ScreenShows("[ Новая игра ]"); })) << Screen();
  Keys("Enter");
  ASSERT_TRUE(WaitFor([&] { return ScreenShows("Имя игрока"); })) << Screen();
  Type("Тест");
  EXPECT_TRUE(WaitFor([&] { return ScreenShows("Имя игрока (персонаж будет мужского пола): Тест"); })) << Screen();
  Keys("Enter s Space Space Space Space Space Space");
  ASSERT_TRUE(WaitFor([&] { return ScreenShows("Здоровье:"); })) << Screen();
  Keys("C-c");
  ASSERT_TRUE(WaitFor([&] { return Ended(); })) << Screen();
  EXPECT_EQ(ExitCode(), 0);
}

TEST_F(Terminal, ASmallTerminalFollowsTheHeroAndSaysWhatItNeeds) {
  const std::vector<std::string> whole = HeadlessScreen("--seed 5 --new-game Тест --keys '666'");
  fs::remove_all(game_ / "data/save");
  fs::copy(fs::path(MG_GAME_DIR) / "data/save", game_ / "data/save", fs::copy_options::recursive);
  Start("--terminal --no-pauses --seed 5 --new-game Тест", 80, 24);
  Keys("6 6 6");
  // The status bar and the message lines keep the bottom ten rows, cut to the width.
  const auto lowerRows = [&] {
    const std::vector<std::string> shown = Lines(Screen());
    if (shown.size() < 24) return false;
    for (int row = 0; row < 10; ++row)
      if (shown[14 + row] != Lines(FirstCharacters(whole[50 + row], 80)).at(0)) return false;
    return true;
  };
  EXPECT_TRUE(WaitFor(lowerRows)) << Screen();
  Resize(60, 20);
  EXPECT_TRUE(WaitFor([&] { return ScreenShows("Нужен терминал не меньше 80 x 24"); })) << Screen();
  Resize(100, 60);
  EXPECT_TRUE(WaitFor([&] { return Lines(Screen()) == whole; })) << Screen();
}

TEST_F(Terminal, CtrlCSavesTheGameAndGivesTheTerminalBack) {
  Start("--terminal --no-pauses --seed 5 --new-game Тест");
  ASSERT_TRUE(WaitFor([&] { return ScreenShows("Здоровье:"); })) << Screen();
  Keys("6");
  Keys("C-c");
  ASSERT_TRUE(WaitFor([&] { return Ended(); })) << Screen();
  EXPECT_EQ(ExitCode(), 0);
  const std::string settings = Slurp(dir_ / "stty");
  EXPECT_NE(settings.find(" icanon"), std::string::npos) << settings;
  EXPECT_NE(settings.find(" echo "), std::string::npos) << settings;
  // Saved as on closing: the hero loads in the valley where he stood.
  const std::vector<std::string> loaded = HeadlessScreen("--load Тест");
  ASSERT_GE(loaded.size(), 51u);
  EXPECT_EQ(loaded[50].substr(0, 12), "Долина") << "loaded";
}

// A key typed while the hero explores stops him where he stands; the recording says at which
// step it came, and the game replays headless to the very same screen.
TEST_F(Terminal, AKeyThatStopsExploringReplaysWhereItCame) {
  const std::string recording = (dir_ / "busy.mgr").string();
  Start("--terminal --seed 9 --new-game Бег --record '" + recording + "'");
  ASSERT_TRUE(WaitFor([&] { return ScreenShows("Здоровье:"); })) << Screen();
  const std::string before = Screen();
  Keys("o");
  ASSERT_TRUE(WaitFor([&] { return Screen() != before; })) << Screen();
  Keys("4");
  Keys("C-c");
  ASSERT_TRUE(WaitFor([&] { return Ended(); })) << Screen();
  // The key, or Ctrl+C when it came in the same pause, stopped the hero while he explored.
  const std::string bytes = Slurp(recording);
  const bool keyCame = bytes.find(std::string{static_cast<char>(0x98), 6}) != std::string::npos;
  const bool endCame = bytes.find(std::string{static_cast<char>(0x98), 7}) != std::string::npos;
  EXPECT_TRUE(keyCame || endCame) << "exploring had stopped by itself";
  const std::string replay = "cd '" + game_.string() + "' && ./mirrorgate --headless --replay '" + recording + "'";
  EXPECT_EQ(std::system(replay.c_str()), 0);
}

TEST_F(Terminal, WithoutADisplayTheGameStartsInTheTerminalAndSaysSo) {
  Start("--no-pauses --seed 5 --new-game Тест", 100, 61, "env -u DISPLAY -u WAYLAND_DISPLAY");
  EXPECT_TRUE(WaitFor([&] { return ScreenShows("Дисплея нет: игра открыта в терминале"); })) << Screen();
  Keys("C-c");
  ASSERT_TRUE(WaitFor([&] { return Ended(); })) << Screen();
  EXPECT_EQ(ExitCode(), 0);
}

// A terminal without cursor addressing would show a blank pane while the keys played on:
// the game refuses it at once and says why, as it refuses a terminal it does not know.
TEST_F(Terminal, ATerminalThatCannotPlaceItsCursorIsRefused) {
  Start("--terminal --no-pauses --seed 5 --new-game Тест", 100, 60, "env TERM=dumb");
  ASSERT_TRUE(WaitFor([&] { return Ended(); })) << Screen();
  EXPECT_EQ(ExitCode(), 1);
  EXPECT_NE(Scrollback().find("\"dumb\" cannot place its cursor"), std::string::npos) << Scrollback();
}

// A pseudo-terminal of the game's size whose far side the test holds: the game's is not its
// controlling terminal, so closing the far side ends its input and sends no hang-up.
class FarSide {
 public:
  FarSide() : master_(::posix_openpt(O_RDWR | O_NOCTTY)) {
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    near_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    const winsize size{60, 100, 0, 0};
    if (near_ >= 0) ::ioctl(near_, TIOCSWINSZ, &size);
  }
  ~FarSide() {
    Close();
    if (near_ >= 0) ::close(near_);
  }
  FarSide(const FarSide&) = delete;
  FarSide& operator=(const FarSide&) = delete;

  bool Open() const { return near_ >= 0; }
  // Starts the program in the folder with the near side as its standard input and output.
  pid_t Start(const std::filesystem::path& folder, const std::vector<const char*>& args) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      for (int fd = 0; fd <= 2; ++fd) ::dup2(near_, fd);
      ::close(master_);
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("LANG", "C.UTF-8", 1);
      if (::chdir(folder.c_str()) != 0) ::_exit(127);
      std::vector<const char*> argv = args;
      argv.push_back(nullptr);
      ::execv(argv[0], const_cast<char* const*>(argv.data()));
      ::_exit(127);
    }
    ::close(near_);
    near_ = -1;
    return pid;
  }
  // Reads what the program writes until the text is among it or a minute has passed.
  bool WaitForText(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (written_.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      pollfd ready{master_, POLLIN, 0};
      if (::poll(&ready, 1, 100) != 1) continue;
      char bytes[4096];
      const ssize_t got = ::read(master_, bytes, sizeof bytes);
      if (got <= 0) return false;
      written_.append(bytes, static_cast<std::size_t>(got));
    }
    return true;
  }
  void Close() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }

 private:
  int master_ = -1, near_ = -1;
  std::string written_;
};

// A terminal closed without a hang-up (the game started through "su" from it gets none):
// the end of its input ends the session, and the game saves and ends as on a hang-up
// instead of reading nothing for ever.
TEST_F(Terminal, AClosedTerminalWithoutAHangUpSavesAndEnds) {
  FarSide terminal;
  ASSERT_TRUE(terminal.Open());
  const pid_t game =
      terminal.Start(game_, {"./mirrorgate", "--terminal", "--no-pauses", "--seed", "5", "--new-game", "Тест"});
  ASSERT_TRUE(terminal.WaitForText("Здоровье")) << "the game did not start";
  terminal.Close();
  int status = 0;
  const bool ended = WaitFor([&] { return ::waitpid(game, &status, WNOHANG) == game; });
  if (!ended) {
    ::kill(game, SIGKILL);
    ::waitpid(game, nullptr, 0);
  }
  ASSERT_TRUE(ended) << "the game goes on with its terminal closed";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::vector<std::string> loaded = HeadlessScreen("--load Тест");
  ASSERT_GE(loaded.size(), 51u);
  EXPECT_EQ(loaded[50].substr(0, 12), "Долина") << "loaded";
}

}  // namespace
