// Recordings of games as players really play them: a key typed while the game played on by
// itself, the window closed meanwhile, saves and tales that could not be written, and the
// recordings kept in a slot. Each must replay headless to where the game really went.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/runner.h"
#include "console/backend.h"
#include "console/backends/headless.h"
#include "console/console.h"
#include "console/dump.h"
#include "console/key_items.h"
#include "persist/arc.h"
#include "persist/recording.h"
#include "persist/saves.h"
#include "tests/file_text.h"
#include "tests/new_game.h"
#include "tests/pilot.h"
#include "tests/shipped_world.h"
#include "tests/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Plays a key script as the headless runner does and, at one pause of the game (counted from
// its start), does what a player's hand does during it: types a key, or closes the window.
class HandInAPause : public console::Backend {
 public:
  enum class Act { TypeKey, CloseWindow };
  HandInAPause(const std::string& script, int pause, Act act)
      : keys_(console::ParseKeyScript(script)), pause_(pause), act_(act) {}
  void PumpMessages(bool wait) override {
    if (wait && !keys_.DeliverNext()) throw console::WindowClosed{};
  }
  void Present() override {}
  void Sleep(int) override {
    if (++pauses_ != pause_) return;
    if (act_ == Act::CloseWindow) throw console::WindowClosed{};
    DeliverKey('4');
  }

 private:
  console::ScriptQueue keys_;
  int pause_;
  Act act_;
  int pauses_ = 0;
};

std::vector<console::ScriptItem> ItemsOf(const std::string& keys) {
  std::vector<console::ScriptItem> items;
  for (std::size_t pos = 0; pos < keys.size();) items.push_back(console::NextScriptItem(keys, pos));
  return items;
}

class Recordings : public ::testing::Test {
 protected:
  void SetUp() override {
    CopyShippedWorld();
    fs::create_directories("data/save");
  }
  void TearDown() override { SaveStepHook = nullptr; }
  std::string Path(const std::string& name) const { return (folder_.Path() / name).string(); }
  // Replays the recording headless; the screen it ends on is left in `screen`.
  int Replay(const std::string& recording, std::string& screen) {
    const std::string dump = Path("replayed.txt");
    const int code = RunGame(ParseRunnerOptions({"--headless", "--replay", recording, "--screen-dump", dump}));
    screen = Slurp(dump);
    return code;
  }
  TempFolder folder_{"recordings"};
};

// Explore in the valley, and at its tenth pause a key comes (or the window closes), as when
// a player stops it a third of a second after pressing "o".
TEST_F(Recordings, WhatCameDuringExploringReplaysWhereItCame) {
  using Act = HandInAPause::Act;
  using Kind = console::ScriptItem::Kind;
  for (const auto& [act, kind] :
       {std::pair{Act::TypeKey, Kind::WhileBusy}, std::pair{Act::CloseWindow, Kind::ClosedWhileBusy}}) {
    SCOPED_TRACE(static_cast<int>(act));
    const std::string recording = Path("busy.mgr");
    HandInAPause hand("o66", 10, act);
    PlayNewGameOn(hand, 9, recording);
    const std::string played = console::ScreenDumpText();
    bool cameLate = false;
    for (const console::ScriptItem& item : ItemsOf(ReadRecording(recording).Sessions[0].Keys))
      cameLate |= item.kind == kind && item.look > 2;
    EXPECT_TRUE(cameLate) << "the hand came after exploring had stopped";
    std::string replayed;
    EXPECT_EQ(Replay(recording, replayed), 0);
    EXPECT_EQ(replayed, played);
  }
}

// The slot's recording is kept by the save itself, and ends with the check of where the
// game stood then: a replay that goes another way in its last keys is caught.
TEST_F(Recordings, ASlotRecordingEndsWithTheCheckOfItsSave) {
  ASSERT_EQ(RunGame(ParseRunnerOptions({"--headless", "--seed", "5", "--new-game", "Тест", "--keys", "3s"})), 0);
  const std::string kept = "data/save/slot0/record.mgr";
  Recording recording = ReadRecording(kept);
  ASSERT_EQ(recording.Sessions.size(), 1u);
  ASSERT_FALSE(recording.Sessions[0].Writes.empty());
  std::string screen;
  EXPECT_EQ(Replay(kept, screen), 0);
  std::string& keys = recording.Sessions[0].Keys;
  ASSERT_EQ(keys.substr(0, 2), "3s");
  keys[0] = '1';  // a step the other way before the save
  WriteRecording(Path("altered.mgr"), recording);
  EXPECT_EQ(Replay(Path("altered.mgr"), screen), 1);
}

// A save that met a full disk, in play and again as the keys ran out (which ends the game in
// the fatal box): the replay meets the same refusals where the game did, with nothing to blame.
TEST_F(Recordings, ASaveThatFailedReplaysAsItFailed) {
  SaveStepHook = [](SaveStep step) {
    if (step == SaveStep::LevelWritten) throw FileError("data/save/slot0.new", "No space left on device", ENOSPC);
  };
  const std::string recording = Path("full.mgr");
  console::HeadlessBackend keys(console::ParseKeyScript("6s 66"));
  EXPECT_EQ(PlayNewGameOn(keys, 5, recording), 1);
  const std::string played = console::ScreenDumpText();
  SaveStepHook = nullptr;
  const std::vector<RecordedWrite> writes = ReadRecording(recording).Sessions[0].Writes;
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_FALSE(writes[0].Outcome.Written);
  EXPECT_NE(writes[0].Outcome.Text.find("нет места на диске"_cp), std::string::npos);
  std::string replayed;
  EXPECT_EQ(Replay(recording, replayed), 0);
  EXPECT_EQ(replayed, played);
}

// A tale that could not be written (a file stands where its folder should): the starved
// hero's game replays to the same end, where the replay's own folder could have written it.
TEST_F(Recordings, ATaleThatFailedReplaysAsItFailed) {
  std::ofstream("data/morgue") << "not a folder";
  Pilot starving;
  starving.Then("starve", Do([] { Hero.Satiety = 200; })).Then("save", Press("s"));
  starving.Fly(7);
  const std::string recording = Path("tale.mgr"), played = Path("played.txt");
  ASSERT_EQ(RunGame(ParseRunnerOptions({"--headless", "--seed", "9", "--load", "Тест", "--record", recording, "--keys",
                                        std::string(3000, 'g'), "--screen-dump", played})),
            0);
  const std::vector<RecordedWrite> writes = ReadRecording(recording).Sessions.back().Writes;
  ASSERT_FALSE(writes.empty());
  EXPECT_FALSE(writes.back().Outcome.Written) << "the tale was written";
  std::string replayed;
  EXPECT_EQ(Replay(recording, replayed), 0);
  EXPECT_EQ(replayed, Slurp(played));
}

// A full disk refused the way into the hamlet; the hero stayed in the valley and walked on.
// The replay's own disk has room, and yet the move is refused there too.
TEST_F(Recordings, AMoveRefusedOnAFullDiskReplaysAsRefused) {
  Pilot pilot;
  pilot.Then("to the hamlet's gate", TravelTo(4, 4))
      .Then("the disk fills", Do([] { FailWritesAfter(0); }))
      .Then("enter", Press(">"))
      .Then("room again", Do([] { FailWritesAfter(-1); }))
      .Then("past the box and on", Press(" 6"));
  const std::string recording = Path("refused.mgr");
  pilot.FlyRecorded(1, recording);
  const std::string played = console::ScreenDumpText();
  EXPECT_EQ(Hero.Location.View(), "main");
  const std::vector<RecordedWrite> writes = ReadRecording(recording).Sessions[0].Writes;
  ASSERT_FALSE(writes.empty());
  EXPECT_FALSE(writes[0].Outcome.Written) << "the way in was not refused";
  std::string replayed;
  EXPECT_EQ(Replay(recording, replayed), 0);
  EXPECT_EQ(replayed, played);
}

// A headless session of a loaded hero goes on in the life his slot holds, as in a window.
TEST_F(Recordings, AHeadlessLoadGoesOnInTheSlotsRecording) {
  ASSERT_EQ(RunGame(ParseRunnerOptions({"--headless", "--seed", "5", "--new-game", "Тест", "--keys", "66s"})), 0);
  const std::string played = Path("played.txt");
  ASSERT_EQ(RunGame(ParseRunnerOptions(
                {"--headless", "--seed", "6", "--load", "Тест", "--keys", "44s", "--screen-dump", played})),
            0);
  const std::string kept = "data/save/slot0/record.mgr";
  EXPECT_EQ(ReadRecording(kept).Sessions.size(), 2u);
  std::string replayed;
  EXPECT_EQ(Replay(kept, replayed), 0);
  EXPECT_EQ(replayed, Slurp(played));
}

// What no game makes is refused before it costs a replay its memory or its time.
TEST(RecordingBounds, WhatNoGameMakesIsRefused) {
  const auto session = [] {
    RecordedSession one;
    one.HeroName = "Тест";
    return one;
  };
  const auto refused = [](const Recording& recording) {
    try {
      DecodeRecording(EncodeRecording(recording));
    } catch (const RecordingError&) {
      return true;
    }
    return false;
  };
  Recording crowded;
  crowded.Sessions.assign(kMostSessions + 1, session());
  EXPECT_TRUE(refused(crowded)) << "sessions";
  Recording filesAlike;
  filesAlike.Sessions = {session()};
  filesAlike.Sessions[0].Begin = RecordedSession::Start::SavedGame;
  filesAlike.Sessions[0].Save = {{"save.dat", {'x'}}, {"save.dat", {'y'}}};
  EXPECT_TRUE(refused(filesAlike)) << "two files of one name";
  Recording manyFiles = filesAlike;
  manyFiles.Sessions[0].Save.clear();
  for (int i = 0; i < 1025; ++i) manyFiles.Sessions[0].Save.push_back({"l" + std::to_string(i), {}});
  EXPECT_TRUE(refused(manyFiles)) << "files";
  Recording writeLate;
  writeLate.Sessions = {session()};
  writeLate.Sessions[0].Keys = "66";
  writeLate.Sessions[0].Writes = {{3, 0, {}}};
  EXPECT_TRUE(refused(writeLate)) << "a write after the last key";
  writeLate.Sessions[0].Writes = {{2, 0, {}}};
  EXPECT_FALSE(refused(writeLate)) << "a write after the last key read";

  TempFolder folder("recording_bounds");
  std::ofstream("huge.mgr").close();
  fs::resize_file("huge.mgr", kLargestRecording + 1);  // sparse: refused by its size alone
  EXPECT_THROW(ReadRecording("huge.mgr"), RecordingError);
}

// The most memory the game took, in KiB, replaying the recording headless.
long ReplayPeakKilobytes(const std::string& recording) {
  const std::string game = std::string(MG_GAME_DIR) + "/mirrorgate";
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, 1);
    ::dup2(quiet, 2);
    ::execl(game.c_str(), game.c_str(), "--headless", "--replay", recording.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 127) return -1;
  return usage.ru_maxrss;
}

// A game quit at once, with a long tail of keys it never read.
std::string QuitRecording(const std::string& path, std::size_t tail) {
  Recording recording;
  recording.Sessions.emplace_back();
  recording.Sessions[0].HeroName = "Тест"_cp;
  recording.Sessions[0].Keys = "\x1By" + std::string(tail, 'x');
  WriteRecording(path, recording);
  return path;
}

// A few copies of the keys at the most (the file read, the recording, the keys handed out);
// AddressSanitizer keeps freed memory aside a while, so under it they may overlap.
#ifdef __SANITIZE_ADDRESS__
constexpr long kCopiesOfTheKeys = 6;
#else
constexpr long kCopiesOfTheKeys = 3;
#endif

TEST(RecordingBounds, AReplayTakesMemoryNearItsFileSize) {
  TempFolder folder("recording_memory");
  constexpr std::size_t kTail = 16u << 20;
  const long small = ReplayPeakKilobytes(QuitRecording("small.mgr", 0));
  const long large = ReplayPeakKilobytes(QuitRecording("large.mgr", kTail));
  ASSERT_GT(small, 0);
  ASSERT_GT(large, 0);
  EXPECT_LT(large - small, kCopiesOfTheKeys * static_cast<long>(kTail / 1024))
      << small << " KiB, then " << large << " KiB";
}

}  // namespace
