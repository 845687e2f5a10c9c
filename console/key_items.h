// Keys as a parsed key script (and a recording) holds them, one item after another: a typed
// key is its own byte; a navigation key, a mouse event and a key typed while the game was
// busy on its own (a run, a travel) each follow a mark byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/mouse.h"

namespace console {

// 0x98, the one byte code page 1251 leaves unassigned, so no typed key can be taken for it.
inline constexpr char kNamedKeyMark = static_cast<char>(0x98);
// After the mark: a key typed while the game played on without waiting for one.
inline constexpr char kBusyKeyByte = 0;

struct ScriptItem {
  enum class Kind : std::uint8_t { Key, Named, Mouse, WhileBusy } kind = Kind::Key;
  std::uint8_t key = 0;
  MouseEvent mouse;
};

// The item at pos, moving pos past it. After the mark comes the busy byte, a mouse action
// with its column and row (one byte each, on the console), or a navigation key. Throws
// std::invalid_argument for a mark without all it marks, or a mouse event off the console.
ScriptItem NextScriptItem(std::string_view keys, std::size_t& pos);
// The bytes that stand for the item in a parsed key script.
std::string ScriptItemBytes(const ScriptItem& item);
// The input ReadInput has just returned, as an item.
ScriptItem InputItem();

// Keys handed out one item at a time, as a scripted back end does.
class ScriptQueue {
 public:
  // Throws std::invalid_argument as NextScriptItem does.
  explicit ScriptQueue(std::string_view keys = {});
  std::size_t Size() const { return items_.size() - next_; }
  // Puts the next key or mouse event in the mailbox; a key typed while the game was busy
  // that nothing looked for is passed over. False when nothing is left.
  bool DeliverNext();
  // True, and the item used up, when the next one is a key typed while the game was busy.
  bool TakeBusyKey();

 private:
  std::vector<ScriptItem> items_;
  std::size_t next_ = 0;
};

}  // namespace console
