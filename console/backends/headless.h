// The backend without a display: keys come from a script, pauses are skipped, and the
// run ends as if the window were closed when the script is used up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/backend.h"
#include "console/key_items.h"

namespace console {

// Parses a key script: one key per UTF-8 character (a Cyrillic letter becomes its code
// page 1251 byte), {Enter}, {Esc}, {BS} and {{ for a brace, the navigation keys {Up},
// {Down}, {Left}, {Right}, {Home}, {End}, {PgUp}, {PgDn} and {F1} (each marked with
// kNamedKeyMark), and {F11}, which only the window knows and the script drops; line ends
// are ignored. Shift with a direction, {S-Left} or {S-4}, is the run key and the direction.
// The mouse: {Click:X,Y}, {RClick:X,Y} and {Hover:X,Y} on console column X and row Y, and
// {WheelUp}, {WheelDown}; each is the mark, the action and the cell, one byte each.
// {Busy} is a key typed while the game plays on by itself, which stops a run or a travel.
// Throws std::invalid_argument naming what it cannot read.
std::string ParseKeyScript(std::string_view script);

class HeadlessBackend : public Backend {
 public:
  // keys: a parsed key script.
  explicit HeadlessBackend(std::string_view keys) : keys_(keys) {}
  void PumpMessages(bool wait) override;
  void Present() override {}
  void Sleep(int) override {}
  bool TakeBusyKey(std::uint32_t look) override { return keys_.TakeBusyKey(look); }
  bool EndsWhileBusy(std::uint32_t look) override { return keys_.EndsAt(look); }
  std::size_t KeysLeft() const { return keys_.Size(); }

 private:
  ScriptQueue keys_;
};

}  // namespace console
