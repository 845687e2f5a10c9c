// Where the game keeps what: everything in the data/ beside a game folder, else the shipped
// data under PREFIX/share and each player's games in his own state folder.
#include "persist/places.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "console/cp1251.h"
#include "persist/files.h"
#include "persist/save_index.h"
#include "tests/file_text.h"
#include "tests/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Every file under a folder with its size and bytes, to see that nothing changed there.
std::string Inventory(const fs::path& folder) {
  // Lines are sorted because recursive_directory_iterator gives no fixed order. Folders appear by
  // their relative path alone, and files by their path, a blank, then their whole content, so two
  // inventories are equal only when the same files hold the same bytes.
  std::vector<std::string> lines;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    lines.push_back(fs::relative(entry.path(), folder).string() +
                    (entry.is_regular_file() ? " " + Slurp(entry.path()) : ""));
  std::sort(lines.begin(), lines.end());
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// Each test may change the process-wide game folders, so SetUp keeps them and TearDown puts them
// back. The temp tree gives the clues something to find: a game folder with data/, an installed
// layout of prefix/bin beside prefix/share/mirrorgate, and a separate work folder.
class Places : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_ = CurrentGameFolders();
    // The trailing slash lets every path below be built by plain concatenation, such as root_ +
    // "game".
    root_ = folder_.Path().string() + "/";
    fs::create_directories(folder_.Path() / "game/data");
    fs::create_directories(folder_.Path() / "prefix/bin");
    fs::create_directories(folder_.Path() / "prefix/share/mirrorgate");
    fs::create_directories(folder_.Path() / "work");
  }
  void TearDown() override { SetGameFolders(kept_); }

  TempFolder folder_{"places"};
  std::string root_;
  GameFolders kept_;
};

// Compares all four fields. The test below uses it through EXPECT_TRUE with its own message, which
// prints the chosen folders.
bool operator==(const GameFolders& a, const GameFolders& b) {
  return a.Data == b.Data && a.State == b.State && a.Snapshots == b.Snapshots && a.Portable == b.Portable;
}

TEST_F(Places, PortableBesideAWritableDataFolderElseInstalled) {
  const std::string game = root_ + "game", bin = root_ + "prefix/bin", work = root_ + "work";
  const std::string shipped = root_ + "prefix/share/mirrorgate/";
  // As the cases show, the first two clues are the data and state folders asked for. The last two
  // act as XDG_DATA_HOME and HOME. A given folder gains one trailing slash ("/d" becomes "/d/",
  // "/s/" stays "/s/"), and giving either folder turns Portable off.
  struct Case {
    const char* what;
    FolderClues clues;
    GameFolders expected;
  };
  const std::vector<Case> cases = {
      {"started in its game folder", {"", "", game, game, game, "", ""}, {"data/", "data/", "", true}},
      {"started from elsewhere",
       {"", "", game, game, work, "", ""},
       {game + "/data/", game + "/data/", game + "/", true}},
      {"installed",
       {"", "", bin, bin, work, "/x/xdg", "/home/a"},
       {shipped, "/x/xdg/mirrorgate/", "/x/xdg/mirrorgate/snapshots/", false}},
      {"installed, XDG_DATA_HOME relative",
       {"", "", bin, bin, work, "xdg", "/home/a"},
       {shipped, "/home/a/.local/share/mirrorgate/", "/home/a/.local/share/mirrorgate/snapshots/", false}},
      {"installed, both folders given",
       {"/d", "/s/", bin, bin, work, "/x/xdg", "/home/a"},
       {"/d/", "/s/", "/s/snapshots/", false}},
      {"game folder with a state folder given",
       {"", "/s", game, game, game, "", ""},
       {"data/", "/s/", "/s/snapshots/", false}},
      {"game folder with a data folder given",
       {"/d", "", game, game, game, "", ""},
       {"/d/", "data/", "data/snapshots/", false}},
  };
  // Each case is reported by its name. Snapshots follows State + "snapshots/" except in the two
  // portable cases.
  for (const Case& c : cases) {
    const GameFolders chosen = ChooseGameFolders(c.clues);
    EXPECT_TRUE(chosen == c.expected) << c.what << ": " << chosen.Data << " " << chosen.State << " "
                                      << chosen.Snapshots;
  }
  // Installed with neither XDG_DATA_HOME nor HOME there is nowhere to keep state, so the choice
  // throws instead of falling back.
  EXPECT_THROW(ChooseGameFolders({"", "", bin, bin, work, "", ""}), NoStateFolder);
}

// Portable names are shown with backslashes. Installed names that lie under HOME are shown with
// "~" in place of that prefix.
TEST_F(Places, MessagesNameFilesAsTheGameAlwaysDidWhenPortable) {
  SetGameFolders({"data/", "data/", "", true});
  EXPECT_EQ(ShownFileName(SaveIndexFile()), "data\\save\\saves.dat");
  EXPECT_EQ(SaveIndexError().what(), std::string("Ошибка в структуре файла \"data\\save\\saves.dat\"."_cp));
  EXPECT_EQ(SpeechFile(60010), "data/speak/60010.txt");
  EXPECT_EQ(LockFile(), "data/mirrorgate.lock");

  // setenv changes the whole process's environment, so HOME is kept here and restored at the end.
  // It is unset again when it was absent at the start.
  const char* home = std::getenv("HOME");
  const std::optional<std::string> keptHome = home ? std::optional<std::string>(home) : std::nullopt;
  ::setenv("HOME", "/home/игрок", 1);
  SetGameFolders({"/usr/share/mirrorgate/", "/home/игрок/.local/share/mirrorgate/", "", false});
  EXPECT_EQ(ShownFileName(SaveIndexFile()), "~/.local/share/mirrorgate/save/saves.dat"_cp);
  EXPECT_EQ(ShownFileName(ReadableFile(3)), "/usr/share/mirrorgate/read/3.txt");
  if (keptHome)
    ::setenv("HOME", keptHome->c_str(), 1);
  else
    ::unsetenv("HOME");
}

// Preparing makes save, levels and temp and an empty index. A second call finds the index holding
// a CRLF line pair and must leave it as it is.
TEST_F(Places, AStateFolderIsMadeReadyAndKeepsItsIndex) {
  const GameFolders folders{root_ + "prefix/share/mirrorgate/", root_ + "home/mirrorgate/", "", false};
  PrepareStateFolder(folders);
  for (const char* made : {"save", "levels", "temp"}) EXPECT_TRUE(fs::is_directory(folders.State + made)) << made;
  EXPECT_EQ(Slurp(folders.State + "save/saves.dat"), "");
  std::ofstream(folders.State + "save/saves.dat", std::ios::binary) << "A\r\nslot0\r\n";
  PrepareStateFolder(folders);
  EXPECT_EQ(Slurp(folders.State + "save/saves.dat"), "A\r\nslot0\r\n");
}

// A game with its data and its state folder given plays, saves, loads and snapshots in the
// state folder and leaves the data folder as it was; the lock holds one state folder only.
TEST_F(Places, AGameWritesOnlyInItsStateFolder) {
  // Only levels, speak and read are copied into the installed data folder. Its inventory, taken
  // before any run, is compared after all runs to prove nothing was written there.
  const fs::path data = folder_.Path() / "prefix/share/mirrorgate";
  for (const char* part : {"levels", "speak", "read"})
    fs::copy(fs::path(MG_GAME_DIR) / "data" / part, data / part, fs::copy_options::recursive);
  const std::string shipped = Inventory(data);
  const std::string state = root_ + "player", other = root_ + "other";
  // Each run gets the same data folder and screen dump, and only its state folder and keys differ.
  // The vector is taken by value so the appended options do not leak between calls.
  const auto run = [&](const std::string& stateDir, std::vector<std::string> args) {
    args.insert(args.end(), {"--headless", "--data-dir", data.string(), "--state-dir", stateDir, "--screen-dump",
                             root_ + "screen.txt"});
    return RunGame(ParseRunnerOptions(args));
  };
  // The blank after "S" is the key its message waits for while the save's is still shown.
  ASSERT_EQ(run(state, {"--seed", "1", "--new-game", "Первый", "--keys", "sS "}), 0);
  // The message line shows "_" as a blank, as it does in every message.
  std::string told = "Скриншот сохранен в " + state + "/snapshots";
  std::replace(told.begin(), told.end(), '_', ' ');
  EXPECT_NE(Slurp(root_ + "screen.txt").find(told), std::string::npos) << Slurp(root_ + "screen.txt");
  EXPECT_NE(Slurp(state + "/save/saves.dat").find("Первый"_cp), std::string::npos);
  // The seed and keys fix the snapshot's name, so the exact file is checked. The load run at 208
  // leaves the .txt snapshot under the same name.
  EXPECT_TRUE(fs::is_regular_file(state + "/snapshots/Screen 1.2.2286 1_13_59.html"));
  ASSERT_EQ(run(state, {"--load", "Первый", "--keys", "{BS} "}), 0);
  EXPECT_TRUE(fs::is_regular_file(state + "/snapshots/Screen 1.2.2286 1_13_59.txt"));
  EXPECT_EQ(Inventory(data), shipped);
  EXPECT_TRUE(fs::is_directory(folder_.Path() / "data/levels")) << "the working folder's data/ is untouched";
  EXPECT_TRUE(fs::is_empty(folder_.Path() / "data/levels"));

  // While the lock on the player folder is held, a second game there exits with 1. The other
  // folder is not locked, but its empty index knows no "Первый", and a new game there writes only
  // its own hero.
  const FolderLock held(state + "/mirrorgate.lock");
  EXPECT_EQ(run(state, {"--load", "Первый"}), 1);
  EXPECT_EQ(run(other, {"--load", "Первый"}), 1) << "another player's folder knows no such hero";
  EXPECT_EQ(Slurp(other + "/save/saves.dat"), "");
  EXPECT_EQ(run(other, {"--seed", "2", "--new-game", "Второй"}), 0);
  EXPECT_EQ(Slurp(other + "/save/saves.dat").find("Первый"_cp), std::string::npos);
  EXPECT_EQ(CurrentGameFolders().State, "data/") << "a run puts the caller's folders back";
}

}  // namespace
