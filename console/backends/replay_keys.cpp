/*
 * Feeds a replay's recorded keys to the game. Without a watched backend, each waiting pump hands
 * over the next key at once. With one, every pump first drains the watcher's own keys, which
 * pause, step, change the pace or stop; a key goes to the game only once the pace has passed since
 * the last one. A used-up script, a session ending and Esc all end the run by throwing
 * WindowClosed.
 */
#include "console/backends/replay_keys.h"

#include <algorithm>

#include "console/backends/headless.h"
#include "console/backends/session_end.h"
#include "console/console.h"

namespace console {

namespace {

constexpr int kFastestPace = 10;
constexpr int kSlowestPace = 3000;
// How long a watched replay sleeps between looks at the watcher's keys.
constexpr int kLookMilliseconds = 10;

}  // namespace

void ReplayKeys::Play(std::string_view keys) { keys_ = ScriptQueue(keys); }

void ReplayKeys::DeliverNext() {
  if (!keys_.DeliverNext()) throw WindowClosed{};
  last_ = std::chrono::steady_clock::now();
}

// Space pauses and resumes, Enter plays one key while paused, "+" and "-" change the pace,
// Esc stops; whatever else the watcher types is passed over.
void ReplayKeys::TakeWatcherKeys() {
  // KeyReady and LastKey hold what the shown backend delivered; clearing KeyReady keeps that key
  // from the game.
  if (!KeyReady) return;
  KeyReady = false;
  switch (LastKey) {
    case ' ':
      paused_ = !paused_;
      break;
    case kKeyEnter:
      stepOnce_ = paused_;
      break;
    case '+':
    case '=':
      // Halving speeds up: 200 ms becomes 100, never below 10; "-" doubles up to 3000.
      pace_ = std::max(kFastestPace, pace_ / 2);
      break;
    case '-':
    case '_':
      pace_ = std::min(kSlowestPace, pace_ * 2);
      break;
    case kKeyEsc:
      stopped_ = true;
      throw WindowClosed{};
    default:
      break;
  }
}

bool ReplayKeys::Due() const {
  if (stepOnce_) return true;
  return !paused_ && std::chrono::steady_clock::now() - last_ >= std::chrono::milliseconds(pace_);
}

void ReplayKeys::PumpMessages(bool wait) {
  if (SessionEnding()) throw WindowClosed{};
  if (!shown_) {
    if (wait) DeliverNext();
    return;
  }
  for (;;) {
    shown_->PumpMessages(false);
    TakeWatcherKeys();
    if (!wait) return;
    if (Due()) {
      stepOnce_ = false;
      shown_->Present();
      DeliverNext();
      return;
    }
    shown_->Sleep(kLookMilliseconds);
  }
}

void ReplayKeys::AwaitWatcher() {
  if (!shown_ || stopped_) return;
  shown_->Present();
  KeyReady = false;
  // Closing the window ends the wait quietly instead of ending the program.
  try {
    while (!KeyReady) shown_->PumpMessages(true);
  } catch (const WindowClosed&) {
  }
  KeyReady = false;
}

void ReplayKeys::Present() {
  if (shown_) shown_->Present();
}

void ReplayKeys::Sleep(int milliseconds) {
  if (shown_) shown_->Sleep(milliseconds);
}

}  // namespace console
