#include "console/backends/headless.h"

#include <stdexcept>

#include "console/console.h"
#include "console/cp1251.h"

namespace console {

namespace {

struct NamedKey {
  std::string_view name;
  char key;
};

constexpr NamedKey kNamedKeys[] = {
    {"{Enter}", static_cast<char>(kKeyEnter)},
    {"{Esc}", static_cast<char>(kKeyEsc)},
    {"{BS}", static_cast<char>(kKeyBackspace)},
    {"{{", '{'},
};

}  // namespace

std::string ParseKeyScript(std::string_view script) {
  std::string keys;
  for (std::size_t pos = 0; pos < script.size();) {
    if (script[pos] == '\n' || script[pos] == '\r') {
      ++pos;
      continue;
    }
    if (script[pos] == '{') {
      bool known = false;
      for (const NamedKey& named : kNamedKeys)
        if (script.substr(pos, named.name.size()) == named.name) {
          keys.push_back(named.key);
          pos += named.name.size();
          known = true;
          break;
        }
      if (!known) throw std::invalid_argument("unknown key name at \"" + std::string(script.substr(pos, 10)) + "\"");
      continue;
    }
    const char32_t cp = cp1251::NextCodePoint(script, pos);
    const int byte = cp1251::FromUnicode(cp);
    if (byte < 0 || cp == 0xFFFD) throw std::invalid_argument("a key outside code page 1251 in the key script");
    keys.push_back(static_cast<char>(byte));
  }
  return keys;
}

HeadlessBackend::HeadlessBackend(std::string keys) : keys_(keys.begin(), keys.end()) {}

void HeadlessBackend::PumpMessages(bool wait) {
  // Keys are handed out only to a waiting read: polling loops see none, like a player
  // who types nothing during a pause.
  if (!wait) return;
  if (keys_.empty()) throw WindowClosed{};
  DeliverKey(keys_.front());
  keys_.pop_front();
}

}  // namespace console
