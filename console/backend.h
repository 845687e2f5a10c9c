// What the console needs from the platform: a place to pump window messages (and so
// receive keys), a way to show the picture at once, and a clock to sleep on.
#pragma once

#include <cstdint>
#include <string>

#include "console/key_items.h"

namespace console {

// Thrown out of a wait when the player closes the window (or, headless, when the
// scripted keys are used up); caught at the top of the game.
struct WindowClosed {};

// Thrown by FatalError after its key: the game ends at once, without saving. Message is
// what the box said (code page 1251).
struct FatalEnd {
  std::string Message;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Handles pending window messages; keys go to DeliverKey. With wait, blocks until at
  // least one message has arrived. Throws WindowClosed when the window is gone.
  virtual void PumpMessages(bool wait) = 0;
  // Shows what has been drawn so far.
  virtual void Present() = 0;
  // Sleeps the given milliseconds while keeping the window alive; headless skips it.
  virtual void Sleep(int milliseconds) = 0;
  // A back end that plays keys from a script says from the script whether a key came at
  // this look of a game playing on by itself (see ScriptItem), and whether the session
  // ended there; the others leave the key to the mailbox and the end to PumpMessages.
  virtual bool TakeBusyKey(std::uint32_t /*look*/) { return false; }
  virtual bool EndsWhileBusy(std::uint32_t /*look*/) { return false; }
};

// Sees every key the game reads, in the order it reads them, whichever back end typed it:
// a game's recording, and a replay's checks that it still runs as it was recorded.
class KeyTap {
 public:
  virtual ~KeyTap() = default;
  // The game is about to wait for its next key.
  virtual void BeforeKey() = 0;
  // The key or mouse event the game has just read.
  virtual void KeyRead(const ScriptItem& input) = 0;
  // The game, playing on by itself, found at this look that a key had come, and stops.
  virtual void KeyWhileBusy(std::uint32_t look) = 0;
  // The session ended at this look while the game played on by itself.
  virtual void EndedWhileBusy(std::uint32_t look) = 0;
};

}  // namespace console
