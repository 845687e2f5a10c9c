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
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("mg_cli_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the game in its own folder; returns the exit code.
  int Run(const std::string& args) {
    const std::string command = "cd '" MG_GAME_DIR "' && ./mirrorgate " + args + " >'" + (dir_ / "out").string() +
                                "' 2>'" + (dir_ / "err").string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path dir_;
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
