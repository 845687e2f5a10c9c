// The recording of the game being played and the checks of a game being replayed: taps on
// the keys the game reads, set for one session from the moment the hero is chosen.
#pragma once

#include <memory>

#include "app/start.h"
#include "persist/recording.h"

// Raised by a replay whose game no longer reaches the recorded state; Message is the
// player's text (code page 1251).
struct ReplayMismatch {
  std::string Message;
};

// One session's tap: made once the hero is chosen (loaded or not), taken away at the end
// of the session, when a recording is written where the options ask for it.
class SessionTap {
 public:
  SessionTap(const StartOptions& options, bool loaded);
  ~SessionTap();
  SessionTap(const SessionTap&) = delete;
  SessionTap& operator=(const SessionTap&) = delete;
  // The recording so far, or nullptr when the session is not recorded.
  const Recording* Recorded() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The text of a replay that goes another way than the recording at key number `key`.
std::string MismatchText(std::uint64_t key);
