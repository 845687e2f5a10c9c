// The backend without a display: keys come from a script, pauses are skipped, and the
// run ends as if the window were closed when the script is used up.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "console/backend.h"
#include "console/mouse.h"

namespace console {

// In a parsed key script, the byte before a navigation key: 0x98, the one byte code page
// 1251 leaves unassigned, so no typed key can be taken for it.
inline constexpr char kNamedKeyMark = static_cast<char>(0x98);

// Parses a key script: one key per UTF-8 character (a Cyrillic letter becomes its code
// page 1251 byte), {Enter}, {Esc}, {BS} and {{ for a brace, the navigation keys {Up},
// {Down}, {Left}, {Right}, {Home}, {End}, {PgUp}, {PgDn} and {F1} (each marked with
// kNamedKeyMark), and {F11}, which only the window knows and the script drops; line ends
// are ignored. Shift with a direction, {S-Left} or {S-4}, is the run key and the direction.
// The mouse: {Click:X,Y}, {RClick:X,Y} and {Hover:X,Y} on console column X and row Y, and
// {WheelUp}, {WheelDown}; each is the mark, the action and the cell, one byte each. Throws std::invalid_argument naming what it cannot read.
std::string ParseKeyScript(std::string_view script);

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(std::string keys);
  void PumpMessages(bool wait) override;
  void Present() override {}
  void Sleep(int) override {}
  std::size_t KeysLeft() const { return keys_.size(); }

 private:
  struct ScriptKey {
    std::uint8_t key;
    bool named;
    bool isMouse;
    MouseEvent mouse;
  };
  std::deque<ScriptKey> keys_;
};

}  // namespace console
