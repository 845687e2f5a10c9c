// The shipped journeys, recorded once by the pilot into tests/replays, replayed headless as a
// player's recording is: the final screen and hero record must match their golden copies,
// and a recording changed by one key must be stopped by its checks.
// MG_REGENERATE_REPLAYS=1 flies the journeys again and rewrites the recordings and copies
// (tests/replays/regenerate.sh), after a change meant to change how the game plays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/runner.h"
#include "console/dump.h"
#include "console/key_items.h"
#include "persist/recording.h"
#include "tests/pilot.h"
#include "tests/shipped_world.h"
#include "tests/temp_folder.h"
#include "world/map.h"
#include "world/records.h"

namespace {

namespace fs = std::filesystem;

const fs::path kReplays = fs::path(MG_GOLDEN_DIR) / ".." / "replays";

std::string Slurp(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void Spill(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string HeroBytes() { return std::string(reinterpret_cast<const char*>(&Hero), sizeof(THero)); }

struct Journey {
  const char* Name;
  std::uint64_t Seed;
  Pilot (*Plan)();
};

Pilot ToTheVillageAndDown() {
  Pilot pilot;
  pilot.Then("into the hamlet", TravelTo(4, 4))
      .Then("enter the hamlet", Press(">"))
      .Then("leave the hamlet", WalkTo(99, 22))
      .Then("back to the valley", Press("<"))
      .Then("along the road", TravelTo(93, 33))
      .Then("enter the village", Press(">"))
      .Then("to the shop", WalkNextTo(65, 16))
      .Then("talk to the trader", Bump(65, 16))
      .Then("out of the shop", Press("{Esc}"))
      .Then("to the descent", WalkTo(77, 3))
      .Then("down", Press(">"));
  return pilot;
}

// Looks around at (2, 2), by the mountains beside the start, until an encounter shows a cave
// (a step aside and back between looks), goes down and comes back up.
Pilot DownIntoACave() {
  Pilot pilot;
  pilot
      .Then("look for a cave",
            [stepAside = false]() mutable -> std::string {
              if (Hero.Depth > 0) return "";
              if (Hero.Location == "random") {
                stepAside = true;
                if (TileIs(Hero.X, Hero.Y, Terrain::PrisonDown)) return ">";
                try {
                  return StepToNearest([](int x, int y) { return TileIs(x, y, Terrain::PrisonDown); }, "a cave");
                } catch (const std::runtime_error&) {
                  return LeaveEncounter();
                }
              }
              if (stepAside && !(Hero.X == 3 && Hero.Y == 2)) return StepTowards(3, 2);
              stepAside = false;
              if (!(Hero.X == 2 && Hero.Y == 2)) return StepTowards(2, 2);
              stepAside = true;
              return ">";
            })
      .Then("back up", Press("<"));
  return pilot;
}

// The comforts and the mouse: exploring cut short by a key typed during it, a look with the
// pointer, the way to the hamlet by a click, the place list of the travel key, and a step.
Pilot ByTheComforts() {
  Pilot pilot;
  pilot.Then("exploring cut short", Press("o{Busy}"))
      .Then("a look with the pointer", Press("{Hover:6,6}"))
      .Then("to the hamlet by a click", Press("{Click:4,4}"))
      .Then("the places to travel to", Press("t{Esc}"))
      .Then("into the hamlet", TravelTo(4, 4))
      .Then("enter the hamlet", Press(">"))
      .Then("a step typed", Press("4"));
  return pilot;
}

// Name              Seed  The pilot's stages
const Journey kJourneys[] = {
    {"village_and_down",   1, ToTheVillageAndDown},
    {"mountain_cave",      5, DownIntoACave},
    {"comforts_and_mouse", 1, ByTheComforts},
};

class Replays : public ::testing::TestWithParam<Journey> {
 protected:
  void SetUp() override { CopyShippedWorld(); }
  fs::path Recording() const { return kReplays / (std::string(GetParam().Name) + ".mgr"); }
  fs::path Screen() const { return kReplays / (std::string(GetParam().Name) + ".screen.txt"); }
  fs::path HeroRecord() const { return kReplays / (std::string(GetParam().Name) + ".hero"); }
  // Replays the recording headless; returns the exit code, leaves the screen in `screen`.
  int Replay(const fs::path& recording, std::string& screen, std::string& errors) {
    const fs::path dump = folder_.Path() / "screen.txt";
    ::testing::internal::CaptureStderr();
    const int code =
        RunGame(ParseRunnerOptions({"--headless", "--replay", recording.string(), "--screen-dump", dump.string()}));
    errors = ::testing::internal::GetCapturedStderr();
    screen = Slurp(dump);
    return code;
  }
  TempFolder folder_{"replays"};
};

TEST_P(Replays, ReachTheirGoldenScreenAndHero) {
  if (std::getenv("MG_REGENERATE_REPLAYS")) {
    Pilot pilot = GetParam().Plan();
    ASSERT_EQ(pilot.FlyRecorded(GetParam().Seed, Recording().string()), "");
    Spill(Screen(), console::ScreenDumpText());
    Spill(HeroRecord(), HeroBytes());
  }
  std::string screen, errors;
  ASSERT_EQ(Replay(Recording(), screen, errors), 0) << errors;
  EXPECT_EQ(screen, Slurp(Screen()));
  EXPECT_TRUE(HeroBytes() == Slurp(HeroRecord())) << "the hero record differs from " << HeroRecord();
}

TEST_P(Replays, AKeyChangedIsCaughtByTheChecks) {
  ::Recording recording = ReadRecording(Recording().string());
  RecordedSession& session = recording.Sessions.front();
  ASSERT_GE(session.Checks.size(), 1u) << "too short to be checked";
  // A step that stays in place where the pilot stepped on: the first typed step, found by
  // its place among the bytes and among the keys read.
  std::size_t changed = 0;
  std::uint32_t read = 0;
  for (std::size_t pos = 0; pos < session.Keys.size(); changed = pos) {
    const console::ScriptItem item = console::NextScriptItem(session.Keys, pos);
    if (item.kind == console::ScriptItem::Kind::Key && item.key >= '1' && item.key <= '9' && item.key != '5') break;
    if (item.kind != console::ScriptItem::Kind::WhileBusy) ++read;
  }
  ASSERT_LT(changed, session.Keys.size());
  ASSERT_LT(read, session.Checks.back().At);
  session.Keys[changed] = '5';
  const fs::path altered = folder_.Path() / "altered.mgr";
  WriteRecording(altered.string(), recording);
  std::string screen, errors;
  EXPECT_EQ(Replay(altered, screen, errors), 1);
  EXPECT_NE(errors.find("Запись не совпадает с этой версией игры на клавише"), std::string::npos) << errors;
}

// What the player did with the mouse, and a key that stopped a run, are in the recording as
// they happened, not only the keys he typed.
TEST(RecordedComforts, HoldTheMouseAndTheKeyThatStoppedARun) {
  const RecordedSession session = ReadRecording((kReplays / "comforts_and_mouse.mgr").string()).Sessions.front();
  int mouse = 0, busy = 0;
  for (std::size_t pos = 0; pos < session.Keys.size();) {
    const console::ScriptItem item = console::NextScriptItem(session.Keys, pos);
    mouse += item.kind == console::ScriptItem::Kind::Mouse;
    busy += item.kind == console::ScriptItem::Kind::WhileBusy;
  }
  EXPECT_EQ(mouse, 2);
  EXPECT_EQ(busy, 1);
}

INSTANTIATE_TEST_SUITE_P(Shipped, Replays, ::testing::ValuesIn(kJourneys),
                         [](const ::testing::TestParamInfo<Journey>& journey) {
                           return std::string(journey.param.Name);
                         });

}  // namespace
