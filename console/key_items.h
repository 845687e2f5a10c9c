// Keys as a parsed key script (and a recording) holds them, one item after another: a typed
// key is its own byte; a navigation key, a mouse event and a key typed while the game was
// busy on its own (a run, a travel) each follow a mark byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/mouse.h"

namespace console {

// 0x98, the one byte code page 1251 leaves unassigned, so no typed key can be taken for it.
inline constexpr char kNamedKeyMark = static_cast<char>(0x98);
// After the mark: a key typed while the game played on without waiting for one, found at
// its first look for a key (a key script's {Busy}).
inline constexpr char kBusyKeyByte = 0;
// After the mark, each followed by the look it came at (four bytes, little-endian): a key
// typed while the game played on by itself, and the end of the session meanwhile.
inline constexpr char kBusyKeyAtByte = 6;
inline constexpr char kClosedWhileBusyByte = 7;

// While the game plays on by itself (a run, an animation) it looks for outside input now
// and then: at every pause and at every check for a pressed key. Those looks are counted
// from the last key the game read, so that a recording can say at which one a key stopped
// the game or the session ended, and a replay stops it at the same one.
struct ScriptItem {
  enum class Kind : std::uint8_t { Key, Named, Mouse, WhileBusy, ClosedWhileBusy } kind = Kind::Key;
  std::uint8_t key = 0;
  MouseEvent mouse;
  std::uint32_t look = 0;  // the busy kinds' look; 0: the first check for a pressed key
};

// The item at pos, moving pos past it. After the mark comes a busy byte (with its look), a
// mouse action with its column and row (one byte each, on the console), or a navigation
// key. Throws std::invalid_argument for a mark without all it marks, a mouse event off the
// console, or a look of 0 where one is written.
ScriptItem NextScriptItem(std::string_view keys, std::size_t& pos);
// The bytes that stand for the item in a parsed key script.
std::string ScriptItemBytes(const ScriptItem& item);
// The input ReadInput has just returned, as an item.
ScriptItem InputItem();

// Keys handed out one item at a time, as a scripted back end does. The items are read from
// the bytes as they are handed out, so that a long recording costs its size and no more.
class ScriptQueue {
 public:
  // Throws std::invalid_argument as NextScriptItem does.
  explicit ScriptQueue(std::string_view keys = {});
  // The items not handed out yet.
  std::size_t Size() const { return left_; }
  // Puts the next key or mouse event in the mailbox; what came while the game was busy and
  // was never looked for is passed over. False when nothing is left.
  bool DeliverNext();
  // True, and the item used up, when the next one is a key typed while the game was busy,
  // at this look.
  bool TakeBusyKey(std::uint32_t look);
  // True, and the item used up, when the next one is the session's end at this look.
  bool EndsAt(std::uint32_t look);

 private:
  std::optional<ScriptItem> Peek() const;
  ScriptItem Take();
  std::string keys_;
  std::size_t pos_ = 0;
  std::size_t left_ = 0;
};

}  // namespace console
