#include "app/replay.h"

#include <cstdio>
#include <random>
#include <stdexcept>

#include "app/recorder.h"
#include "app/runner.h"
#include "console/backends/session_end.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "world/records.h"

namespace fs = std::filesystem;

namespace {

StartOptions SessionStart(const RecordedSession& session, std::uint64_t before) {
  StartOptions start;
  start.Path =
      session.Begin == RecordedSession::Start::NewHero ? StartOptions::Path::NewGame : StartOptions::Path::LoadGame;
  start.HeroName = session.HeroName;
  if (session.Switches & kKeepSavesSwitch) start.Parameters.push_back("/keepsaves");
  if (session.Switches & kDarkSwitch) start.Parameters.push_back("/dark");
  start.Seed = 0;  // the recorded state replaces it once the hero is chosen
  start.Replaying = &session;
  start.ReplayedBefore = before;
  return start;
}

}  // namespace

ReplayFolder::ReplayFolder() : kept_(CurrentGameFolders()) {
  std::random_device entropy;
  for (int attempt = 0; scratch_.empty(); ++attempt) {
    const fs::path candidate = fs::temp_directory_path() / ("mirrorgate-replay-" + std::to_string(entropy()));
    if (fs::create_directory(candidate))
      scratch_ = candidate;
    else if (attempt > 100)
      throw std::runtime_error("cannot make a folder for the replay");
  }
  // Portable or not as the game is, so that its messages name files as the game's did.
  GameFolders folders = kept_;
  folders.State = scratch_.string() + "/";
  folders.Snapshots = folders.State;
  try {
    PrepareStateFolder(folders);
  } catch (const std::exception&) {
    fs::remove_all(scratch_);
    throw;
  }
  SetGameFolders(folders);
}

ReplayFolder::~ReplayFolder() {
  SetGameFolders(kept_);
  std::error_code ignored;
  fs::remove_all(scratch_, ignored);
}

int PlayRecording(const Recording& recording, console::ReplayKeys& keys, bool watched) {
  std::uint64_t before = 0;
  for (const RecordedSession& session : recording.Sessions) {
    if (console::SessionEnding()) return 1;
    // Each session was a run of the program of its own.
    ClearGameRecords();
    FormCreate();
    keys.Play(session.Keys);
    try {
      const bool endedByTheBox = PlayToEnd(SessionStart(session, before), true) != 0;
      // The fatal box that ended the recorded session too (a save that failed as the
      // window closed) is no fault of the replay.
      const bool recordedEnd = keys.KeysLeft() == 0 && &session == &recording.Sessions.back();
      if (endedByTheBox && !recordedEnd) return 1;
    } catch (const ReplayMismatch& mismatch) {
      std::fprintf(stderr, "mirrorgate: %s\n", cp1251::ToUtf8(mismatch.Message).c_str());
      if (watched) try {
          ErrorBox(mismatch.Message);
        } catch (const console::WindowClosed&) {
        }
      return 1;
    }
    if (keys.Stopped()) return 0;
    before += session.KeyCount();
  }
  keys.AwaitWatcher();
  return 0;
}
