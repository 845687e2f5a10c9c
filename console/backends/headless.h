// The backend without a display: keys come from a script, pauses are skipped, and the
// run ends as if the window were closed when the script is used up.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "console/backend.h"

namespace console {

// Parses a key script: one key per UTF-8 character (a Cyrillic letter becomes its code
// page 1251 byte), {Enter}, {Esc}, {BS} and {{ for a brace; line ends are ignored.
// Throws std::invalid_argument naming what it cannot read.
std::string ParseKeyScript(std::string_view script);

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(std::string keys);
  void PumpMessages(bool wait) override;
  void Present() override {}
  void Sleep(int) override {}
  std::size_t KeysLeft() const { return keys_.size(); }

 private:
  std::deque<std::uint8_t> keys_;
};

}  // namespace console
