// The game binary driven from outside, as players' scripts and CI drive it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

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
  EXPECT_NE(Err().find("already running in this folder"), std::string::npos) << Err();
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

}  // namespace
