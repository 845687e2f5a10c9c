// Playing a recording back: in a state folder of its own, so that the replayed saves never
// touch the player's own, session after session as they were played.
#pragma once

#include <filesystem>
#include <string>

#include "console/backends/replay_keys.h"
#include "persist/places.h"
#include "persist/recording.h"

// A new temporary state folder beside the game's data folder, in use for as long as the
// object lives; then the folders set before come back and the temporary one goes. Throws
// std::runtime_error when it cannot be made.
class ReplayFolder {
 public:
  ReplayFolder();
  ~ReplayFolder();
  ReplayFolder(const ReplayFolder&) = delete;
  ReplayFolder& operator=(const ReplayFolder&) = delete;

 private:
  GameFolders kept_;
  std::filesystem::path scratch_;
};

// Plays every session of the recording through the replay's keys; 1 when the game went
// another way than the recording (the text on stderr, and in a box when watched) or ended
// by the fatal box, else 0.
int PlayRecording(const Recording& recording, console::ReplayKeys& keys, bool watched);
