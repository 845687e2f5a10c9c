// Saved games: a save and a load give back the same game; a save stopped after any of its
// steps, or by a full disk, leaves a whole save behind; a malformed save is refused and
// changes nothing.
#include "persist/saves.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>

#include "app/runner.h"
#include "app/saving.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "persist/arc.h"
#include "persist/files.h"
#include "persist/places.h"
#include "persist/recording.h"
#include "persist/save_index.h"
#include "tests/command_loop.h"
#include "tests/console_fixture.h"
#include "tests/shipped_world.h"
#include "tests/temp_folder.h"
#include "world/hero_limits.h"
#include "world/random.h"
#include "world/records.h"
#include "world/map.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<char>;
using FolderBytes = std::map<std::string, Bytes>;

const std::string kSlot = "data/save/slot0/";
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// Thrown by the step hook: the save stops there as if the program had been killed.
struct Killed {};

Bytes RecordBytes(const void* record, std::size_t size) {
  const char* bytes = static_cast<const char*>(record);
  return Bytes(bytes, bytes + size);
}
Bytes HeroBytes() { return RecordBytes(&Hero, sizeof Hero); }
Bytes LevelBytes() { return RecordBytes(&LevelMap, sizeof LevelMap); }

// The hero record as a load gives it back: the message log emptied.
Bytes WithEmptyLog(Bytes hero) {
  THero record;
  std::memcpy(&record, hero.data(), sizeof record);
  for (auto& entry : record.MessageLog) entry.length = 0;
  record.CurrentMessage.length = 0;
  return RecordBytes(&record, sizeof record);
}

FolderBytes Folder(const std::string& folder) {
  FolderBytes files;
  if (!fs::is_directory(folder)) return files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), folder).string()] = ReadWholeFile(entry.path().string());
  return files;
}

class SavesTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    ClearGameRecords();
    CopyShippedLevels({"main", "soya"});
  }
  void TearDown() override {
    SaveStepHook = nullptr;
    FailWritesAfter(-1);
    RefuseHardLinks(false);
    ConsoleTest::TearDown();
  }
  // A whole run of the game; afterwards the test's own console is back, with these keys.
  int Run(std::vector<std::string> args, const std::string& keysAfter = "") {
    args.insert(args.begin(), {"--headless", "--seed", "7"});
    const int code = RunGame(ParseRunnerOptions(args));
    screen_ = Screen();
    StartConsole(keysAfter);
    return code;
  }
  // The game as the run left it, saved when its keys ran out (as a closed window saves).
  void PlayNewGame(const std::string& keys) {
    ASSERT_EQ(Run({"--new-game", "Тест", "--keys", keys}), 0);
    ASSERT_TRUE(SaveExists("Тест"_cp));
  }
  static Bytes SavedHero() { return DecompressBytes(ReadWholeFile(kSlot + "save.dat")); }
  static void RewriteSavedHero(const std::function<void(THero&)>& change) {
    THero record;
    const Bytes raw = SavedHero();
    std::memcpy(&record, raw.data(), sizeof record);
    change(record);
    WriteFileAtomically(kSlot + "save.dat", CompressBytes(RecordBytes(&record, sizeof record)));
  }
  static std::string Screen() {
    std::string text;
    for (int row = 1; row <= kConsoleRows; ++row) text += cp1251::ToUtf8(ScreenRow(row)) + "\n";
    return text;
  }
  std::string screen_;  // as the last run left it
  TempFolder folder_{"saves"};
};

// Into the hamlet and a few steps west; the run ends and saves, a second run loads it.
TEST_F(SavesTest, SaveLoadAndSaveAgainGiveBackTheSameGame) {
  PlayNewGame("3>4444s44");
  EXPECT_EQ(Hero.Location.View(), "soya");
  const Bytes hero = HeroBytes(), level = LevelBytes();
  const FolderBytes slot = Folder(kSlot);
  EXPECT_EQ(Folder("data/save").size(), slot.size() + 1);  // the slot and the index, nothing else
  const std::string index = std::string("Тест"_cp) + "\r\nslot0\r\n";
  EXPECT_EQ(ReadWholeFile(SaveIndexFile()), Bytes(index.begin(), index.end()));
  EXPECT_TRUE(slot.count("save.dat") && slot.count("soya.sav.dat") && slot.count("main.sav.dat"));
  EXPECT_EQ(SavedHero(), hero);
  // Quitting left none of the run's levels behind.
  EXPECT_TRUE(MatchingFiles(LevelsFolder(), "*.sa?.dat").empty());

  ClearGameRecords();
  ASSERT_EQ(Run({"--load", "Тест"}), 0);
  EXPECT_EQ(HeroBytes(), WithEmptyLog(hero));
  EXPECT_EQ(LevelBytes(), level);
  EXPECT_EQ((std::pair{Hero.X, Hero.Y}), (std::pair{93, 22}));
  EXPECT_EQ(screen_.find("@"), static_cast<std::size_t>((Hero.Y - 1) * 101 + Hero.X - 1));
  // Saved again at the end: every level file is the same, the record too but for its log.
  const FolderBytes again = Folder(kSlot);
  ASSERT_EQ(again.size(), slot.size());
  for (const auto& [name, bytes] : slot)
    if (name != "save.dat" && name != kSlotRecordingFile) {
      EXPECT_EQ(again.at(name), bytes) << name;
    }
  // The hero's life goes on in his recording, one session a run.
  EXPECT_EQ(ReadRecording(kSlot + std::string(kSlotRecordingFile)).Sessions.size(), 2u);
  EXPECT_EQ(SavedHero(), WithEmptyLog(hero));
}

TEST_F(SavesTest, SKeyTellsAndQKeyLoadsTheLastSave) {
  // "s" in the valley, then a step, then "q" with /keepsaves (no save before the load).
  ASSERT_EQ(Run({"/keepsaves", "--new-game", "Тест", "--keys", "3s3q"}), 0);
  EXPECT_EQ((std::pair{Hero.X, Hero.Y}), (std::pair{4, 4}));
  EXPECT_EQ((std::pair{Hero.OverlandX, Hero.OverlandY}), (std::pair{4, 4}));
  EXPECT_EQ(Hero.MessageLog[0].length, 0);  // the load emptied the log
  // Without /keepsaves "q" saves first, so the load keeps the step.
  ASSERT_EQ(Run({"--new-game", "Тест", "--keys", "3s3q"}), 0);
  EXPECT_EQ((std::pair{Hero.X, Hero.Y}), (std::pair{5, 5}));
  ASSERT_EQ(Run({"--new-game", "Тест", "--keys", "3s"}), 0);
  EXPECT_NE(screen_.find("Игра сохранена"), std::string::npos);
}

TEST_F(SavesTest, LeavingAPlaceSavesAndNoSnapshotIsLeftInTheLevels) {
  PlayNewGame("3>x");
  EXPECT_NE(screen_.find("Игра сохранена"), std::string::npos);
  EXPECT_EQ(Hero.Location.View(), "main");
  EXPECT_EQ(Folder(kSlot).count("soya.sav.dat"), 1u);
}

TEST_F(SavesTest, LoadWithoutASaveShowsTheBoxAndChangesNothing) {
  PlayNewGame("3>");
  Hero.Name.Assign("Никто"_cp);
  const Bytes hero = HeroBytes(), level = LevelBytes();
  StartConsole("k");
  EXPECT_FALSE(LoadGame(false));
  EXPECT_NE(Screen().find("Не могу открыть файл сохранения"), std::string::npos);
  EXPECT_EQ(HeroBytes(), hero);
  EXPECT_EQ(LevelBytes(), level);
  EXPECT_THROW(LoadGame(true), console::FatalEnd);
}

// Death without /keepsaves takes the save away before the game-over screen's key; with it,
// "q" on that screen goes on from the last save.
TEST_F(SavesTest, DeathAndTheGameOverScreen) {
  PlayNewGame("3>");
  ASSERT_EQ(Run({"--load", "Тест", "--keys", "O"}), 0);  // not a drone: no death
  EXPECT_TRUE(SaveExists("Тест"_cp));
  Hero.Health = 0;
  Hero.Bleeding = 5;
  ASSERT_EQ(Run({"/keepsaves", "--load", "Тест", "--keys", "q4"}), 0);
  EXPECT_GT(Hero.Health, 0);
  EXPECT_EQ(Hero.X, 98);  // loaded at 99, then one step west
  // A save whose hero bleeds to death at once: without /keepsaves it is gone at the screen.
  RewriteSavedHero([](THero& hero) {
    hero.Health = 1;
    hero.Bleeding = 5;
  });
  EXPECT_EQ(Run({"--load", "Тест", "--keys", "g"}), 0);
  EXPECT_NE(screen_.find("В Ы    У Б И Т Ы"), std::string::npos);
  EXPECT_FALSE(SaveExists("Тест"_cp));
  EXPECT_EQ(FindSlotOf("Тест"_cp), "");
  EXPECT_FALSE(fs::exists(kSlot));
}

// A save stopped after each of its steps, as a kill stops it; the next start finds either
// the previous save or the new one, whole, for a hero's first save and for a later one.
TEST_F(SavesTest, SaveStoppedAfterAnyStepLeavesAWholeSave) {
  PlayNewGame("3>");
  fs::create_directory("backup");
  fs::copy("data/save", "backup/save", fs::copy_options::recursive);
  fs::copy("data/levels", "backup/levels", fs::copy_options::recursive);
  const FolderBytes before = Folder(kSlot);
  const Bytes game = HeroBytes(), level = LevelBytes();
  // The game as it was before the save, the loads of earlier rounds undone.
  const auto restore = [&](bool withSave) {
    for (const char* folder : {"save", "levels"}) fs::remove_all(std::string("data/") + folder);
    if (withSave) fs::copy("backup/save", "data/save", fs::copy_options::recursive);
    fs::copy("backup/levels", "data/levels", fs::copy_options::recursive);
    std::memcpy(&Hero, game.data(), game.size());
    std::memcpy(&LevelMap, level.data(), level.size());
    NoteLevelReplaced();
    Hero.Money = 777;
  };
  // The steps of a whole save, counted.
  int steps = 0;
  restore(true);
  SaveStepHook = [&](SaveStep) { ++steps; };
  SaveGame();
  const FolderBytes after = Folder(kSlot);
  ASSERT_NE(after, before);
  ASSERT_GE(steps, 9);

  for (const bool hadSave : {true, false})
    for (int stop = 1; stop <= steps; ++stop) {
      restore(hadSave);
      int step = 0;
      SaveStepHook = [&](SaveStep) {
        if (++step == stop) throw Killed{};
      };
      EXPECT_THROW(SaveGame(), Killed);
      SaveStepHook = nullptr;
      RecoverSaves();
      const FolderBytes found = Folder("data/save");
      const FolderBytes slot = Folder(kSlot);
      for (const auto& [name, bytes] : found)
        EXPECT_TRUE(name == "saves.dat" || name.starts_with("slot0/")) << name << " after step " << stop;
      if (slot.empty() && !hadSave) {
        EXPECT_FALSE(SaveExists("Тест"_cp));
        continue;
      }
      EXPECT_TRUE(slot == after || (hadSave && slot == before))
          << "after step " << stop << " of a " << (hadSave ? "later" : "first") << " save";
      ClearGameRecords();
      Hero.Name.Assign("Тест"_cp);
      ASSERT_TRUE(LoadGame(false)) << "after step " << stop;
      EXPECT_TRUE(Hero.Money == 777 || (hadSave && Hero.Money == 200)) << Hero.Money;
    }
}

// The map rows as the shadow buffer holds them.
std::string MapRows() {
  std::string rows;
  for (int row = 1; row <= 50; ++row) rows += ScreenRow(row) + "\n";
  return rows;
}

// A save that fails tells the player why in Russian, and after its key the box is gone
// from the map, in the valley (where unseen cells are never drawn) and in a place.
TEST_F(SavesTest, AFailedSaveSaysWhyAndLeavesNoBox) {
  for (const char* keys : {"", "3>"}) {
    PlayNewGame(keys);
    StartConsole("k");
    ShowLoadedGame();
    const std::string before = MapRows();
    FailWritesAfter(0);
    EXPECT_FALSE(SaveAndTell());
    FailWritesAfter(-1);
    EXPECT_EQ(MapRows(), before) << keys;
    EXPECT_EQ(ScreenRow(57).substr(2, 37), "Игра не сохранена: нет места на диске"_cp);
    EXPECT_EQ(ColorAt(3, 57), kLightRed);
  }
}

// The colours of the map rows.
std::vector<std::int32_t> MapColours() {
  std::vector<std::int32_t> colours;
  for (int row = 1; row <= 50; ++row)
    for (int column = 1; column <= kConsoleColumns; ++column) colours.push_back(ScreenColors[column - 1][row - 1]);
  return colours;
}

// By day the valley remembers in light grey: a loaded game, two steps and the backpack
// opened and closed again change the shade of no remembered cell, as no turn has passed.
TEST_F(SavesTest, TheValleyKeepsItsShadesWhenAScreenCloses) {
  PlayNewGame("");
  Hero.Hour = 12;
  StartConsole("36");
  ShowLoadedGame();
  RunCommandLoop();
  const std::vector<std::int32_t> walked = MapColours();
  EXPECT_NE(std::count(walked.begin(), walked.end(), kLightGrey), 0);
  backend_ = std::make_unique<console::HeadlessBackend>(console::ParseKeyScript("i{Esc}"));
  AttachConsole(backend_.get(), {});
  GotoXY(Hero.X, Hero.Y);
  RunCommandLoop();
  EXPECT_EQ(MapColours(), walked);
}

// A full disk at any write of a save: the player is told, the previous save stays whole,
// nothing half-written is left, and the game goes on.
TEST_F(SavesTest, FullDiskKeepsThePreviousSave) {
  PlayNewGame("3>");
  const FolderBytes before = Folder("data/save");
  Hero.Money = 777;
  int writes = 0;
  for (;; ++writes) {
    ASSERT_LT(writes, 20);
    StartConsole("kk");  // the error box, then the red line after the earlier one
    FailWritesAfter(writes);
    const bool saved = SaveAndTell();
    FailWritesAfter(-1);
    if (saved) break;
    EXPECT_NE(Screen().find("Игра не сохранена: нет места на диске"), std::string::npos) << writes;
    EXPECT_EQ(Hero.Money, 777);
    RecoverSaves();
    EXPECT_EQ(Folder("data/save"), before) << writes;
  }
  EXPECT_GE(writes, 3);  // the level, its copy in the save, the record
  EXPECT_NE(Folder("data/save"), before);
}

// Quitting with a save that fails keeps the player in the game; the closing window at the
// end cannot save either, and the run ends with the reason.
TEST_F(SavesTest, QuittingWhenTheSaveFailsReturnsToTheGame) {
  FailWritesAfter(0);
  EXPECT_EQ(Run({"--new-game", "Тест", "--keys", "3{Esc}y{Enter}3"}), 1);
  EXPECT_EQ((std::pair{Hero.X, Hero.Y}), (std::pair{5, 5}));
  EXPECT_NE(screen_.find("Игра не сохранена: нет места на диске"), std::string::npos);
  EXPECT_FALSE(SaveExists("Тест"_cp));
}

// Malformed saves, each refused with the one message while the game in memory, its levels
// and the save itself stay as they were.
TEST_F(SavesTest, MalformedSavesAreRefusedAndChangeNothing) {
  PlayNewGame("3>");
  const FolderBytes good = Folder("data/save");
  const auto heroWith = [&](const std::function<void(THero&)>& change) {
    return [change, this] { RewriteSavedHero(change); };
  };
  const auto packed = [](std::size_t size) {
    return [size] { WriteFileAtomically(kSlot + "save.dat", CompressBytes(Bytes(size, 'x'))); };
  };
  struct Case {
    const char* name;
    std::function<void()> spoil;
  };
  std::vector<Case> cases = {
      {"missing record", [] { fs::remove(kSlot + "save.dat"); }},
      {"empty record", [] { WriteFileAtomically(kSlot + "save.dat", {}); }},
      {"record cut short",
       [] {
         Bytes bytes = ReadWholeFile(kSlot + "save.dat");
         bytes.resize(bytes.size() / 2);
         WriteFileAtomically(kSlot + "save.dat", bytes);
       }},
      {"one byte short", packed(sizeof(THero) - 1)},
      {"one byte over", packed(sizeof(THero) + 1)},
      {"huge", packed(50'000'000)},
      {"not bzip2", [] { WriteFileAtomically(kSlot + "save.dat", Bytes(100, 'B')); }},
      {"record is a folder",
       [] {
         fs::remove(kSlot + "save.dat");
         fs::create_directory(kSlot + "save.dat");
       }},
      {"record is a link",
       [] {
         fs::rename(kSlot + "save.dat", "outside.dat");
         fs::create_symlink(fs::absolute("outside.dat"), kSlot + "save.dat");
       }},
      {"slot is a link",
       [] {
         fs::rename("data/save/slot0", "outside");
         fs::create_directory_symlink(fs::absolute("outside"), "data/save/slot0");
       }},
      {"level missing", [] { fs::remove(kSlot + "soya.sav.dat"); }},
      {"level damaged", [] { WriteFileAtomically(kSlot + "soya.sav.dat", Bytes(10, 'x')); }},
      {"pristine level missing", [] { fs::rename("data/levels/soya.lev.dat", "soya.lev.dat"); }},
      {"another hero's record", heroWith([](THero& h) { h.Name.Assign("Другой"_cp); })},
      {"off the map", heroWith([](THero& h) { h.X = 101; })},
      {"overland off the map", heroWith([](THero& h) { h.OverlandY = 0; })},
      {"dungeon surface with a path", heroWith([](THero& h) {
         h.Depth = 1;
         h.ExpeditionSurface.Assign("../soya");
       })},
  };
  // Numbers no game gives a hero: the rules would overflow on them.
  for (const auto& [field, value] : std::initializer_list<std::pair<std::int32_t THero::*, std::int32_t>>{
           {&THero::Focus, kInt32Max}, {&THero::Endurance, kInt32Min}, {&THero::Stealth, -3 * kSkillBound},
           {&THero::Health, kInt32Min}, {&THero::MaxHealth, kInt32Max}, {&THero::Disease, kInt32Max},
           {&THero::Bleeding, kInt32Min}, {&THero::Energy, kFullBody + 1}, {&THero::Money, kInt32Max},
           {&THero::NoiseValue, 2000}, {&THero::Age, kInt32Max}, {&THero::Month, 0}, {&THero::Second, kInt32Max}})
    cases.push_back({"a number out of range", heroWith([field, value](THero& h) { h.*field = value; })});
  cases.push_back({"a backpack count below nothing", heroWith([](THero& h) { h.Backpack[0] = {1000, -1, 0, {}}; })});
  cases.push_back({"a drone launched off the map", heroWith([](THero& h) {
                     h.ScoutMode = 1;
                     h.ScoutX = 0;
                   })});
  for (const char* location : {"", "../soya", "soya/..", "..", "/etc/passwd", "so.ya", "so ya", "soya\\x", "соя"})
    cases.push_back({location, heroWith([location](THero& h) { h.Location.Assign(cp1251::FromUtf8(location)); })});
  // Bytes of the packed record spoilt at random, and indexes of random bytes.
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    cases.push_back({"spoilt record", [seed] {
                       SeedRandom(seed);
                       Bytes bytes = ReadWholeFile(kSlot + "save.dat");
                       for (int i = 0; i < 3; ++i)
                         bytes[static_cast<std::size_t>(Random(static_cast<int>(bytes.size())))] ^=
                             static_cast<char>(1 + Random(255));
                       WriteFileAtomically(kSlot + "save.dat", bytes);
                     }});
    cases.push_back({"odd index", [seed] {
                       SeedRandom(seed);
                       Bytes bytes(static_cast<std::size_t>(Random(40)));
                       for (char& c : bytes) c = static_cast<char>(Random(256));
                       WriteFileAtomically(SaveIndexFile(), bytes);
                     }});
  }
  for (const Case& c : cases) {
    fs::remove_all("data/save");
    fs::remove_all("outside");
    fs::copy(std::string(MG_GAME_DIR) + "/data/levels/soya.lev.dat", "data/levels/soya.lev.dat",
             fs::copy_options::overwrite_existing);
    fs::create_directories("data/save");
    for (const auto& [name, bytes] : good) {
      fs::create_directories((fs::path("data/save") / name).parent_path());
      WriteFileAtomically("data/save/" + name, bytes);
    }
    c.spoil();
    ClearGameRecords();
    Hero.Name.Assign("Тест"_cp);
    Hero.Money = 5;
    const Bytes hero = HeroBytes(), level = LevelBytes();
    const FolderBytes save = Folder("data/save"), levels = Folder("data/levels");
    StartConsole("k");
    EXPECT_FALSE(LoadGame(false)) << c.name;
    const std::string screen = Screen();
    EXPECT_TRUE(screen.find("Не могу открыть файл сохранения") != std::string::npos ||
                screen.find("Ошибка в структуре файла") != std::string::npos)
        << c.name;
    EXPECT_EQ(HeroBytes(), hero) << c.name;
    EXPECT_EQ(LevelBytes(), level) << c.name;
    EXPECT_EQ(Folder("data/save"), save) << c.name;
    EXPECT_EQ(Folder("data/levels"), levels) << c.name;
  }
}

// An index cut after a name stops every way into a game with the fatal box, and its text
// reaches stderr as UTF-8.
TEST_F(SavesTest, DamagedIndexIsFatalOnEveryWayIn) {
  const std::vector<std::vector<std::string>> ways = {{"--keys", "{Enter}Тест{Enter}"},
                                                      {"--keys", "{Down}{Enter}Тест{Enter}"},
                                                      {"--new-game", "Тест"},
                                                      {"--load", "Тест"}};
  const std::string damage = std::string("Другой"_cp) + "\r\n";
  for (const std::vector<std::string>& way : ways) {
    fs::create_directories("data/save");
    WriteFileAtomically(SaveIndexFile(), Bytes(damage.begin(), damage.end()));
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(way), 1) << way.back();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(screen_.find("Критическая ошибка: Ошибка в структуре файла \"data\\save\\saves.dat\"."),
              std::string::npos)
        << way.back() << "\n" << screen_;
    EXPECT_EQ(err, "mirrorgate: Критическая ошибка: Ошибка в структуре файла \"data\\save\\saves.dat\".\n")
        << way.back();
  }
}

// A slot folder or the folder a load gathers into that is a link out of the game: nothing
// behind it is deleted, and a new game on that name stops with the reason.
TEST_F(SavesTest, LinksOutOfTheGameAreNeverFollowed) {
  const std::vector<std::string> outsideFiles = {"save.dat", "main.sav.dat", "main.saz.dat", "prison1.lev.dat",
                                                 "random.lev"};
  fs::create_directories("outside");
  const auto fillOutside = [&] {
    for (const std::string& name : outsideFiles) std::ofstream("outside/" + name) << "mine";
  };
  const auto outsideWhole = [&] {
    for (const std::string& name : outsideFiles)
      if (!fs::exists("outside/" + name)) return false;
    return true;
  };
  fillOutside();
  fs::create_directory_symlink(fs::absolute("outside"), "data/levels/incoming");
  RecoverSaves();
  EXPECT_TRUE(outsideWhole());
  EXPECT_FALSE(fs::exists(fs::symlink_status("data/levels/incoming")));

  fs::create_directories("data/save");
  const std::string index = std::string("Тест"_cp) + "\r\nslot0\r\n";
  WriteFileAtomically(SaveIndexFile(), Bytes(index.begin(), index.end()));
  fs::create_directory_symlink(fs::absolute("outside"), "data/save/slot0");
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run({"--new-game", "Тест"}), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(outsideWhole());
  EXPECT_NE(screen_.find("Критическая ошибка: Папка data/save/slot0"), std::string::npos) << screen_;
  EXPECT_NE(err.find("символическая ссылка"), std::string::npos) << err;

  Hero.Name.Assign("Тест"_cp);
  EXPECT_THROW(DeleteSlotSave(), LinkedFolder);
  EXPECT_THROW(SaveGame(), SaveError);
  EXPECT_TRUE(outsideWhole());

  // The run's level folder itself a link: the game stops at start-up.
  fs::remove("data/save/slot0");
  fs::rename("data/levels", "levels");
  fs::create_directory_symlink(fs::absolute("outside"), "data/levels");
  EXPECT_EQ(Run({"--new-game", "Тест"}), 1);
  EXPECT_TRUE(outsideWhole());
  EXPECT_NE(screen_.find("Критическая ошибка: Папка data/levels"), std::string::npos) << screen_;
  fs::remove("data/levels");
  fs::rename("levels", "data/levels");
}

// A load needs no room on the disk: the save's levels come back as second names of the
// slot's files. Where those cannot be made and copies find no room, the player is told
// so, and the run's levels and the game in memory stay as they were.
TEST_F(SavesTest, LoadingNeedsNoRoomOrSaysThereIsNone) {
  PlayNewGame("3>");
  ClearGameRecords();
  Hero.Name.Assign("Тест"_cp);
  StartConsole("k");
  FailWritesAfter(0);
  EXPECT_TRUE(LoadGame(false));
  EXPECT_EQ(Hero.Location.View(), "soya");
  EXPECT_EQ(Folder("data/levels").at("soya.sav.dat"), Folder(kSlot).at("soya.sav.dat"));

  ClearGameRecords();
  Hero.Name.Assign("Тест"_cp);
  const Bytes hero = HeroBytes();
  const FolderBytes levels = Folder("data/levels");
  RefuseHardLinks(true);
  for (const bool fatal : {false, true}) {
    StartConsole("k");
    if (fatal) {
      EXPECT_THROW(LoadGame(true), console::FatalEnd);
    } else {
      EXPECT_FALSE(LoadGame(false));
    }
    EXPECT_NE(Screen().find("Не хватает места на диске для загрузки игры"), std::string::npos) << fatal;
    EXPECT_EQ(HeroBytes(), hero);
    EXPECT_EQ(Folder("data/levels"), levels);
  }
  RefuseHardLinks(false);
  FailWritesAfter(-1);
  EXPECT_TRUE(LoadGame(false)) << "with room, copies do";
}

}  // namespace
