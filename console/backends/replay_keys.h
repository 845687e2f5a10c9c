// The back end of a replay: the recorded keys, handed to the game at full speed without a
// display, or at a pace the watcher sets in a window or terminal, whose own keys then
// steer the replay instead of the game.
#pragma once

#include <chrono>
#include <string>

#include "console/backend.h"
#include "console/key_items.h"

namespace console {

class ReplayKeys : public Backend {
 public:
  // shown: the window or terminal the replay is watched in, or nullptr for full speed.
  explicit ReplayKeys(Backend* shown) : shown_(shown) {}
  // The keys of the next session, as a parsed key script holds them. Throws
  // std::invalid_argument as a ScriptQueue does.
  void Play(std::string_view keys);
  // Esc stopped the replay.
  bool Stopped() const { return stopped_; }
  // The session's items not handed to the game yet.
  std::size_t KeysLeft() const { return keys_.Size(); }
  int PaceMilliseconds() const { return pace_; }
  // A watched replay that played to its end keeps its last screen until the watcher's key
  // (or the window closing).
  void AwaitWatcher();

  void PumpMessages(bool wait) override;
  void Present() override;
  void Sleep(int milliseconds) override;
  bool TakeBusyKey(std::uint32_t look) override { return keys_.TakeBusyKey(look); }
  bool EndsWhileBusy(std::uint32_t look) override { return keys_.EndsAt(look); }

 private:
  void DeliverNext();
  void TakeWatcherKeys();
  bool Due() const;
  Backend* shown_;
  ScriptQueue keys_;
  bool stopped_ = false, paused_ = false, stepOnce_ = false;
  int pace_ = 200;
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace console
